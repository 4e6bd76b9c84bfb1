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
    const auto ecrit = EcrireKRP(chemin, enregistrement, lu.valeur().identite);
    EXPECT_TRUE(ecrit) << ecrit.description();
    EXPECT_EQ(LireKRP(chemin).valeur().enregistrement.Auteur, "Hélène");

    EXPECT_THAT(ChercherFichiers(dossier, ".krp").valeur(), ElementsAre("record.krp"));
    EXPECT_EQ(TailleFichier(chemin), 66u + 2u);
    EXPECT_TRUE(SupprimerFichier(chemin));
    EXPECT_FALSE(Existe(chemin));
}

#ifndef _WIN32
// A record whose path fits the system's limit, but its temporary file's does not: the message
// names the path that is too long, and the record is as it was.
TEST(CheminsLongs, LeMessageNommeLeCheminTropLong) {
    test::DossierTemporaire racine(std::string(" ") + kNomDeJoueur);
    std::string dossier = racine.chemin();
    const std::string nom = "record.krp";
    while (dossier.size() + 200 + nom.size() < 4081) dossier += std::string(199, 'n') + "/";
    dossier += std::string(4081 - dossier.size() - nom.size() - 1, 'd') + "/";
    ASSERT_TRUE(CreerRepertoires(dossier));
    const std::string chemin = dossier + nom;
    ASSERT_EQ(chemin.size(), 4081u);
    const auto avant = test::FixtureKRP{"Niveau", "Zo\xE9", 3, {32, 37}}.octets();
    test::EcrireOctets(chemin, avant);
    const auto ecrit = RemplacerFichier(chemin, std::vector<std::uint8_t>{1}, true);
    ASSERT_FALSE(ecrit);
    EXPECT_THAT(
        ecrit.description(),
        testing::StartsWith("Nom de fichier trop long\u00a0: " + dossier + "." + nom + "~"));
    EXPECT_EQ(test::LireOctets(chemin), avant);
}
#endif

}  // namespace
}  // namespace krp
