#include "settings/ini.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/dossier_temporaire.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::EcrireTexte;
using test::LireTexte;
using testing::ElementsAre;

TEST(Ini, LectureAvecDefaut) {
    DossierTemporaire dossier;
    EcrireTexte(dossier / "vide.ini", "[Configuration]\npath=\n");
    EcrireTexte(dossier / "plein.ini", "[Configuration]\npath=/jeux/\n");
    ASSERT_EQ(::mkdir((dossier / "dossier.ini").c_str(), 0755), 0);
    for (const char* fichier : {"absent.ini", "vide.ini", "dossier.ini"}) {
        EXPECT_EQ(LireIni(dossier / fichier, "Configuration", "path", "/def/"), "/def/") << fichier;
    }
    EXPECT_EQ(LireIni(dossier / "plein.ini", "Configuration", "path", "/def/"), "/jeux/");
}

TEST(Ini, ValeurTropLongueCoupee) {
    DossierTemporaire dossier;
    const std::string longue(kCapaciteTamponIni + 10, 'x');
    EcrireTexte(dossier / "c.ini", "[Configuration]\npath=" + longue + "\n");
    EXPECT_EQ(LireIni(dossier / "c.ini", "Configuration", "path", "/d/"),
              std::string(kCapaciteTamponIni - 1, 'x'));
    // The longest path the system allows fits.
    const std::string chemin(4095, 'y');
    EXPECT_NE(EcrireIni(dossier / "c.ini", "Configuration", "path", chemin), 0);
    EXPECT_EQ(LireIni(dossier / "c.ini", "Configuration", "path", "/d/"), chemin);
}

TEST(Ini, EcritureCreeOuGardeLeReste) {
    DossierTemporaire dossier;
    EXPECT_NE(EcrireIni(dossier / "n.ini", "Configuration", "path", "/a/"), 0);
    EXPECT_EQ(LireTexte(dossier / "n.ini"), "[Configuration]\npath=/a/\n");

    EcrireTexte(dossier / "g.ini", "[Autre]\r\ncle=1\r\n[Configuration]\r\npath=/a/\r\n");
    EXPECT_NE(EcrireIni(dossier / "g.ini", "Configuration", "path", "/é/"), 0);
    EXPECT_EQ(LireTexte(dossier / "g.ini"), "[Autre]\r\ncle=1\r\n[Configuration]\r\npath=/é/\n");
    EXPECT_THAT(dossier.contenu(), ElementsAre("g.ini", "n.ini"));
}

TEST(Ini, EcritureImpossibleRendZero) {
    DossierTemporaire dossier;
    ASSERT_EQ(::mkdir((dossier / "dossier.ini").c_str(), 0755), 0);
    EXPECT_EQ(EcrireIni(dossier / "absent/n.ini", "Configuration", "path", "/a/"), 0);
    EXPECT_EQ(EcrireIni(dossier / "dossier.ini", "Configuration", "path", "/a/"), 0);
    EXPECT_THAT(dossier.contenu(), ElementsAre("dossier.ini"));
}

}  // namespace
}  // namespace krp
