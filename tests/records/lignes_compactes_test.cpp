#include "records/lignes_compactes.h"

#include <gtest/gtest.h>

#include "support/dossier_temporaire.h"
#include "support/fixture_krp.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::EcrireOctets;
using test::FixtureKRP;

std::tuple<std::string, std::string, std::int16_t, std::int32_t, std::string> Champs(
    const VueLigneKRP& ligne) {
    return {std::string(ligne.Auteur), std::string(ligne.NomNiveau), ligne.Niveau, ligne.Taille,
            std::string(ligne.Fichier)};
}

TEST(LignesCompactes, ChaqueLigneGardeSesTextesDUnBlocALAutre) {
    LignesCompactes lignes;
    std::vector<std::string> auteurs;
    // Enough rows to fill several blocks; texts of every length, empty ones too.
    for (int i = 0; i < 5000; ++i) {
        auteurs.push_back(
            std::string(static_cast<std::size_t>(i % 94), static_cast<char>('a' + i % 26)));
        const std::string fichier = "f" + std::to_string(i) + ".krp";
        // `fichier` ends with each turn and `auteurs` may move its strings as it grows, so the
        // checks below need rows that keep their own text.
        lignes.Ajouter(VueLigneKRP{auteurs.back(), i % 3 ? "Niveau" : "",
                                   static_cast<std::int16_t>(i - 2500), 65535 - i, fichier});
    }
    ASSERT_EQ(lignes.size(), 5000u);
    for (std::size_t i = 0; i < 5000; ++i) {
        // Signed, so that row 0 gives -2500 instead of wrapping around as std::size_t would.
        const auto rang = static_cast<int>(i);
        ASSERT_EQ(Champs(lignes[i]),
                  std::make_tuple(auteurs[i], std::string(i % 3 ? "Niveau" : ""),
                                  static_cast<std::int16_t>(rang - 2500), 65535 - rang,
                                  "f" + std::to_string(i) + ".krp"));
    }
}

TEST(LignesCompactes, UnAuteurOuUnNiveauGardeUneFois) {
    // Texts met again in a row or later, empty texts, an author that is another's level.
    const std::vector<std::pair<std::string, std::string>> paires = {
        {"Zoé Hélène Łukasz", "Niveau 1"},
        {"Zoé Hélène Łukasz", "Niveau 1"},
        {"Bob", "Niveau 1"},
        {"Zoé Hélène Łukasz", "Niveau 2"},
        {"", ""},
        {"Niveau 1", "Bob"},
        {"", "Bob"},
        {"Bob", "Niveau 1"}};
    LignesCompactes lignes;
    for (std::size_t i = 0; i < paires.size(); ++i) {
        lignes.Ajouter(VueLigneKRP{paires[i].first, paires[i].second, static_cast<std::int16_t>(i),
                                   7, "f" + std::to_string(i)});
    }
    lignes.Terminer();
    EXPECT_EQ(lignes.nombreDeNoms(), 5u);
    std::vector<std::uint32_t> auteurs, niveaux;
    for (std::size_t i = 0; i < paires.size(); ++i) {
        auteurs.push_back(lignes.auteur(i));
        niveaux.push_back(lignes.nomNiveau(i));
        EXPECT_EQ(Champs(lignes[i]),
                  std::make_tuple(paires[i].first, paires[i].second, static_cast<std::int16_t>(i),
                                  7, "f" + std::to_string(i)));
        EXPECT_EQ(std::string(lignes.nom(lignes.auteur(i))), paires[i].first);
        EXPECT_EQ(std::string(lignes.nom(lignes.nomNiveau(i))), paires[i].second);
    }
    EXPECT_EQ(auteurs, (std::vector<std::uint32_t>{0, 0, 2, 0, 4, 1, 4, 2}));
    EXPECT_EQ(niveaux, (std::vector<std::uint32_t>{1, 1, 1, 3, 4, 2, 2, 1}));
}

TEST(LignesCompactes, LesLignesDuCatalogueJusquALaPanne) {
    DossierTemporaire dossier;
    EcrireOctets(dossier / "a.krp", FixtureKRP{"Un", "  Anne ", 0xFFFF, {38}}.octets());
    EcrireOctets(dossier / "b.krp", FixtureKRP{"D\xE9j\xE0", "Bob", 2, {}}.octets());
    // Ten bytes that end the walk: a.krp and b.krp give the two rows expected below, and the
    // well-formed d.krp gives none.
    EcrireOctets(dossier / "c.krp", std::vector<std::uint8_t>(10, 1));
    EcrireOctets(dossier / "d.krp", FixtureKRP{"Quatre", "Dan", 4, {38}}.octets());

    LignesCompactes lignes;
    const ParcoursKRP parcours = ParcourirKRP(dossier.chemin(), lignes);
    const CatalogueKRP catalogue = ListerKRP(dossier.chemin());
    EXPECT_EQ(parcours.CheminKRP, catalogue.CheminKRP);
    EXPECT_EQ(parcours.echec, catalogue.echec);
    ASSERT_EQ(lignes.size(), catalogue.lignes.size());
    // Without a fixed count, two empty lists would also agree.
    ASSERT_EQ(lignes.size(), 2u);
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const LigneKRP& attendue = catalogue.lignes[i];
        EXPECT_EQ(Champs(lignes[i]), std::tie(attendue.Auteur, attendue.NomNiveau, attendue.Niveau,
                                              attendue.Taille, attendue.Fichier));
    }
    // The author stored as "  Anne " is expected without its outer spaces.
    EXPECT_EQ(AuteurPourNomVide(lignes, ""), "Anne");
    // A single space does not count as an empty name.
    EXPECT_EQ(AuteurPourNomVide(lignes, " "), std::nullopt);
    EXPECT_EQ(AuteurPourNomVide(LignesCompactes(), ""), std::nullopt);
}

}  // namespace
}  // namespace krp
