/*
 * Takes one record through its whole life at a path of over 300 characters: create the folders,
 * write, read, change, list, measure and delete. The steps share that one path, and each relies on
 * the ones before.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/chemins.h"
#include "platform/fichiers.h"
#include "platform/recherche.h"
#include "records/acces_krp.h"
#include "support/dossier_temporaire.h"
#include "support/fixture_krp.h"

namespace krp {
namespace {

using test::kNomDeJoueur;
using testing::ElementsAre;

// A record more than 300 characters down, in folders named as players name theirs: read,
// written, listed, measured and removed like any other.
TEST(CheminsLongs, EnregistrementAPlusDe300Caracteres) {
    test::DossierTemporaire racine(std::string(" ") + kNomDeJoueur);
    std::string dossier = racine.chemin();
    // Each folder's name carries the length reached so far, so no two are alike, and each stays
    // short while the whole path grows.
    while (dossier.size() < 300) {
        dossier += std::string("Niveaux de ") + kNomDeJoueur + " " +
                   std::to_string(dossier.size()) + kSeparateur;
    }
    ASSERT_TRUE(CreerRepertoires(dossier)) << dossier;
    const std::string chemin = dossier + "record.krp";
    ASSERT_GT(chemin.size(), 300u);
    ASSERT_TRUE(RemplacerFichier(chemin, test::FixtureKRP{"Niveau", "Zo\xE9", 3, {32, 37}}.octets(),
                                 false));

    auto lu = LireKRP(chemin);
    ASSERT_TRUE(lu) << lu.description();
    EXPECT_EQ(lu.valeur().enregistrement.Auteur, "Zoé");
    EnregistrementKRP enregistrement = lu.valeur().enregistrement;
    enregistrement.Auteur = "Hélène";
    // The identity from the read ties the write to the file that was read.
    const auto ecrit = EcrireKRP(chemin, enregistrement, lu.valeur().identite);
    EXPECT_TRUE(ecrit) << ecrit.description();
    EXPECT_EQ(LireKRP(chemin).valeur().enregistrement.Auteur, "Hélène");

    EXPECT_THAT(ChercherFichiers(dossier, ".krp").valeur(), ElementsAre("record.krp"));
    // The author field has a fixed width, so a longer name leaves the size at header plus two
    // moves.
    EXPECT_EQ(TailleFichier(chemin), 66u + 2u);
    EXPECT_TRUE(SupprimerFichier(chemin));
    EXPECT_FALSE(Existe(chemin));
}

}  // namespace
}  // namespace krp
