/*
 * Checks the wording of the announcements and of the about box against whole French sentences,
 * down to the no-break space between groups of digits.
 */
#include "actions/annonces.h"

#include <gtest/gtest.h>

#include "actions/a_propos.h"

namespace krp {
namespace {

TEST(Annonces, NombresEnGroupesDeTrois) {
    // 999 and 1000 stand on either side of the first separator; 1234567 needs two, so the grouping
    // has to repeat.
    const struct {
        std::size_t nombre;
        const char* texte;
    } cas[] = {{0, "0"},
               {999, "999"},
               {1000, "1\u00A0000"},
               {5000, "5\u00A0000"},
               {123456, "123\u00A0456"},
               {1234567, "1\u00A0234\u00A0567"}};
    for (const auto& [nombre, texte] : cas) EXPECT_EQ(EnChiffres(nombre), texte) << nombre;
    EXPECT_EQ(AnnonceCopie(1), "1 mouvement copié");
    EXPECT_EQ(AnnonceCopie(65535), "65\u00A0535 mouvements copiés");
    EXPECT_EQ(AnnonceArret(598, 5000, "modifié", "modifiés"), "598 sur 5\u00A0000 modifiés");
    // The word agrees with the first number, not the total: 1 of 3 stays singular.
    EXPECT_EQ(AnnonceArret(1, 3, "modifié", "modifiés"), "1 sur 3 modifié");
}

TEST(APropos, VersionLicenceEtDossiers) {
    const auto apropos = ComposerAPropos("1.2001.0.15", "/home/Zoé Hélène Łukasz/.config/e.ini",
                                         std::string("/home/Zoé Hélène Łukasz/journal/"));
    EXPECT_EQ(apropos.titre, "Explorateur KRP, version 1.2001.0.15");
    EXPECT_NE(apropos.licence.find("GNU GPL, version 3 ou ultérieure"), std::string::npos);
    ASSERT_EQ(apropos.lignes.size(), 2u);
    EXPECT_EQ(apropos.lignes[0].second, "/home/Zoé Hélène Łukasz/.config/e.ini");
    EXPECT_EQ(apropos.lignes[1].second, "/home/Zoé Hélène Łukasz/journal/");
    // Without a journal folder the second row is still there and says so, which keeps the count of
    // rows at two.
    EXPECT_EQ(ComposerAPropos("1", "e.ini", std::nullopt).lignes[1].second, "inconnu");
}

}  // namespace
}  // namespace krp
