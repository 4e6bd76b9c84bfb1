#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fichiers.h"
#include "support/dossier_temporaire.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::LireOctets;
using testing::ElementsAre;

std::vector<std::uint8_t> Morceau(std::size_t taille, std::uint8_t octet) {
    return std::vector<std::uint8_t>(taille, octet);
}

TEST(RemplacerFichierEnFlux, LesMorceauxDansLOrdreEtRienDeLAncien) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / test::Natif("Zoé Hélène Łukasz.csv");
    test::EcrireOctets(chemin, Morceau(100000, 9));
    std::vector<std::uint8_t> attendu;
    const Statut statut = RemplacerFichierEnFlux(chemin, [&](const EcrireMorceau& ecrire) {
        for (std::uint8_t k = 1; k <= 5; ++k) {
            const auto morceau = Morceau(1000u * k, k);
            attendu.insert(attendu.end(), morceau.begin(), morceau.end());
            if (!ecrire(morceau)) return false;
        }
        return ecrire({});  // an empty piece writes nothing
    });
    ASSERT_TRUE(statut) << statut.description();
    EXPECT_EQ(LireOctets(chemin), attendu);
    EXPECT_THAT(dossier.contenu(), ElementsAre("Zoé Hélène Łukasz.csv"));
}

TEST(RemplacerFichierEnFlux, ArreteEnCheminLaisseLeFichierCommeIlEtait) {
    DossierTemporaire dossier;
    const std::string chemin = dossier / test::Natif("Zoé Hélène Łukasz.csv");
    const auto ancien = Morceau(3000, 9);
    test::EcrireOctets(chemin, ancien);
    const Statut statut = RemplacerFichierEnFlux(chemin, [](const EcrireMorceau& ecrire) {
        return ecrire(Morceau(5000, 1)) && ecrire(Morceau(5000, 2)) && false;
    });
    EXPECT_FALSE(statut);
    EXPECT_FALSE(statut.description().empty());
    EXPECT_EQ(LireOctets(chemin), ancien);
    EXPECT_THAT(dossier.contenu(), ElementsAre("Zoé Hélène Łukasz.csv"));
}

}  // namespace
}  // namespace krp
