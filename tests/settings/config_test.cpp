#include "settings/config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/chemins.h"
#include "platform/fichiers.h"
#include "settings/ini.h"
#include "support/dossier_temporaire.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::EcrireTexte;
using test::LireTexte;
using test::Natif;

// By default the executable's folder is writable and there is no user folder, which puts the ini
// file beside the executable.
SourcesConfig Sources(const std::string& executable, bool inscriptible = true,
                      std::optional<std::string> utilisateur = std::nullopt) {
    // The flag is captured by value because the lambda outlives this call inside the returned
    // object.
    return SourcesConfig{executable, std::move(utilisateur),
                         [inscriptible](const std::string&) { return inscriptible; }};
}

struct CasEmplacement {
    std::string executable;
    std::string fichierIni;
    friend void PrintTo(const CasEmplacement& cas, std::ostream* os) { *os << cas.executable; }
};

class EmplacementIni : public testing::TestWithParam<CasEmplacement> {};

// Written with '/', run with the native separator.
TEST_P(EmplacementIni, ACoteDeLExecutable) {
    EXPECT_EQ(ChargerConfig(Sources(Natif(GetParam().executable))).FichierIni,
              Natif(GetParam().fichierIni));
}

// The ini path is the executable's with .exe replaced by .ini, or .ini added when there is no
// extension. The dot in "/a.b/outil" belongs to the folder, so it must not be taken for an
// extension.
INSTANTIATE_TEST_SUITE_P(Table, EmplacementIni,
                         testing::Values(CasEmplacement{"/jeux/outil", "/jeux/outil.ini"},
                                         CasEmplacement{"/jeux/Outil.exe", "/jeux/Outil.ini"},
                                         CasEmplacement{"/outil", "/outil.ini"},
                                         CasEmplacement{"/a.b/outil", "/a.b/outil.ini"},
                                         CasEmplacement{"C:/Jeux/Outil.exe", "C:/Jeux/Outil.ini"},
                                         CasEmplacement{"E:/Outil.exe", "E:/Outil.ini"}));

TEST(Config, DossierNonInscriptibleVersLeDossierDeLUtilisateur) {
    const auto configuration = ChargerConfig(Sources(Natif("/usr/bin/explorateur-krp"), false,
                                                     Natif("/home/u/.config/explorateur-krp/")));
    EXPECT_EQ(configuration.FichierIni,
              Natif("/home/u/.config/explorateur-krp/explorateur-krp.ini"));
    // Without a user folder to fall back on, the path beside the executable is kept even though it
    // cannot be written.
    EXPECT_EQ(ChargerConfig(Sources(Natif("/usr/bin/outil"), false)).FichierIni,
              Natif("/usr/bin/outil.ini"));
}

// The install rules' layout, in a folder named as players' are: the program in bin/, its
// desktop entry under share/. A build folder or an unpacked copy has no such entry.
struct CasInstallation {
    std::string nom;
    std::string executable;      // under the temporary folder
    std::string entreeDeBureau;  // created there, when not empty
    bool installe;
    friend void PrintTo(const CasInstallation& cas, std::ostream* os) { *os << cas.nom; }
};

class Installation : public testing::TestWithParam<CasInstallation> {};

TEST_P(Installation, LesReglagesVontChezLUtilisateurQuiQuilLanceSiLeProgrammeEstInstalle) {
    DossierTemporaire dossier(std::string(" ") + test::kNomDeJoueur);
    const auto& cas = GetParam();
    (void)CreerRepertoires(dossier / Natif(cas.executable.substr(0, cas.executable.rfind('/'))));
    EcrireTexte(dossier / Natif(cas.executable), "");
    if (!cas.entreeDeBureau.empty()) {
        (void)CreerRepertoires(dossier /
                               Natif(cas.entreeDeBureau.substr(0, cas.entreeDeBureau.rfind('/'))));
        EcrireTexte(dossier / Natif(cas.entreeDeBureau), "[Desktop Entry]\n");
    }
    const std::string executable = dossier / Natif(cas.executable);
    EXPECT_EQ(ProgrammeInstalle(executable), cas.installe);

    // Root may write in /usr/bin: the folder is writable, the settings still go to the user's.
    auto sources = Sources(executable, true, dossier / Natif("conf/explorateur-krp/"));
    sources.estInstalle = &ProgrammeInstalle;
    const std::string attendu =
        cas.installe ? dossier / Natif("conf/explorateur-krp/explorateur-krp.ini")
                     : executable.substr(0, executable.size() - NomDuFichier(executable).size()) +
                           "explorateur-krp.ini";
    EXPECT_EQ(ChargerConfig(sources).FichierIni, attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Installation,
    testing::Values(CasInstallation{"Prefixe", "usr/bin/explorateur-krp",
                                    "usr/share/applications/explorateur-krp.desktop", true},
                    CasInstallation{"PrefixeAccentue", "Jeux Łódź/bin/explorateur-krp",
                                    "Jeux Łódź/share/applications/explorateur-krp.desktop", true},
                    CasInstallation{"DossierDeConstruction", "build/src/ui/explorateur-krp", "",
                                    false},
                    CasInstallation{"BinSansEntree", "usr/bin/explorateur-krp", "", false},
                    CasInstallation{"EntreeSansBin", "usr/outil/explorateur-krp",
                                    "usr/share/applications/explorateur-krp.desktop", false},
                    CasInstallation{"NomFiniParBin", "usr/cabin/explorateur-krp",
                                    "usr/share/applications/explorateur-krp.desktop", false}),
    [](const auto& cas) { return cas.param.nom; });

struct CasChargement {
    std::string nom;
    // Kept apart from an empty text, which would still create the file.
    std::optional<std::string> contenu;  // none: no settings file
    std::string cheminKRP;
    friend void PrintTo(const CasChargement& cas, std::ostream* os) { *os << cas.nom; }
};

class Chargement : public testing::TestWithParam<CasChargement> {};

// Written with '/', run with the native separator; "/tmp/" stands for the default folder.
TEST_P(Chargement, CheminKRPAvecSlashFinal) {
    DossierTemporaire dossier;
    if (GetParam().contenu) EcrireTexte(dossier / "outil.ini", Natif(*GetParam().contenu));
    const std::string attendu =
        GetParam().cheminKRP == "/tmp/" ? kRepertoireParDefaut : Natif(GetParam().cheminKRP);
    EXPECT_EQ(ChargerConfig(Sources(dossier / "outil")).CheminKRP, attendu);
}

// One slash is added when the value has none at its end, and "/d/N//" is not shortened. An empty
// value counts as no value and gives the default folder, as does a path in another section.
INSTANTIATE_TEST_SUITE_P(
    Table, Chargement,
    testing::Values(CasChargement{"SansFichier", std::nullopt, "/tmp/"},
                    CasChargement{"SansSlash", "[Configuration]\npath=/d/Niveaux\n", "/d/Niveaux/"},
                    CasChargement{"AvecSlash", "[Configuration]\npath=/d/Niveaux/\n",
                                  "/d/Niveaux/"},
                    CasChargement{"DeuxSlashs", "[Configuration]\npath=/d/N//\n", "/d/N//"},
                    CasChargement{"ValeurVide", "[Configuration]\npath=\n", "/tmp/"},
                    CasChargement{"AutreSection", "[Autre]\npath=/d/\n", "/tmp/"}),
    [](const auto& cas) { return cas.param.nom; });

TEST(Config, SauverPuisRecharger) {
    DossierTemporaire dossier;
    EcrireTexte(dossier / "outil.ini", Natif("; mes réglages\n[Configuration]\npath=/a/\n"));
    auto configuration = ChargerConfig(Sources(dossier / "outil"));
    // Saved without its final slash on purpose: the file must hold the path as given, and the
    // slash comes back at loading.
    configuration.CheminKRP = Natif("/d/Niveaux");
    ASSERT_TRUE(SauverConfig(configuration));
    EXPECT_EQ(LireTexte(dossier / "outil.ini"),
              test::LignesDuProfil(Natif("; mes réglages\n[Configuration]\npath=/d/Niveaux\n")));
    EXPECT_EQ(ChargerConfig(Sources(dossier / "outil")).CheminKRP, Natif("/d/Niveaux/"));

    // An empty folder can be saved; it reads back as the default, like the row ValeurVide above.
    configuration.CheminKRP = "";
    ASSERT_TRUE(SauverConfig(configuration));
    EXPECT_EQ(ChargerConfig(Sources(dossier / "outil")).CheminKRP, kRepertoireParDefaut);
}

TEST(Config, LeDossierDeLUtilisateurEstCreeALaSauvegarde) {
    DossierTemporaire dossier;
    // Neither conf nor the folder in it exists yet. The first load must cope with that and create
    // nothing the test relies on; the save has to make both levels before it can write.
    const auto sources =
        Sources(Natif("/usr/bin/outil"), false, dossier / Natif("conf/explorateur-krp/"));
    auto configuration = ChargerConfig(sources);
    configuration.CheminKRP = Natif("/x/");
    ASSERT_TRUE(SauverConfig(configuration));
    EXPECT_EQ(ChargerConfig(sources).CheminKRP, Natif("/x/"));
}

class DossierRelu : public testing::TestWithParam<std::string> {};

// Any folder the user can choose comes back at the next start, in a profile named as
// players' are; the save says so.
TEST_P(DossierRelu, ALaProchaineOuverture) {
    DossierTemporaire dossier(std::string(" ") + test::kNomDeJoueur);
    auto configuration = ChargerConfig(Sources(dossier / "outil"));
    configuration.CheminKRP = Natif(GetParam());
    EXPECT_TRUE(SauverConfig(configuration));
    EXPECT_EQ(ChargerConfig(Sources(dossier / "outil")).CheminKRP, Natif(GetParam()));
}

// These paths end with a slash, since loading would add one and the comparison would fail. The
// slashes at both ends also keep the inner blanks and quotes away from the value's ends, where the
// reader strips them.
INSTANTIATE_TEST_SUITE_P(Table, DossierRelu,
                         testing::Values("/Jeux/Été €/", "/Niveaux Łódź 漢/",
                                         std::string("/") + test::kNomDeJoueur + "/krp/",
                                         "/ niveaux \"entre guillemets\" /"));

// A folder the file cannot hold whole is no success.
TEST(Config, SauvegardeQuiNeRelitPasLeDossierEchoue) {
    DossierTemporaire dossier;
    auto configuration = ChargerConfig(Sources(dossier / "outil"));
    configuration.CheminKRP = Natif("/") + std::string(kCapaciteTamponIni, 'x');
    EXPECT_FALSE(SauverConfig(configuration));
    configuration.CheminKRP = Natif("/x/");
    EXPECT_TRUE(SauverConfig(configuration));
}

#ifndef _WIN32
// Windows' profile functions read a file of any size; only this reader has a cap.
TEST(Config, UneSauvegardeNeRendJamaisLeFichierIllisible) {
    DossierTemporaire dossier{std::string(" ") + test::kNomDeJoueur};
    const std::string ini = dossier / "outil.ini";
    // Just under the cap: a longer path would take it past.
    std::string texte = "[Configuration]\npath=/a/\n; ";
    texte.resize(kTailleMaximaleIni - 8, 'x');
    texte += "\n";
    EcrireTexte(ini, texte);
    auto configuration = ChargerConfig(Sources(dossier / "outil"));
    ASSERT_EQ(configuration.CheminKRP, "/a/");
    configuration.CheminKRP = "/jeux/Zoé Hélène Łukasz/";
    const auto sauvee = EnregistrerConfig(configuration);
    ASSERT_FALSE(sauvee);
    EXPECT_EQ(
        sauvee.description(),
        "Le fichier de réglages dépasserait 1 Mio et ne serait plus lu au démarrage\u00a0: il "
        "est laissé tel quel, sans le nouveau dossier\u00a0: " +
            ini);
    EXPECT_EQ(LireTexte(ini), texte);
    EXPECT_EQ(ChargerConfig(Sources(dossier / "outil")).CheminKRP, "/a/");
    // A path as long as the old one still fits.
    configuration.CheminKRP = "/b/";
    EXPECT_TRUE(SauverConfig(configuration));
    EXPECT_EQ(ChargerConfig(Sources(dossier / "outil")).CheminKRP, "/b/");
}
#endif

}  // namespace
}  // namespace krp
