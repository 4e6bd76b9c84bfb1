/*
 * Checks LireIni and EcrireIni on real files, using POSIX calls to build the awkward ones. Reading
 * falls back to the caller's default whenever no usable value is found; writing returns zero on
 * failure and must then leave the folder as it was. The last test runs two processes against one
 * file to show that a save covers reading, changing and writing back as a single step. Several
 * tests end by listing the folder, which would reveal a working file left behind.
 */
#include "settings/ini.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/autre_utilisateur.h"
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
    // A missing file, an empty value and a folder in the file's place are alike to the caller: the
    // default comes back.
    for (const char* fichier : {"absent.ini", "vide.ini", "dossier.ini"}) {
        EXPECT_EQ(LireIni(dossier / fichier, "Configuration", "path", "/def/"), "/def/") << fichier;
    }
    EXPECT_EQ(LireIni(dossier / "plein.ini", "Configuration", "path", "/def/"), "/jeux/");
}

TEST(Ini, ValeurTropLongueCoupee) {
    DossierTemporaire dossier;
    const std::string longue(kCapaciteTamponIni + 10, 'x');
    EcrireTexte(dossier / "c.ini", "[Configuration]\npath=" + longue + "\n");
    // One place of the buffer goes to the terminating null, hence the capacity minus one.
    EXPECT_EQ(LireIni(dossier / "c.ini", "Configuration", "path", "/d/"),
              std::string(kCapaciteTamponIni - 1, 'x'));
    // The longest path the system allows fits.
    const std::string chemin(4095, 'y');
    // To come back whole, 4095 characters need a kCapaciteTamponIni of at least 4096.
    EXPECT_NE(EcrireIni(dossier / "c.ini", "Configuration", "path", chemin), 0);
    EXPECT_EQ(LireIni(dossier / "c.ini", "Configuration", "path", "/d/"), chemin);
}

TEST(Ini, EcritureCreeOuGardeLeReste) {
    DossierTemporaire dossier;
    EXPECT_NE(EcrireIni(dossier / "n.ini", "Configuration", "path", "/a/"), 0);
    EXPECT_EQ(LireTexte(dossier / "n.ini"), "[Configuration]\npath=/a/\n");

    EcrireTexte(dossier / "g.ini", "[Autre]\r\ncle=1\r\n[Configuration]\r\npath=/a/\r\n");
    EXPECT_NE(EcrireIni(dossier / "g.ini", "Configuration", "path", "/é/"), 0);
    // The rewritten line ends with a bare \n, while its neighbours keep their \r\n.
    EXPECT_EQ(LireTexte(dossier / "g.ini"), "[Autre]\r\ncle=1\r\n[Configuration]\r\npath=/é/\n");
    EXPECT_THAT(dossier.contenu(), ElementsAre("g.ini", "n.ini"));
}

TEST(Ini, EcritureImpossibleRendZero) {
    DossierTemporaire dossier;
    ASSERT_EQ(::mkdir((dossier / "dossier.ini").c_str(), 0755), 0);
    // EcrireIni does not create missing folders; that is left to its callers.
    EXPECT_EQ(EcrireIni(dossier / "absent/n.ini", "Configuration", "path", "/a/"), 0);
    EXPECT_EQ(EcrireIni(dossier / "dossier.ini", "Configuration", "path", "/a/"), 0);
    EXPECT_THAT(dossier.contenu(), ElementsAre("dossier.ini"));
}

TEST(Ini, TubesPeripheriquesEtFichiersEnormesLusCommeIlisibles) {
    DossierTemporaire dossier;
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo((dossier / "tube.ini").c_str(), 0644), 0);
    // A read up to the end of the file would never finish here.
    ASSERT_EQ(::symlink("/dev/zero", (dossier / "zero.ini").c_str()), 0);
    // The path stands at the very start, so getting "/def/" shows that an oversized file is
    // refused whole and not read in part.
    const std::string enorme =
        "[Configuration]\npath=/a/\n" + std::string(kTailleMaximaleIni, ';') + "\n";
    EcrireTexte(dossier / "enorme.ini", enorme);
    for (const char* fichier : {"tube.ini", "zero.ini", "enorme.ini"}) {
        EXPECT_EQ(LireIni(dossier / fichier, "Configuration", "path", "/def/"), "/def/") << fichier;
        // A write must refuse what the reader refuses, or it would replace contents it never saw.
        EXPECT_EQ(EcrireIni(dossier / fichier, "Configuration", "path", "/b/"), 0) << fichier;
    }
    EXPECT_EQ(LireTexte(dossier / "enorme.ini"), enorme);
    EXPECT_THAT(dossier.contenu(), ElementsAre("enorme.ini", "tube.ini", "zero.ini"));
}

// Each process sets its own key 50 times. If both read the same old text, the later write would
// erase the other's line.
TEST(Ini, DeuxProgrammesQuiSauventEnMemeTempsNePerdentAucuneLigne) {
    DossierTemporaire dossier;
    const std::string fichier = dossier / "c.ini";
    std::string lignes = "; réglages\n";
    for (int i = 0; i < 40; ++i)
        lignes += "cle" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    // 20 rounds unless KRP_ENDURANCE multiplies them.
    const int tours = test::Tours(20);
    const int sauvegardes = 50;
    int perdues = 0;
    for (int tour = 0; tour < tours; ++tour) {
        EcrireTexte(fichier, "[Autre]\n" + lignes + "[Configuration]\npath=/x/\n");
        std::vector<pid_t> enfants;
        for (const char* cle : {"a", "b"}) {
            const pid_t enfant = ::fork();
            if (enfant == 0) {
                int echecs = 0;
                for (int i = 0; i < sauvegardes; ++i) {
                    echecs += EcrireIni(fichier, "Configuration", cle, std::to_string(i)) == 0;
                }
                ::_exit(echecs == 0 ? 0 : 1);
            }
            enfants.push_back(enfant);
        }
        for (const pid_t enfant : enfants) {
            int etat = 0;
            ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
            ASSERT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << "tour " << tour;
        }
        // The last value written is 49 for both keys, since i stops before 50.
        const std::string dernier = std::to_string(sauvegardes - 1);
        const std::string attendu = "[Autre]\n" + lignes + "[Configuration]\npath=/x/\n";
        const std::string lu = LireTexte(fichier);
        // Either process may add its key first, so both orders are right; everything before them
        // must be unchanged.
        const bool entier = lu == attendu + "a=" + dernier + "\nb=" + dernier + "\n" ||
                            lu == attendu + "b=" + dernier + "\na=" + dernier + "\n";
        perdues += !entier;
        EXPECT_TRUE(entier) << "tour " << tour << ":\n" << lu;
    }
    EXPECT_EQ(perdues, 0);
    std::printf("[mesure] sauvegardes simultanées : %d tours de 2 x %d, %d fichiers abîmés\n",
                tours, sauvegardes, perdues);
    EXPECT_THAT(dossier.contenu(), ElementsAre("c.ini"));
}

}  // namespace
}  // namespace krp
