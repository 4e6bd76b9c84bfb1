#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "settings/ini.h"
#include "support/dossier_temporaire.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::EcrireOctets;
using test::EcrireTexte;
using test::LireTexte;
using testing::ElementsAre;

TEST(IniWindows, LectureAvecDefaut) {
    DossierTemporaire dossier;
    EcrireTexte(dossier / "vide.ini", "[Configuration]\r\npath=\r\n");
    EcrireTexte(dossier / "plein.ini", "[Configuration]\r\npath=C:\\Jeux\\\r\n");
    test::CreerDossier(dossier / "dossier.ini");
    for (const char* fichier : {"absent.ini", "vide.ini", "dossier.ini"}) {
        EXPECT_EQ(LireIni(dossier / fichier, "Configuration", "path", "D:\\"), "D:\\") << fichier;
    }
    EXPECT_EQ(LireIni(dossier / "plein.ini", "Configuration", "path", "D:\\"), "C:\\Jeux\\");
}

// The earlier tool wrote its file through the ANSI functions: Windows-1252 bytes here.
TEST(IniWindows, UnFichierDeLAncienOutilSeLitPareil) {
    DossierTemporaire dossier;
    const std::string texte = "[Configuration]\r\npath=C:\\Jeux\\\xC9t\xE9 \x80\\\r\n";
    EcrireOctets(dossier / "outil.ini", {texte.begin(), texte.end()});
    EXPECT_EQ(LireIni(dossier / "outil.ini", "Configuration", "path", "D:\\"), "C:\\Jeux\\Été €\\");
    EXPECT_NE(EcrireIni(dossier / "outil.ini", "Configuration", "path", "C:\\Àlire\\"), 0);
    EXPECT_EQ(LireTexte(dossier / "outil.ini"), "[Configuration]\r\npath=C:\\\xC0lire\\\r\n");
}

class ValeurRelue : public testing::TestWithParam<std::string> {};

// Blanks and quotes at a value's ends would be taken off by the reader: stored so that the
// value reads back as written.
TEST_P(ValeurRelue, CommeEcrite) {
    DossierTemporaire dossier;
    ASSERT_NE(EcrireIni(dossier / "c.ini", "Configuration", "path", GetParam()), 0);
    EXPECT_EQ(LireIni(dossier / "c.ini", "Configuration", "path", "defaut"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, ValeurRelue,
                         testing::Values("C:\\Jeux\\", " C:\\a b\\ ", "\tx", "\"C:\\x\\\"", "'x'",
                                         "\"x", "x'", "\"", "Zoë"));

TEST(IniWindows, FinsDeLigneRefusees) {
    DossierTemporaire dossier;
    EcrireTexte(dossier / "c.ini", "[Configuration]\r\npath=C:\\a\\\r\n");
    for (const char* valeur : {"a\rb", "a\nb", "a\r\n[Autre]"}) {
        EXPECT_EQ(EcrireIni(dossier / "c.ini", "Configuration", "path", valeur), 0);
    }
    EXPECT_EQ(LireTexte(dossier / "c.ini"), "[Configuration]\r\npath=C:\\a\\\r\n");
}

TEST(IniWindows, ValeurTropLongueCoupee) {
    DossierTemporaire dossier;
    const std::string longue(kCapaciteTamponIni + 10, 'x');
    ASSERT_NE(EcrireIni(dossier / "c.ini", "Configuration", "path", longue), 0);
    EXPECT_EQ(LireIni(dossier / "c.ini", "Configuration", "path", "D:\\"),
              std::string(kCapaciteTamponIni - 1, 'x'));
}

TEST(IniWindows, EcritureGardeLeResteOuRendZero) {
    DossierTemporaire dossier;
    EcrireTexte(dossier / "g.ini", "[Autre]\r\ncle=1\r\n[Configuration]\r\npath=C:\\a\\\r\n");
    EXPECT_NE(EcrireIni(dossier / "g.ini", "Configuration", "path", "C:\\b\\"), 0);
    EXPECT_EQ(LireIni(dossier / "g.ini", "Autre", "cle", ""), "1");
    EXPECT_EQ(LireIni(dossier / "g.ini", "configuration", "PATH", ""), "C:\\b\\");

    test::CreerDossier(dossier / "dossier.ini");
    EXPECT_EQ(EcrireIni(dossier / "absent\\n.ini", "Configuration", "path", "C:\\"), 0);
    EXPECT_EQ(EcrireIni(dossier / "dossier.ini", "Configuration", "path", "C:\\"), 0);
    EXPECT_THAT(dossier.contenu(), ElementsAre("dossier.ini", "g.ini"));
}

// The file's own path may hold any character: the wide calls take it as it is.
TEST(IniWindows, FichierDansUnDossierHorsDuCodePage) {
    DossierTemporaire dossier;
    test::CreerDossier(dossier / "Łódź 漢");
    const std::string fichier = dossier / "Łódź 漢\\outil.ini";
    ASSERT_NE(EcrireIni(fichier, "Configuration", "path", "C:\\Jeux\\"), 0);
    EXPECT_EQ(LireIni(fichier, "Configuration", "path", "D:\\"), "C:\\Jeux\\");
}

// A folder that the ANSI code page cannot hold: the file becomes UTF-16 with its byte-order
// mark, which the system's profile functions read and write, keeping the other lines; it
// goes back to the code page, byte for byte, once everything in it fits again.
TEST(IniWindows, DossierHorsDuCodePageEnUtf16PuisRetour) {
    DossierTemporaire dossier(std::string(" ") + test::kNomDeJoueur);
    const std::string fichier = dossier / "outil.ini";
    const std::string ansi = "[Autre]\r\ncle=\xC9t\xE9\r\n[Configuration]\r\npath=C:\\a\\\r\n";
    EcrireOctets(fichier, {ansi.begin(), ansi.end()});

    const std::string loin = "C:\\Niveaux Łódź 漢\\";
    ASSERT_NE(EcrireIni(fichier, "Configuration", "path", loin), 0);
    EXPECT_TRUE(LireTexte(fichier).starts_with("\xFF\xFE"));
    EXPECT_EQ(LireIni(fichier, "Configuration", "path", ""), loin);
    EXPECT_EQ(LireIni(fichier, "Autre", "cle", ""), "Été");

    ASSERT_NE(EcrireIni(fichier, "Configuration", "path", "C:\\Jeux\\Été €\\"), 0);
    EXPECT_EQ(LireTexte(fichier),
              "[Autre]\r\ncle=\xC9t\xE9\r\n[Configuration]\r\npath=C:\\Jeux\\\xC9t\xE9 \x80\\\r\n");
}

// A new file for such a folder is UTF-16 from the start; one for a folder the code page
// holds is the earlier tool's.
TEST(IniWindows, NouveauFichierSelonLeDossier) {
    DossierTemporaire dossier;
    ASSERT_NE(EcrireIni(dossier / "a.ini", "Configuration", "path", "C:\\Zoé\\"), 0);
    EXPECT_EQ(LireTexte(dossier / "a.ini"), "[Configuration]\r\npath=C:\\Zo\xE9\\\r\n");
    ASSERT_NE(EcrireIni(dossier / "u.ini", "Configuration", "path", "C:\\Łukasz\\"), 0);
    EXPECT_TRUE(LireTexte(dossier / "u.ini").starts_with("\xFF\xFE"));
    EXPECT_EQ(LireIni(dossier / "u.ini", "Configuration", "path", ""), "C:\\Łukasz\\");
}

}  // namespace
}  // namespace krp
