#include "platform/fichiers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/disque_plein.h"
#include "support/dossier_temporaire.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::LireOctets;
using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::uint8_t> Octets(std::initializer_list<int> valeurs) {
    return {valeurs.begin(), valeurs.end()};
}

TEST(RemplacerFichier, GardeLaSuiteEtLesPermissions) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "r.krp";
    test::EcrireOctets(chemin, Octets({1, 2, 3, 4, 5}));
    ASSERT_EQ(::chmod(chemin.c_str(), 0640), 0);

    ASSERT_TRUE(RemplacerFichier(chemin, Octets({9, 9}), true));
    EXPECT_EQ(LireOctets(chemin), Octets({9, 9, 3, 4, 5}));
    struct stat infos {};
    ASSERT_EQ(::stat(chemin.c_str(), &infos), 0);
    EXPECT_EQ(infos.st_mode & 07777, 0640u);

    ASSERT_TRUE(RemplacerFichier(chemin, Octets({7}), false));
    EXPECT_EQ(LireOctets(chemin), Octets({7}));
    EXPECT_THAT(dossier.contenu(), ElementsAre("r.krp"));
}

TEST(RemplacerFichier, EcritAuTraversDUnLien) {
    DossierTemporaire dossier;
    test::EcrireOctets(dossier / "cible.krp", Octets({1, 2, 3}));
    ASSERT_EQ(::symlink("cible.krp", (dossier / "lien.krp").c_str()), 0);

    ASSERT_TRUE(RemplacerFichier(dossier / "lien.krp", Octets({8}), true));
    EXPECT_EQ(LireOctets(dossier / "cible.krp"), Octets({8, 2, 3}));
    struct stat infos {};
    ASSERT_EQ(::lstat((dossier / "lien.krp").c_str(), &infos), 0);
    EXPECT_TRUE(S_ISLNK(infos.st_mode));
}

TEST(RemplacerFichier, EchecsSansRienLaisser) {
    DossierTemporaire dossier;
    ASSERT_EQ(::mkdir((dossier / "dossier.krp").c_str(), 0755), 0);
    struct Cas {
        std::string chemin;
        std::string cause;
    };
    for (const Cas& cas :
         {Cas{dossier / "absent/r.krp", "introuvable"}, Cas{dossier / "dossier.krp", "dossier"}}) {
        const auto statut = RemplacerFichier(cas.chemin, Octets({1}), true);
        ASSERT_FALSE(statut) << cas.chemin;
        EXPECT_THAT(statut.description(), HasSubstr(cas.cause));
        EXPECT_THAT(statut.description(), HasSubstr(cas.chemin));
    }
    EXPECT_THAT(dossier.contenu(), ElementsAre("dossier.krp"));
}

TEST(RemplacerFichier, DisquePleinLaisseLAncienFichier) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / "r.krp";
    const std::vector<std::uint8_t> ancien(1000, 5);
    test::EcrireOctets(chemin, ancien);

    const int code = test::AvecDisquePlein(4096, [&] {
        const auto statut = RemplacerFichier(chemin, std::vector<std::uint8_t>(10000, 6), true);
        return !statut && statut.description().find("Taille de fichier") != std::string::npos ? 0
                                                                                              : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(LireOctets(chemin), ancien);
    EXPECT_THAT(dossier.contenu(), ElementsAre("r.krp"));
}

TEST(Fichiers, LectureParMorceauxJusquALaFin) {
    DossierTemporaire dossier;
    test::EcrireOctets(dossier / "f", Octets({1, 2, 3}));
    auto fichier = FichierEnLecture::Ouvrir(dossier / "f");
    ASSERT_TRUE(fichier);
    EXPECT_EQ(fichier.valeur().Lire(2).valeur(), Octets({1, 2}));
    EXPECT_EQ(fichier.valeur().Lire(5).valeur(), Octets({3}));
    EXPECT_FALSE(FichierEnLecture::Ouvrir(dossier / "absent"));
}

TEST(Fichiers, CreerRepertoiresAvecLesParents) {
    DossierTemporaire dossier;
    ASSERT_TRUE(CreerRepertoires(dossier / "a/b/c"));
    EXPECT_TRUE(Existe(dossier / "a/b/c"));
    EXPECT_TRUE(CreerRepertoires(dossier / "a/b/c"));
}

}  // namespace
}  // namespace krp
