#include "actions/export_liste.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/dossier_temporaire.h"
#include "support/faux_dialogues.h"
#ifndef _WIN32
#include "support/disque_plein.h"
#endif

namespace krp {
namespace {

using test::Appel;
using test::DossierTemporaire;
using test::FauxDialogues;
using testing::ElementsAre;

// The callback holds the vector by reference and indexes it unchecked, so the vector must outlive
// the result and the rank must stay below the count given beside it.
LignesAExporter Lignes(const std::vector<LigneKRP>& lignes) {
    return {lignes.size(), [&lignes](std::size_t rang) {
                const LigneKRP& l = lignes[rang];
                return VueLigneKRP{l.Auteur, l.NomNiveau, l.Niveau, l.Taille, l.Fichier};
            }};
}

// The byte order mark has its own literal because a hex escape takes all the hex digits that
// follow: joined to Auteur, it would swallow the A.
const std::string kEntete =
    "\xEF\xBB\xBF"
    "Auteur;Nom du niveau;Niveau;Taille;Fichier;Chemin\r\n";

TEST(TexteCSV, ChampsCitesQuandIlLeFaut) {
    // A semicolon or a quote makes a field quoted, with inner quotes doubled. Text starting with
    // =, - or @ gets an apostrophe, which keeps a spreadsheet from reading a formula, while the
    // number -1 stays bare. The byte FF is not valid UTF-8 and comes out as U+FFFD.
    const std::vector<LigneKRP> lignes{
        {"Zoé", "Étoile", 3, 120, "zoé.krp"},       {"a;b", "dit \"oui\"", -1, 0, "n.krp"},
        {"=SOMME(A1)", "-Niv", 0, 65535, "@x.krp"}, {"", "", 7, 1, std::string("\xFF.krp")},
        {"", "dit \"oui\"", 2, 3, "m.krp"},
    };
    EXPECT_EQ(TexteCSV("/Zoé Hélène Łukasz/", Lignes(lignes)),
              kEntete +
                  "Zoé;Étoile;3;120;zoé.krp;/Zoé Hélène Łukasz/zoé.krp\r\n"
                  "\"a;b\";\"dit \"\"oui\"\"\";-1;0;n.krp;/Zoé Hélène Łukasz/n.krp\r\n"
                  "'=SOMME(A1);'-Niv;0;65535;'@x.krp;/Zoé Hélène Łukasz/@x.krp\r\n"
                  ";;7;1;\xEF\xBF\xBD.krp;/Zoé Hélène Łukasz/\xEF\xBF\xBD.krp\r\n"
                  ";\"dit \"\"oui\"\"\";2;3;m.krp;/Zoé Hélène Łukasz/m.krp\r\n");
}

// What a spreadsheet that trims blanks would run is guarded too; the rest is left as it is.
struct CasGarde {
    std::string champ, attendu;
};

class GardeDeFormule : public testing::TestWithParam<CasGarde> {};

TEST_P(GardeDeFormule, PremierCaractereNonBlanc) {
    const std::vector<LigneKRP> lignes{{GetParam().champ, "N", 1, 2, "a.krp"}};
    EXPECT_EQ(TexteCSV("/d/", Lignes(lignes)),
              kEntete + GetParam().attendu + ";N;1;2;a.krp;/d/a.krp\r\n");
}

INSTANTIATE_TEST_SUITE_P(TexteCSV, GardeDeFormule,
                         testing::Values(CasGarde{" =1+1", "' =1+1"},
                                         CasGarde{"\u00A0@SOMME(A1)", "'\u00A0@SOMME(A1)"},
                                         CasGarde{"  \u2003+3", "'  \u2003+3"},
                                         CasGarde{"\t1", "'\t1"}, CasGarde{"\r1", "\"'\r1\""},
                                         CasGarde{"Zoé -1", "Zoé -1"}, CasGarde{"   ", "   "},
                                         CasGarde{" Łukasz=", " Łukasz="}));

TEST(TexteCSV, SansLigneLEnteteSeul) { EXPECT_EQ(TexteCSV("/d/", Lignes({})), kEntete); }

TEST(ExporterLaListe, EcritLeFichierChoisi) {
    DossierTemporaire dossier;
    const std::string repertoire = dossier / test::Natif("Zoé Hélène Łukasz/");
    test::CreerDossier(repertoire);
    const std::vector<LigneKRP> lignes{{"Zoé", "N", 1, 2, "a.krp"}};
    FauxDialogues dialogues;
    dialogues.reponsesFichier = {repertoire + "liste.csv"};
    EXPECT_EQ(ExporterLaListe(repertoire, Lignes(lignes), dialogues), repertoire + "liste.csv");
    ASSERT_EQ(dialogues.choixFichiers.size(), 1u);
    EXPECT_EQ(dialogues.choixFichiers[0].dossier, repertoire);
    EXPECT_EQ(dialogues.choixFichiers[0].nom, "liste-krp.csv");
    EXPECT_EQ(dialogues.choixFichiers[0].genre, "Fichiers CSV (*.csv)");
    EXPECT_EQ(test::LireTexte(repertoire + "liste.csv"), TexteCSV(repertoire, Lignes(lignes)));
    EXPECT_EQ(dialogues.sabliersActifs, 0);
    EXPECT_TRUE(dialogues.messages().empty());
}

TEST(ExporterLaListe, DossierImpossibleOuAnnulerNEcritRien) {
    DossierTemporaire dossier;
    const std::vector<LigneKRP> lignes{{"Zoé", "N", 1, 2, "a.krp"}};
    FauxDialogues dialogues;
    // Cancel, then a folder that does not exist.
    EXPECT_EQ(ExporterLaListe(dossier.chemin(), Lignes(lignes), dialogues), std::nullopt);
    dialogues.reponsesFichier = {dossier / test::Natif("absent/liste.csv")};
    EXPECT_EQ(ExporterLaListe(dossier.chemin(), Lignes(lignes), dialogues), std::nullopt);
    // One message for the two calls: cancelling is silent, the failed write is not.
    ASSERT_EQ(dialogues.messages().size(), 1u);
    EXPECT_TRUE(dialogues.messages()[0].starts_with("Erreur: ")) << dialogues.messages()[0];
    EXPECT_TRUE(dossier.contenu().empty());
}

// Rows enough for several blocks made at once, some of every kind a field can be.
std::vector<LigneKRP> BeaucoupDeLignes(std::size_t nombre) {
    static const char* const kAuteurs[] = {"Zoé", "a;b", "=SOMME(A1)", "", " +1", "Łukasz"};
    static const char* const kNiveaux[] = {"Étoile", "dit \"oui\"", "-Niv", "N"};
    std::vector<LigneKRP> lignes;
    for (std::size_t k = 0; k < nombre; ++k) {
        std::string fichier = "r" + std::to_string(k) + ".krp";
        if (k % 7 == 3) fichier = "\xFF" + fichier;
        if (k % 11 == 5) fichier = "@" + fichier;
        lignes.push_back(LigneKRP{kAuteurs[k % std::size(kAuteurs)],
                                  kNiveaux[k / 3 % std::size(kNiveaux)],
                                  static_cast<std::int16_t>(k % 200 - 100),
                                  static_cast<std::int32_t>(k % 65536), fichier});
    }
    return lignes;
}

TEST(TexteCSV, LongueListeLigneParLigne) {
    // Each line as the text of its row alone makes it, in the rows' order.
    const std::string repertoire = "/Zoé Hélène Łukasz/";
    const std::vector<LigneKRP> lignes = BeaucoupDeLignes(3 * 8192 + 7);
    std::string attendu = kEntete;
    for (const LigneKRP& ligne : lignes)
        attendu += TexteCSV(repertoire, Lignes({ligne})).substr(kEntete.size());
    // Compared whole, not printed whole: a few MB.
    const std::string texte = TexteCSV(repertoire, Lignes(lignes));
    EXPECT_TRUE(texte == attendu) << texte.size() << " octets pour " << attendu.size();

    DossierTemporaire dossier;
    FauxDialogues dialogues;
    dialogues.reponsesFichier = {dossier / test::Natif("Zoé Hélène Łukasz.csv")};
    ASSERT_TRUE(ExporterLaListe(repertoire, Lignes(lignes), dialogues));
    EXPECT_TRUE(test::LireTexte(dossier / test::Natif("Zoé Hélène Łukasz.csv")) == attendu);
}

#ifndef _WIN32
// A full disk is made with a file size limit, which only POSIX has.
TEST(ExporterLaListe, DisquePleinEnCheminRienAMoitie) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / test::Natif("Zoé Hélène Łukasz.csv");
    test::EcrireOctets(chemin, std::vector<std::uint8_t>(1000, 'x'));
    const std::vector<LigneKRP> lignes = BeaucoupDeLignes(30000);
    const int code = test::AvecDisquePlein(200000, [&] {
        FauxDialogues dialogues;
        dialogues.reponsesFichier = {chemin};
        const bool rien = !ExporterLaListe(dossier.chemin(), Lignes(lignes), dialogues);
        return rien && dialogues.messages().size() == 1 &&
                       dialogues.messages()[0].starts_with("Erreur: ")
                   ? 0
                   : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(test::LireOctets(chemin), std::vector<std::uint8_t>(1000, 'x'));
    EXPECT_THAT(dossier.contenu(), ElementsAre("Zoé Hélène Łukasz.csv"));
}
#endif

}  // namespace
}  // namespace krp
