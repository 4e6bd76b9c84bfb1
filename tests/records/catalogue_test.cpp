#include "records/catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

#include "platform/chemins.h"
#include "platform/etat_dossier.h"
#include "records/acces_krp.h"
#include "records/format_krp.h"
#include "support/dossier_temporaire.h"
#include "support/fixture_krp.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::EcrireOctets;
using test::FixtureKRP;
using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> Fichiers(const CatalogueKRP& catalogue) {
    std::vector<std::string> noms;
    for (const auto& ligne : catalogue.lignes) noms.push_back(ligne.Fichier);
    return noms;
}

TEST(Catalogue, LignesDansLOrdreDeLaRecherche) {
    DossierTemporaire dossier;
    EcrireOctets(dossier / "c.krp", FixtureKRP{"Trois", " Carl ", 3, {}}.octets());
    EcrireOctets(dossier / "a.krp", FixtureKRP{"Un", "Anne", 0xFFFF, {38}}.octets());
    EcrireOctets(dossier / "b.krp",
                 FixtureKRP{"Deux", "Bob", 2, std::vector<std::uint8_t>(40000, 40)}.octets());

    const std::string sansSlash = dossier.chemin().substr(0, dossier.chemin().size() - 1);
    const auto catalogue = ListerKRP(sansSlash);
    EXPECT_EQ(catalogue.CheminKRP.chemin(), dossier.chemin());
    EXPECT_FALSE(catalogue.echec);
    ASSERT_EQ(catalogue.lignes.size(), 3u);
    const auto& a = catalogue.lignes[0];
    EXPECT_EQ(std::tie(a.Auteur, a.NomNiveau, a.Niveau, a.Taille, a.Fichier),
              std::make_tuple("Anne", "Un", std::int16_t{-1}, 1, "a.krp"));
    EXPECT_EQ(catalogue.lignes[1].Taille, 40000);
    EXPECT_EQ(catalogue.lignes[2].Auteur, " Carl ");
    EXPECT_EQ(catalogue.lignes[2].Taille, 0);
}

TEST(Catalogue, DossierVideOuAbsent) {
    DossierTemporaire dossier;
    for (const std::string& repertoire : {dossier.chemin(), dossier / "absent"}) {
        const auto catalogue = ListerKRP(repertoire);
        EXPECT_THAT(catalogue.lignes, IsEmpty());
        EXPECT_FALSE(catalogue.echec);
        EXPECT_EQ(catalogue.CheminKRP.chemin().back(), kSeparateur);
    }
}

TEST(Catalogue, SArreteAuPremierFichierIllisible) {
    DossierTemporaire dossier;
    EcrireOctets(dossier / "a.krp", FixtureKRP{"Un", "Anne", 1, {38}}.octets());
    EcrireOctets(dossier / "b.krp", std::vector<std::uint8_t>(10, 1));
    EcrireOctets(dossier / "c.krp", FixtureKRP{"Trois", "Carl", 1, {38}}.octets());

    const auto catalogue = ListerKRP(dossier.chemin());
    EXPECT_THAT(Fichiers(catalogue), ElementsAre("a.krp"));
    ASSERT_TRUE(catalogue.echec);
    EXPECT_EQ(*catalogue.echec, LireKRP(dossier / "b.krp").description());
}

#ifndef _WIN32
// POSIX names: a leading dot hides a file, and a name is any bytes.
TEST(Catalogue, NomsDeFichiersParticuliers) {
    DossierTemporaire dossier;
    const auto record = FixtureKRP{"N", "A", 1, {38}}.octets();
    EcrireOctets(dossier / ".cache.krp", record);
    test::CreerDossier(dossier / "x.krp");
    EcrireOctets(dossier / "X.KRP", record);
    const std::string invalide = "Niv\xE9\xFF.krp";  // Latin-1 bytes, not UTF-8
    EcrireOctets(dossier / invalide, record);

    const auto catalogue = ListerKRP(dossier.chemin());
    EXPECT_FALSE(catalogue.echec);
    EXPECT_THAT(Fichiers(catalogue), ElementsAre(invalide, "X.KRP"));
    EXPECT_TRUE(LireKRP(catalogue.CheminKRP.fichier(catalogue.lignes[0].Fichier)));
}
#endif

#ifndef _WIN32
// Keeps going past a broken record, as the check of a folder does.
class SansLignes : public RecepteurLignesKRP {
  public:
    void Prevoir(std::size_t) override {}
    void Ajouter(const VueLigneKRP&) override {}
    bool PasserOutre(std::string_view, const std::string&) override { return true; }
};

// The folder's state taken from the listing's own reads is the one a look at the folder
// gives: the notices of the tool's own writes are then recognised, and nothing is missed.
TEST(Catalogue, EtatDuDossierCommeUnRegard) {
    DossierTemporaire dossier;
    const auto record = FixtureKRP{"N", "A", 1, {38, 38}}.octets();
    EcrireOctets(dossier / "Zoé Hélène Łukasz.krp", record);
    EcrireOctets(dossier / "court.krp", std::vector<std::uint8_t>(10, 1));
    EcrireOctets(dossier / "casse.krp", std::vector<std::uint8_t>(kTailleEntete, 1));
    EcrireOctets(dossier / ".cache.krp", record);
    EcrireOctets(dossier / "autre.txt", record);
    test::CreerDossier(dossier / "x.krp");
    ASSERT_EQ(::symlink("Zoé Hélène Łukasz.krp", (dossier / "lien.krp").c_str()), 0);
    ASSERT_EQ(::symlink("absent.krp", (dossier / "rompu.krp").c_str()), 0);

    SansLignes recepteur;
    const ParcoursKRP parcours = ParcourirKRP(dossier.chemin(), recepteur);
    ASSERT_TRUE(parcours.etat);
    const EtatDossier regard = RegarderDossier(dossier.chemin(), ".krp", kTailleEntete);
    EXPECT_EQ(*parcours.etat, regard);
    EXPECT_EQ(regard.fichiers, 4u);
    EXPECT_EQ(regard.courts, 1u);

    // A walk cut at a broken record, or a folder that is not there, tells nothing.
    class Arret : public SansLignes {
        bool PasserOutre(std::string_view, const std::string&) override { return false; }
    } arret;
    EXPECT_FALSE(ParcourirKRP(dossier.chemin(), arret).etat);
    EXPECT_FALSE(ParcourirKRP(dossier / "absent", recepteur).etat);
}
#endif

#ifndef _WIN32
// Enough records for the headers to be read by several threads, each with its own table of
// files: every row is still there, in order, and a file this program locked and then closed
// is free again the moment the listing returns, whatever the threads had seen of it.
TEST(Catalogue, UnGrandDossierLuAPlusieurs) {
    DossierTemporaire dossier;
    constexpr int kNombre = 700;
    char nom[64];
    for (int i = 0; i < kNombre; ++i) {
        std::snprintf(nom, sizeof nom, "Zoé Hélène Łukasz %04d.krp", i);
        EcrireOctets(dossier / nom,
                     FixtureKRP{"N" + std::to_string(i), "Anne", static_cast<std::uint16_t>(i),
                                std::vector<std::uint8_t>(static_cast<std::size_t>(i % 7), 38)}
                         .octets());
    }
    const std::string verrou = dossier / "verrou";
    const int tenu = ::open(verrou.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(tenu, 0);
    ASSERT_EQ(::flock(tenu, LOCK_EX), 0);

    const auto catalogue = ListerKRP(dossier.chemin());
    ::close(tenu);
    const int autre = ::open(verrou.c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_EQ(::flock(autre, LOCK_EX | LOCK_NB), 0) << "the listing kept the closed file open";
    ::close(autre);

    EXPECT_FALSE(catalogue.echec);
    ASSERT_EQ(catalogue.lignes.size(), static_cast<std::size_t>(kNombre));
    for (int i = 0; i < kNombre; ++i) {
        std::snprintf(nom, sizeof nom, "Zoé Hélène Łukasz %04d.krp", i);
        const LigneKRP& ligne = catalogue.lignes[static_cast<std::size_t>(i)];
        EXPECT_EQ(std::tie(ligne.Fichier, ligne.NomNiveau, ligne.Niveau, ligne.Taille),
                  std::make_tuple(std::string(nom), "N" + std::to_string(i),
                                  static_cast<std::int16_t>(i), i % 7));
    }
}
#endif

struct CasNom {
    std::vector<std::string> auteurs;
    std::string texteNom;
    std::optional<std::string> attendu;
    friend void PrintTo(const CasNom& cas, std::ostream* os) { *os << "[" << cas.texteNom << "]"; }
};

class NomApresRafraichissement : public testing::TestWithParam<CasNom> {};

TEST_P(NomApresRafraichissement, PremierAuteurSeulementDansUneBoiteVide) {
    std::vector<LigneKRP> lignes;
    for (const auto& auteur : GetParam().auteurs)
        lignes.push_back(LigneKRP{auteur, "N", 1, 1, "f.krp"});
    EXPECT_EQ(AuteurPourNomVide(lignes, GetParam().texteNom), GetParam().attendu);
}

// Only the first row counts: an empty first author gives an empty string, not "Marc", while
// nullopt is for a box with text in it or a list with no rows. A box holding one space is not
// empty. Spaces are trimmed at both ends, but a tab is kept.
INSTANTIATE_TEST_SUITE_P(
    Table, NomApresRafraichissement,
    testing::Values(CasNom{{"  Jean Luc  ", "Marc"}, "", "Jean Luc"}, CasNom{{"", "Marc"}, "", ""},
                    CasNom{{"Jean"}, " ", std::nullopt}, CasNom{{"Jean"}, "Paul", std::nullopt},
                    CasNom{{}, "", std::nullopt}, CasNom{{"\tJean "}, "", "\tJean"}));

}  // namespace
}  // namespace krp
