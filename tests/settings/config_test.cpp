#include "settings/config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/dossier_temporaire.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::EcrireTexte;
using test::LireTexte;

SourcesConfig Sources(const std::string& executable, bool inscriptible = true,
                      std::optional<std::string> utilisateur = std::nullopt) {
    return SourcesConfig{executable, std::move(utilisateur),
                         [inscriptible](const std::string&) { return inscriptible; }};
}

struct CasEmplacement {
    std::string executable;
    std::string fichierIni;
    friend void PrintTo(const CasEmplacement& cas, std::ostream* os) { *os << cas.executable; }
};

class EmplacementIni : public testing::TestWithParam<CasEmplacement> {};

TEST_P(EmplacementIni, ACoteDeLExecutable) {
    EXPECT_EQ(ChargerConfig(Sources(GetParam().executable)).FichierIni, GetParam().fichierIni);
}

INSTANTIATE_TEST_SUITE_P(Table, EmplacementIni,
                         testing::Values(CasEmplacement{"/jeux/outil", "/jeux/outil.ini"},
                                         CasEmplacement{"/jeux/Outil.exe", "/jeux/Outil.ini"},
                                         CasEmplacement{"/outil", "/outil.ini"},
                                         CasEmplacement{"/a.b/outil", "/a.b/outil.ini"}));

TEST(Config, DossierNonInscriptibleVersLeDossierDeLUtilisateur) {
    const auto configuration = ChargerConfig(
        Sources("/usr/bin/explorateur-krp", false, "/home/u/.config/explorateur-krp/"));
    EXPECT_EQ(configuration.FichierIni, "/home/u/.config/explorateur-krp/explorateur-krp.ini");
    EXPECT_EQ(ChargerConfig(Sources("/usr/bin/outil", false)).FichierIni, "/usr/bin/outil.ini");
}

struct CasChargement {
    std::string nom;
    std::optional<std::string> contenu;  // none: no settings file
    std::string cheminKRP;
    friend void PrintTo(const CasChargement& cas, std::ostream* os) { *os << cas.nom; }
};

class Chargement : public testing::TestWithParam<CasChargement> {};

TEST_P(Chargement, CheminKRPAvecSlashFinal) {
    DossierTemporaire dossier;
    if (GetParam().contenu) EcrireTexte(dossier / "outil.ini", *GetParam().contenu);
    EXPECT_EQ(ChargerConfig(Sources(dossier / "outil")).CheminKRP, GetParam().cheminKRP);
}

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
    EcrireTexte(dossier / "outil.ini", "; mes réglages\n[Configuration]\npath=/a/\n");
    auto configuration = ChargerConfig(Sources(dossier / "outil"));
    configuration.CheminKRP = "/d/Niveaux";
    SauverConfig(configuration);
    EXPECT_EQ(LireTexte(dossier / "outil.ini"),
              "; mes réglages\n[Configuration]\npath=/d/Niveaux\n");
    EXPECT_EQ(ChargerConfig(Sources(dossier / "outil")).CheminKRP, "/d/Niveaux/");

    configuration.CheminKRP = "";
    SauverConfig(configuration);
    EXPECT_EQ(ChargerConfig(Sources(dossier / "outil")).CheminKRP, "/tmp/");
}

TEST(Config, LeDossierDeLUtilisateurEstCreeALaSauvegarde) {
    DossierTemporaire dossier;
    const auto sources = Sources("/usr/bin/outil", false, dossier / "conf/explorateur-krp/");
    auto configuration = ChargerConfig(sources);
    configuration.CheminKRP = "/x/";
    SauverConfig(configuration);
    EXPECT_EQ(ChargerConfig(sources).CheminKRP, "/x/");
}

TEST(Config, DossierDeConfigurationDeLUtilisateur) {
    EXPECT_EQ(RepertoireConfigUtilisateur("/xdg", "/home/u"), "/xdg/explorateur-krp/");
    EXPECT_EQ(RepertoireConfigUtilisateur("", "/home/u/"), "/home/u/.config/explorateur-krp/");
    EXPECT_EQ(RepertoireConfigUtilisateur("relatif", "/home/u"),
              "/home/u/.config/explorateur-krp/");
    EXPECT_EQ(RepertoireConfigUtilisateur(nullptr, nullptr), std::nullopt);
}

}  // namespace
}  // namespace krp
