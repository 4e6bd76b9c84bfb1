/*
 * Checks the report that a reading of move text can fill in beside the moves it returns. The table
 * test reads a text, turns the report's byte ranges back into the text they cover and compares
 * them with plain strings; the other two tests use random texts and one long text. The moves must
 * be the same with and without a report, so the table and random tests run both forms of
 * TexteVersMouvements against each other.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "movetext/texte_mouvements.h"

namespace krp {
namespace {

using Mouvements = std::vector<std::uint8_t>;
using testing::ElementsAreArray;

// The report's stretches as the text they cover.
std::vector<std::string> Textes(std::string_view texte,
                                const std::vector<RapportLecture::Morceau>& morceaux) {
    // fin is one past the last byte, so the length is fin - debut: debut 0 and fin 6 on "Niveau
    // 12" give "Niveau". substr throws if debut lies past the text's end, so such a position fails
    // the test.
    std::vector<std::string> textes;
    for (const auto& m : morceaux) textes.emplace_back(texte.substr(m.debut, m.fin - m.debut));
    return textes;
}

struct Compte {
    std::string chiffres;
    std::uint64_t valeur;  // 65536 for any value past what a record holds
    std::uint8_t code;
    friend bool operator==(const Compte&, const Compte&) = default;
    friend void PrintTo(const Compte& c, std::ostream* os) {
        *os << testing::PrintToString(c.chiffres) << " " << c.valeur << " " << int(c.code);
    }
};

struct CasRapport {
    std::string nom;
    std::string texte;
    std::size_t nombre;  // moves read
    std::vector<std::string> sansMouvement;
    std::vector<Compte> comptes;
    std::vector<std::string> motsSansCompte;
    bool trop = false;
};
void PrintTo(const CasRapport& cas, std::ostream* os) { *os << cas.nom; }

class Rapport : public testing::TestWithParam<CasRapport> {};

TEST_P(Rapport, DitCeQueChaquePartieADonne) {
    const auto& cas = GetParam();
    RapportLecture rapport;
    // Starting from the opposite of the expected flag makes the last check fail if the reading
    // leaves the flag as it found it.
    rapport.tropDeMouvements = !cas.trop;  // a used report starts again
    const auto mouvements = TexteVersMouvements(cas.texte, rapport);
    EXPECT_EQ(mouvements, TexteVersMouvements(cas.texte));
    EXPECT_EQ(mouvements.size(), cas.nombre);
    EXPECT_THAT(Textes(cas.texte, rapport.sansMouvement), ElementsAreArray(cas.sansMouvement));
    std::vector<Compte> comptes;
    // The count's stretch is wrapped in a one-element list so that Textes can cut it out. Values
    // are capped at 65536 because the table fixes nothing about how far past the limit a count is
    // tracked.
    for (const auto& c : rapport.comptesSurPlusieursLignes) {
        comptes.push_back({Textes(cas.texte, {c.chiffres}).front(),
                           std::min<std::uint64_t>(c.valeur, 65536), c.code});
    }
    EXPECT_THAT(comptes, ElementsAreArray(cas.comptes));
    EXPECT_THAT(Textes(cas.texte, rapport.motsSansCompte), ElementsAreArray(cas.motsSansCompte));
    EXPECT_EQ(rapport.tropDeMouvements, cas.trop);
}

// A count runs on over line ends and unread words until a move word takes it: in MotMalEcrit
// "Droit" is no move word, so its 2 joins the next line's 1, and 21 shots after 3 Haut make 24
// moves. A zero count is reported together with its word, as in "0 Haut". In the last case 65535 +
// 1 moves reach 65536 and end the reading, so the "zz" after them is not reported.
INSTANTIATE_TEST_SUITE_P(
    Table, Rapport,
    testing::Values(CasRapport{"Copie", "12 Haut \r\n1 Tir\r\n", 13, {}, {}, {}},
                    CasRapport{"EnTeteAvantLaListe",
                               "Niveau 12\r\n3 Haut \r\n",
                               123,
                               {"Niveau"},
                               {{"12\r\n3", 123, kHaut}},
                               {}},
                    CasRapport{"MotMalEcrit",
                               "3 Haut\r\n2 Droit\r\n1 Tir",
                               24,
                               {"Droit"},
                               {{"2 Droit\r\n1", 21, kTir}},
                               {}},
                    CasRapport{"MotSansCompte", "Tir\r\n3 Haut ", 3, {}, {}, {"Tir"}},
                    CasRapport{"CompteNul", "0 Haut 2 Bas", 2, {}, {}, {"0 Haut"}},
                    CasRapport{"ChiffresALaFin", "1 Haut 5", 1, {"5"}, {}, {}},
                    CasRapport{"ChiffresALaFinSepares", "1 Haut 5x\r\n6", 1, {"5x\r\n6"}, {}, {}},
                    CasRapport{"RienQueDuTexte", "bonjour 12", 0, {"bonjour 12"}, {}, {}},
                    CasRapport{"BlancsEntreDeuxParties", "x 12 y", 0, {"x 12 y"}, {}, {}},
                    CasRapport{
                        "UneLigneParPartie", "ab\r\ncd\nef 1 Bas", 1, {"ab", "cd", "ef"}, {}, {}},
                    CasRapport{"TirDansUnMot", "1 sortir", 1, {"sor"}, {}, {}},
                    CasRapport{"FinsDeLigneSeules", "2 Haut\n3 Bas\r", 5, {}, {}, {}},
                    CasRapport{"HorsAscii", "1é2 Haut", 12, {"é"}, {}, {}},
                    CasRapport{"ICapitalPointe", "1 T\u0130R", 1, {}, {}, {}},
                    CasRapport{"CompteGeant",
                               std::string(40, '9') + "\r\n1 Haut",
                               65536,
                               {},
                               {{std::string(40, '9') + "\r\n1", 65536, kHaut}},
                               {},
                               true},
                    CasRapport{"TropDeMouvementsArreteLaLecture",
                               "65535 Haut \r\n1 Bas \r\nzz Tir",
                               65536,
                               {},
                               {},
                               {},
                               true}),
    [](const auto& cas) { return cas.param.nom; });

TEST(Rapport, MemesMouvementsQueLaLectureSimple) {
    const std::vector<std::string> morceaux = {
        "t",  "i",    "r", "tir", "haut", "hau", "gauche", "bas", "ba", "H",      " ",  "\r",
        "\n", "\r\n", "1", "2",   "0",    "%",   "&",      "x",   "é",  "\u0130", "\t", "droite"};
    std::mt19937 generateur(18);
    for (int essai = 0; essai < 5000; ++essai) {
        std::string texte;
        const int nombre = 1 + static_cast<int>(generateur() % 12);
        for (int i = 0; i < nombre; ++i) texte += morceaux[generateur() % morceaux.size()];
        RapportLecture rapport;
        ASSERT_EQ(TexteVersMouvements(texte, rapport), TexteVersMouvements(texte))
            << testing::PrintToString(texte);
        // avant holds the end of the previous stretch: stretches may touch, but must come in text
        // order, hold at least one byte and stay inside the text.
        std::size_t avant = 0;
        for (const auto& m : rapport.sansMouvement) {
            ASSERT_LE(avant, m.debut);
            ASSERT_LT(m.debut, m.fin);
            ASSERT_LE(m.fin, texte.size());
            avant = m.fin;
        }
    }
}

TEST(Rapport, TexteLongDecoupeParMorceaux) {
    // Far past one block: the positions still point at the right characters.
    std::string texte;
    // Odd turns give one haut and even turns one tir, split by a line end, so 3000 turns of 9
    // bytes make 3000 moves, and the 1500 even turns leave one x each. No count has digits on two
    // lines, hence the empty list at the end.
    for (int i = 0; i < 3000; ++i) texte += i % 2 ? "1 Ha\r\nut " : "1t i\r\nr x";
    RapportLecture rapport;
    EXPECT_EQ(TexteVersMouvements(texte, rapport).size(), 3000u);
    EXPECT_EQ(Textes(texte, rapport.sansMouvement), std::vector<std::string>(1500, "x"));
    EXPECT_TRUE(rapport.comptesSurPlusieursLignes.empty());
}

}  // namespace
}  // namespace krp
