#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/entrees_dossier.h"
#include "platform/fichiers.h"
#ifndef _WIN32
#include "support/disque_plein.h"
#endif
#include "support/dossier_temporaire.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::LireOctets;
using testing::ElementsAre;

const std::vector<std::uint8_t> kOctets = {1, 2, 3, 0, 5};

TEST(CreerFichier, CreeEntierEtJamaisParDessus) {
    DossierTemporaire dossier(test::kNomDeJoueur);
    const std::string nouveau = dossier / "Zoé Hélène Łukasz.krp";
    const auto cree = CreerFichier(nouveau, kOctets);
    ASSERT_TRUE(cree) << cree.description();
    EXPECT_TRUE(cree.valeur());
    EXPECT_EQ(LireOctets(nouveau), kOctets);
    // A file, a folder: nothing written over them.
    const auto encore = CreerFichier(nouveau, std::vector<std::uint8_t>{9});
    ASSERT_TRUE(encore);
    EXPECT_FALSE(encore.valeur());
    EXPECT_EQ(LireOctets(nouveau), kOctets);
    test::CreerDossier(dossier / "d.krp");
    const auto dossierLa = CreerFichier(dossier / "d.krp", kOctets);
    ASSERT_TRUE(dossierLa);
    EXPECT_FALSE(dossierLa.valeur());
    // Nothing left beside them.
    EXPECT_THAT(dossier.contenu(), ElementsAre("Zoé Hélène Łukasz.krp", "d.krp"));
    // A missing folder is a failure.
    EXPECT_FALSE(CreerFichier(dossier / "absent" + test::Natif("/a.krp"), kOctets));
}

#ifndef _WIN32
TEST(CreerFichier, NiAuTraversDUnLienNiSurUnDisquePlein) {
    DossierTemporaire dossier;
    ASSERT_EQ(::symlink((dossier / "cible.krp").c_str(), (dossier / "lien.krp").c_str()), 0);
    const auto lien = CreerFichier(dossier / "lien.krp", kOctets);
    ASSERT_TRUE(lien);
    EXPECT_FALSE(lien.valeur());
    EXPECT_FALSE(Existe(dossier / "cible.krp"));
    const int code = test::AvecDisquePlein(3, [&] {
        const auto plein = CreerFichier(dossier / "plein.krp", kOctets);
        return !plein && plein.description().find("Taille de fichier maximale dépassée") !=
                             std::string::npos
                   ? 0
                   : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_THAT(dossier.contenu(), ElementsAre("lien.krp"));
}
#endif

std::vector<std::string> EnTexte(const std::vector<EntreeDossier>& entrees) {
    std::vector<std::string> lignes;
    for (const EntreeDossier& e : entrees) {
        const char* genre = e.genre == GenreEntree::Fichier      ? "fichier"
                            : e.genre == GenreEntree::Lien       ? "lien"
                            : e.genre == GenreEntree::Repertoire ? "dossier"
                                                                 : "autre";
        lignes.push_back(e.nom + " " + genre + (e.cachee ? " caché" : ""));
    }
    return lignes;
}

TEST(ListerEntrees, ToutNommeDansLOrdreDeLaRecherche) {
    DossierTemporaire dossier(test::kNomDeJoueur);
    test::EcrireOctets(dossier / "b.KRP", kOctets);
    test::EcrireOctets(dossier / "A.txt", kOctets);
    test::EcrireOctets(dossier / "Łukasz.krp", kOctets);
    test::CreerDossier(dossier / "c.krp");
#ifndef _WIN32
    test::EcrireOctets(dossier / ".cache", kOctets);
    ASSERT_EQ(::symlink("absent", (dossier / "d.krp").c_str()), 0);
    ASSERT_EQ(::mkfifo((dossier / "e").c_str(), 0600), 0);
#endif
    const auto entrees = ListerEntrees(dossier.chemin());
    ASSERT_TRUE(entrees) << entrees.description();
#ifndef _WIN32
    EXPECT_THAT(EnTexte(entrees.valeur()),
                ElementsAre(".cache fichier caché", "A.txt fichier", "b.KRP fichier",
                            "c.krp dossier", "d.krp lien", "e autre", "Łukasz.krp fichier"));
#else
    EXPECT_THAT(EnTexte(entrees.valeur()), ElementsAre("A.txt fichier", "b.KRP fichier",
                                                       "c.krp dossier", "Łukasz.krp fichier"));
#endif
    EXPECT_FALSE(ListerEntrees(dossier / "absent"));
}

}  // namespace
}  // namespace krp
