#include "actions/details_enregistrement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "records/acces_krp.h"
#include "support/dossier_temporaire.h"
#include "support/faux_dialogues.h"
#include "support/fixture_krp.h"

namespace krp {
namespace {

using test::DossierTemporaire;
using test::EcrireOctets;
using test::FauxDialogues;
using test::FixtureKRP;
using Lignes = std::vector<std::pair<std::string, std::string>>;

// Gives up the order of the rows so that a case can look one up by name. Row names act as keys: if
// two rows had the same name, only the first would be kept.
std::map<std::string, std::string> ParNom(const DetailsEnregistrement& details) {
    return {details.lignes.begin(), details.lignes.end()};
}

TEST(Details, DUnEnregistrementOrdinaire) {
    DossierTemporaire dossier;
    EcrireOctets(
        dossier / "r.krp",
        FixtureKRP{"Niv\xE9", " Zo\xE9 ", 0xFFFF, {38, 38, 32, 40, 39, 37, 37, 38}}.octets());
    const auto details = DetaillerEnregistrement(dossier / "r.krp");
    ASSERT_TRUE(details) << details.description();
    // The whole list is compared, so the order of the rows counts too. The size is 66 bytes
    // besides the moves, plus 8. The level 0xFFFF is read as a signed 16-bit number, hence -1. The
    // blanks around the author stay inside the quotes. The six runs are 38 38, 32, 40, 39, 37 37
    // and 38.
    EXPECT_EQ(details.valeur().lignes, (Lignes{{"Fichier", "r.krp"},
                                               {"Taille du fichier", "74 octets"},
                                               {"Nom du niveau", "«Nivé»"},
                                               {"Auteur", "« Zoé »"},
                                               {"Niveau", "-1"},
                                               {"Mouvements", "8"},
                                               {"Haut", "3"},
                                               {"Bas", "1"},
                                               {"Gauche", "2"},
                                               {"Droite", "1"},
                                               {"Tir", "1"},
                                               {"Suites", "6"},
                                               {"Octets qui ne sont pas des mouvements", "aucun"},
                                               {"Après le dernier mouvement", "0 octet"}}));
}

struct CasDetails {
    std::string nom;
    std::vector<std::uint8_t> fichier;
    std::map<std::string, std::string> attendu;  // the lines that matter here
};
// GoogleTest finds this overload by its argument type and prints the case name instead of dumping
// the file's bytes.
void PrintTo(const CasDetails& cas, std::ostream* os) { *os << cas.nom; }

class DetailsCurieux : public testing::TestWithParam<CasDetails> {};

TEST_P(DetailsCurieux, SontDits) {
    DossierTemporaire dossier;
    EcrireOctets(dossier / "r.krp", GetParam().fichier);
    const auto details = DetaillerEnregistrement(dossier / "r.krp");
    ASSERT_TRUE(details) << details.description();
    const auto lignes = ParNom(details.valeur());
    for (const auto& [quoi, valeur] : GetParam().attendu) {
        // Stops here when a row is missing, because at() below would throw.
        ASSERT_TRUE(lignes.contains(quoi)) << quoi;
        EXPECT_EQ(lignes.at(quoi), valeur) << quoi;
    }
}

std::vector<std::uint8_t> Suivi(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DetailsCurieux,
    testing::Values(
        CasDetails{
            "TexteApresLeNul",
            FixtureKRP{std::string("abc\0xyz", 7), std::string("\0\0q", 3), 1, {38}}.octets(),
            {{"Nom du niveau", "«abc» (3 octets ignorés après l'octet nul)"},
             {"Auteur", "«» (1 octet ignoré après l'octet nul)"}}},
        CasDetails{"ChampsPleins",
                   FixtureKRP{std::string(31, 'x'), std::string(31, 'y'), 1, {38}}.octets(),
                   {{"Nom du niveau", "«" + std::string(31, 'x') +
                                          "» (champ plein, sans octet nul\u00a0: lu en entier)"}}},
        CasDetails{
            "OctetsQuiNeSontPasDesMouvements",
            FixtureKRP{"N", "A", 1, {0, 0, 84, 38, 200, 84, 32}}.octets(),
            {{"Mouvements", "7"},
             {"Tir", "1"},
             {"Suites", "5"},  // 84 and fire make one run when copied
             {"Octets qui ne sont pas des mouvements", "0 (2 fois), 84 (2 fois), 200 (1 fois)"}}},
        CasDetails{
            "OctetsApresLesMouvements",
            Suivi(FixtureKRP{"N", "A", 1, {38}}.octets(), std::vector<std::uint8_t>(20, 0xAB)),
            {{"Taille du fichier", "87 octets"},
             {"Après le dernier mouvement",
              "20 octets\u00a0: AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB …"}}},
        CasDetails{"SansMouvement",
                   FixtureKRP{"N", "A", 1, {}}.octets(),
                   {{"Mouvements", "0"}, {"Suites", "0"}, {"Taille du fichier", "66 octets"}}}),
    [](const auto& cas) { return cas.param.nom; });

TEST(Details, CopiesSurDemande) {
    DossierTemporaire dossier;
    EcrireOctets(dossier / "r.krp", FixtureKRP{"N", "A", 2, {38}}.octets());
    FauxDialogues dialogues;
    dialogues.reponsesDetails = {false, true};
    MontrerDetailsEnregistrement(dossier / "r.krp", dialogues);
    EXPECT_EQ(dialogues.nombre(test::Appel::Genre::EcrirePressePapier), 0u);
    MontrerDetailsEnregistrement(dossier / "r.krp", dialogues);
    ASSERT_EQ(dialogues.details.size(), 2u);
    EXPECT_EQ(dialogues.pressePapier, TexteDesDetails(dialogues.details[1]));
    EXPECT_THAT(
        dialogues.pressePapier,
        testing::StartsWith("Fichier\u00a0: r.krp\r\nTaille du fichier\u00a0: 67 octets\r\n"));
    EXPECT_THAT(dialogues.pressePapier,
                testing::EndsWith("Après le dernier mouvement\u00a0: 0 octet\r\n"));
}

TEST(Details, DUnFichierIllisible) {
    DossierTemporaire dossier;
    EcrireOctets(dossier / "court.krp", std::vector<std::uint8_t>(10, 1));
    FauxDialogues dialogues;
    MontrerDetailsEnregistrement(dossier / "court.krp", dialogues);
    MontrerDetailsEnregistrement(dossier / "absent.krp", dialogues);
    // Ten bytes are fewer than the 66 a file without moves takes. Both failures must show the
    // reader's own description unchanged after the prefix.
    EXPECT_THAT(dialogues.messages(),
                testing::ElementsAre("Erreur: " + LireKRP(dossier / "court.krp").description(),
                                     "Erreur: " + LireKRP(dossier / "absent.krp").description()));
    EXPECT_TRUE(dialogues.details.empty());
}

}  // namespace
}  // namespace krp
