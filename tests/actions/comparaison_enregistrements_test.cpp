#include "actions/comparaison_enregistrements.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/dossier_temporaire.h"
#include "support/faux_dialogues.h"
#include "support/fixture_krp.h"

namespace krp {
namespace {

using test::FauxDialogues;
using testing::ElementsAre;

EnregistrementKRP Avec(std::vector<std::uint8_t> mouvements, std::string auteur = "Zoé") {
    return {"Niv", std::move(auteur), 1, std::move(mouvements)};
}

// Expands (count, code) pairs into one byte per move: {{2, 38}, {3, 37}} becomes 38 38 37 37 37.
std::vector<std::uint8_t> Suites(std::initializer_list<std::pair<int, std::uint8_t>> suites) {
    std::vector<std::uint8_t> mouvements;
    for (const auto& [nombre, code] : suites) mouvements.insert(mouvements.end(), nombre, code);
    return mouvements;
}

TEST(Comparer, PremierEcartEtSuitesAutour) {
    // 2 up, 3 left, 1 fire, 4 down against 2 up, 3 left, 2 right.
    const auto c =
        ComparerCoteACote("a.krp", Avec(Suites({{2, 38}, {3, 37}, {1, 32}, {4, 40}}), "Zoé"),
                          "b.krp", Avec(Suites({{2, 38}, {3, 37}, {2, 39}}), "Łukasz"));
    EXPECT_EQ(c.lignes[0], (ComparaisonEnregistrements::Ligne{"Fichier", "a.krp", "b.krp"}));
    EXPECT_EQ(c.lignes[1], (ComparaisonEnregistrements::Ligne{"Auteur", "Zoé", "Łukasz"}));
    EXPECT_EQ(c.lignes[4], (ComparaisonEnregistrements::Ligne{"Mouvements", "10", "7"}));
    EXPECT_EQ(c.lignes[5], (ComparaisonEnregistrements::Ligne{"Haut", "2", "2"}));
    EXPECT_EQ(c.lignes[6], (ComparaisonEnregistrements::Ligne{"Bas", "4", "0"}));
    EXPECT_EQ(c.lignes.size(), 10u);
    EXPECT_EQ(c.debutCommun, "Début commun\u00a0: 5 mouvements.");
    EXPECT_EQ(c.ecart,
              "Premier écart au mouvement 6\u00a0: Tir dans le premier, Droite dans le second.");
    EXPECT_THAT(c.autourPremier,
                ElementsAre("   2 Haut   (mouvements 1 à 2)", "   3 Gauche   (mouvements 3 à 5)",
                            "→ 1 Tir   (mouvement 6)", "   4 Bas   (mouvements 7 à 10)"));
    EXPECT_THAT(c.autourSecond,
                ElementsAre("   2 Haut   (mouvements 1 à 2)", "   3 Gauche   (mouvements 3 à 5)",
                            "→ 2 Droite   (mouvements 6 à 7)"));
}

TEST(Comparer, IdentiquesOuLUnFinitAvant) {
    const auto memes = ComparerCoteACote("a", Avec({38, 40}), "b", Avec({38, 40}));
    EXPECT_EQ(memes.ecart, "Les deux enregistrements ont les mêmes mouvements.");
    EXPECT_TRUE(memes.autourPremier.empty());

    const auto court = ComparerCoteACote("a", Avec({38, 38, 0}), "b", Avec({38, 38}));
    EXPECT_EQ(
        court.ecart,
        "Premier écart au mouvement 3\u00a0: l'octet 0 dans le premier, la fin des mouvements "
        "dans le second.");
    EXPECT_EQ(court.autourSecond.back(), "→ fin des mouvements");
    EXPECT_EQ(court.lignes.back(),
              (ComparaisonEnregistrements::Ligne{"Autres octets", "0 (1 fois)", "aucun"}));
}

TEST(Comparer, DeuxLongsEnregistrementsDiffèrentAuDernier) {
    auto a = std::vector<std::uint8_t>(65535, 38);
    auto b = a;
    b.back() = 40;
    const auto c = ComparerCoteACote("a", Avec(a), "b", Avec(b));
    EXPECT_EQ(c.debutCommun, "Début commun\u00a0: 65\u00a0534 mouvements.");
    EXPECT_THAT(c.autourPremier, ElementsAre("→ 65535 Haut   (mouvements 1 à 65\u00a0535)"));
    EXPECT_THAT(c.autourSecond, ElementsAre("   65534 Haut   (mouvements 1 à 65\u00a0534)",
                                            "→ 1 Bas   (mouvement 65\u00a0535)"));
}

TEST(ComparerLesEnregistrements, LitLesDeuxEtNEcritRien) {
    test::DossierTemporaire dossier;
    const std::string repertoire = dossier / test::Natif("Zoé Hélène Łukasz/");
    test::CreerDossier(repertoire);
    const auto a = test::FixtureKRP{"N", "A", 1, {38}}.octets();
    test::EcrireOctets(repertoire + "a.krp", a);
    FauxDialogues dialogues;
    ComparerLesEnregistrements(repertoire + "a.krp", repertoire + "absent.krp", dialogues);
    EXPECT_TRUE(dialogues.comparaisons.empty());
    ASSERT_EQ(dialogues.messages().size(), 1u);
    // The same path on both sides is accepted and still yields a comparison.
    ComparerLesEnregistrements(repertoire + "a.krp", repertoire + "a.krp", dialogues);
    ASSERT_EQ(dialogues.comparaisons.size(), 1u);
    EXPECT_EQ(test::LireOctets(repertoire + "a.krp"), a);
    EXPECT_THAT(dossier.contenu(), ElementsAre("Zoé Hélène Łukasz"));
}

}  // namespace
}  // namespace krp
