#include "actions/meilleures_solutions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/dossier_temporaire.h"
#include "support/faux_dialogues.h"
#include "support/fixture_krp.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::EcrireOctets;
using test::FauxDialogues;
using test::FixtureKRP;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

struct Record {
    std::string fichier;
    std::string auteur;  // in Windows-1252, as the record holds it
    std::int16_t niveau;
    int mouvements;  // -1: a file shorter than its header
};

struct Cas {
    std::string nom;
    std::vector<Record> records;
    std::vector<std::string> lignes;  // "niveau|nom|mouvements|auteurs|fichiers|n|proches"
    std::vector<std::string> laisses;
};

void Ecrire(const DossierTemporaire& dossier, const Record& r) {
    if (r.mouvements < 0) {
        EcrireOctets(dossier / r.fichier, std::vector<std::uint8_t>(40, 'x'));
        return;
    }
    EcrireOctets(dossier / r.fichier,
                 FixtureKRP{"Niv " + std::to_string(r.niveau), r.auteur,
                            static_cast<std::uint16_t>(r.niveau),
                            std::vector<std::uint8_t>(static_cast<std::size_t>(r.mouvements), 38)}
                     .octets());
}

std::vector<std::string> Lignes(const TableMeilleures& table) {
    std::vector<std::string> lignes;
    for (const auto& l : table.lignes) {
        lignes.push_back(std::to_string(l.niveau) + "|" + l.nomNiveau + "|" + l.texteMouvements +
                         "|" + l.auteur + "|" + l.fichier + "|" +
                         std::to_string(l.enregistrements) + "|" + l.proches);
    }
    return lignes;
}

class Meilleures : public testing::TestWithParam<Cas> {};

TEST_P(Meilleures, UneLigneParNiveau) {
    DossierTemporaire dossier(test::kNomDeJoueur);
    for (const Record& r : GetParam().records) Ecrire(dossier, r);
    const MeilleuresSolutions solutions = ChercherMeilleuresSolutions(dossier.chemin());
    ASSERT_FALSE(solutions.echec);
    const TableMeilleures table = TableDesMeilleures(solutions);
    EXPECT_THAT(Lignes(table), ElementsAreArray(GetParam().lignes));
    // Each as far as it is given: a failure's description ends with the file's path.
    ASSERT_EQ(table.laissesDeCote.size(), GetParam().laisses.size());
    for (std::size_t k = 0; k < GetParam().laisses.size(); ++k) {
        EXPECT_THAT(table.laissesDeCote[k], testing::StartsWith(GetParam().laisses[k]));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dossiers, Meilleures,
    testing::Values(
        Cas{"LesProchesDansLOrdreDeLeursMouvements",
            {{"c.krp", "Chlo\xE9", 1, 14},
             {"a.krp", "Anne", 1, 12},
             {"b.krp", "Bob", 1, 10},
             {"d.krp", "Dan", 1, 16}},
            {"1|Niv 1|10|Bob|b.krp|4|a.krp\u00a0: 12 (+2), c.krp\u00a0: 14 (+4)"},
            {}},
        Cas{"UneEgaliteEstMontreeCommeTelle",
            {{"Zoé Hélène Łukasz.krp", "Zo\xE9", 2, 7},
             {"b.krp", "Bob", 2, 7},
             {"c.krp", "Chlo\xE9", 2, 9}},
            {"2|Niv 2|7, ex æquo|Bob, Zoé|b.krp, Zoé Hélène Łukasz.krp|3|c.krp\u00a0: 9 (+2)"},
            {}},
        Cas{"LesNiveauxParNumeroLesNegatifsDAbord",
            {{"a.krp", "A", 3, 5}, {"b.krp", "B", -1, 8}, {"c.krp", "C", 0, 2}},
            {"-1|Niv -1|8|B|b.krp|1|", "0|Niv 0|2|C|c.krp|1|", "3|Niv 3|5|A|a.krp|1|"},
            {}},
        Cas{"SansMouvementEtIllisiblesLaissesDeCote",
            {{"a.krp", "A", 1, 0}, {"b.krp", "B", 1, 30}, {"c.krp", "C", 1, -1}},
            {"1|Niv 1|30|B|b.krp|1|"},
            {"a.krp\u00a0: aucun mouvement",
             "c.krp\u00a0: illisible (Fichier trop court\u00a0: 40 octets, l'en-tête en demande "
             "66\u00a0"
             ": "}}),
    [](const testing::TestParamInfo<Cas>& cas) { return cas.param.nom; });

TEST(MeilleuresSolutions, LeResumeCompteCeQuiEstLaisse) {
    DossierTemporaire dossier;
    Ecrire(dossier, {"a.krp", "A", 1, 0});
    Ecrire(dossier, {"b.krp", "B", 1, 3});
    Ecrire(dossier, {"c.krp", "C", 2, -1});
    const TableMeilleures table = TableDesMeilleures(ChercherMeilleuresSolutions(dossier.chemin()));
    EXPECT_EQ(table.resume,
              "1 niveau dans " + dossier.chemin() +
                  ", d'après 1 enregistrement. 2 enregistrements laissés de côté\u00a0: "
                  "1 sans mouvement, 1 illisible.");
}

TEST(MeilleuresSolutions, DossierAbsentOuVide) {
    DossierTemporaire dossier;
    EXPECT_EQ(TableDesMeilleures(ChercherMeilleuresSolutions(dossier.chemin())).resume,
              "Aucun enregistrement avec des mouvements dans " + dossier.chemin() + ".");
    const std::string absent = dossier / "absent" + test::Natif("/");
    EXPECT_EQ(TableDesMeilleures(ChercherMeilleuresSolutions(absent)).resume,
              "Le dossier " + absent + " n'existe pas.");
}

TEST(MeilleuresSolutions, AfficherDonneLesFichiersDuNiveauEgalitesComprises) {
    DossierTemporaire dossier(test::kNomDeJoueur);
    Ecrire(dossier, {"x.krp", "X", 1, 4});
    Ecrire(dossier, {"Zoé Hélène Łukasz.krp", "Z", 2, 3});
    Ecrire(dossier, {"b.krp", "B", 2, 3});
    FauxDialogues dialogues;
    dialogues.reponsesMeilleures = {{ReponseMeilleures::Genre::Afficher, 1}};
    EXPECT_THAT(MontrerLesMeilleuresSolutions(dossier.chemin(), dialogues),
                ElementsAre("b.krp", "Zoé Hélène Łukasz.krp"));
    FauxDialogues ferme;
    EXPECT_THAT(MontrerLesMeilleuresSolutions(dossier.chemin(), ferme), IsEmpty());
    EXPECT_EQ(ferme.tablesMeilleures.size(), 1u);
}

TEST(MeilleuresSolutions, ExporterEcritLeTableauPuisRevientALaBoite) {
    DossierTemporaire dossier(test::kNomDeJoueur);
    EcrireOctets(dossier / "a.krp", FixtureKRP{"=1+1", " =2", 4, {38, 38}}.octets());
    const std::string csv = dossier / "sortie.csv";
    FauxDialogues dialogues;
    dialogues.reponsesMeilleures = {{ReponseMeilleures::Genre::Exporter, 0}};
    dialogues.reponsesFichier = {csv};
    EXPECT_THAT(MontrerLesMeilleuresSolutions(dossier.chemin(), dialogues), IsEmpty());
    EXPECT_EQ(dialogues.tablesMeilleures.size(), 2u);  // shown again after the export
    EXPECT_EQ(test::LireTexte(csv),
              "\xEF\xBB\xBF"
              "Niveau;Nom du niveau;Mouvements;Auteur;Fichier;Enregistrements;À quelques "
              "mouvements;Chemin\r\n"
              "4;'=1+1;2;' =2;a.krp;1;;" +
                  dossier.chemin() + "a.krp\r\n");
}

TEST(MeilleuresSolutions, ExporterSurUnDisqueQuiNePeutEcrireLeDit) {
    DossierTemporaire dossier;
    Ecrire(dossier, {"a.krp", "A", 1, 2});
    FauxDialogues dialogues;
    dialogues.reponsesMeilleures = {{ReponseMeilleures::Genre::Exporter, 0}};
    dialogues.reponsesFichier = {dossier / "absent" + test::Natif("/sortie.csv")};
    (void)MontrerLesMeilleuresSolutions(dossier.chemin(), dialogues);
    ASSERT_EQ(dialogues.messages().size(), 1u);
    EXPECT_TRUE(dialogues.messages()[0].starts_with("Erreur: "));
}

}  // namespace
}  // namespace krp
