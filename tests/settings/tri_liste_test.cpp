/*
 * Checks that the list's sort column and direction survive in the [Liste] section of the settings
 * file. ChargerTriListe turns doubtful contents into the default TriListe, and SauverTriListe
 * writes both keys while leaving other sections alone. Columns are counted from 1 in the file and
 * from 0 in memory.
 */
#include "settings/tri_liste.h"

#include <gtest/gtest.h>

#include "support/dossier_temporaire.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::EcrireTexte;
using test::LireTexte;

struct CasLecture {
    std::string nom;
    std::string contenu;
    TriListe tri;
    friend void PrintTo(const CasLecture& cas, std::ostream* os) { *os << cas.nom; }
};

class LectureDuTri : public testing::TestWithParam<CasLecture> {};

TEST_P(LectureDuTri, DepuisLaSectionListe) {
    DossierTemporaire dossier;
    EcrireTexte(dossier / "outil.ini", GetParam().contenu);
    EXPECT_EQ(ChargerTriListe(dossier / "outil.ini"), GetParam().tri);
}

// Columns 1 to 5 are accepted, so 5 gives index 4 and 6 gives no sort. A missing order means
// ascending, but an unknown one discards the column as well.
INSTANTIATE_TEST_SUITE_P(
    Table, LectureDuTri,
    testing::Values(
        CasLecture{"Croissant", "[Liste]\ncolonne=1\nordre=croissant\n", {0, false}},
        CasLecture{"Decroissant", "[liste]\r\nCOLONNE = 5\r\nordre=decroissant\r\n", {4, true}},
        CasLecture{"OrdreAbsent", "[Liste]\ncolonne=4\n", {3, false}},
        CasLecture{"AucuneColonne", "[Liste]\ncolonne=0\nordre=croissant\n", {}},
        CasLecture{"ColonneHorsListe", "[Liste]\ncolonne=6\n", {}},
        CasLecture{"ColonneNonNumerique", "[Liste]\ncolonne=Taille\n", {}},
        CasLecture{"OrdreInconnu", "[Liste]\ncolonne=2\nordre=vers le haut\n", {}},
        CasLecture{"AutreSection", "[Configuration]\ncolonne=2\n", {}},
        CasLecture{"SansFichier", "", {}}),
    [](const auto& cas) { return cas.param.nom; });

TEST(TriListe, ReluCommeEcritSansToucherAuResteDuFichier) {
    DossierTemporaire dossier;
    const std::string fichier = dossier / "outil.ini";
    const std::string configuration = "; mes réglages\n[Configuration]\npath=/jeux/\n";
    EcrireTexte(fichier, configuration);
    ASSERT_TRUE(SauverTriListe(fichier, {3, true}));
    EXPECT_EQ(ChargerTriListe(fichier), (TriListe{3, true}));
    // No sort is written as column 0 rather than by removing the section, so it replaces the
    // earlier choice.
    ASSERT_TRUE(SauverTriListe(fichier, {}));
    EXPECT_EQ(ChargerTriListe(fichier), TriListe{});
    EXPECT_EQ(LireTexte(fichier),
              test::LignesDuProfil(configuration + "[Liste]\ncolonne=0\nordre=croissant\n"));
}

TEST(TriListe, CreeLeDossierDesReglages) {
    DossierTemporaire dossier;
    // Neither folder exists yet; the save must create both.
    const std::string fichier = dossier / test::Natif("config/explorateur-krp/explorateur-krp.ini");
    ASSERT_TRUE(SauverTriListe(fichier, {1, false}));
    EXPECT_EQ(LireTexte(fichier), test::LignesDuProfil("[Liste]\ncolonne=2\nordre=croissant\n"));
}

}  // namespace
}  // namespace krp
