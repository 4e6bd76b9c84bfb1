#include "movetext/texte_mouvements.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>

#include "platform/code_page.h"

namespace krp {
namespace {

using Mouvements = std::vector<std::uint8_t>;

Mouvements Suites(std::initializer_list<std::pair<int, std::uint8_t>> suites) {
    Mouvements mouvements;
    for (const auto& [nombre, code] : suites) mouvements.insert(mouvements.end(), nombre, code);
    return mouvements;
}

struct CasCopie {
    std::string nom;
    Mouvements mouvements;
    std::string texte;
};
// Failures show the case's name only; SuiteMaximale alone would otherwise print 65535 moves.
void PrintTo(const CasCopie& cas, std::ostream* os) { *os << cas.nom; }

class Copie : public testing::TestWithParam<CasCopie> {};

TEST_P(Copie, UneLigneParSuite) {
    EXPECT_EQ(MouvementsVersTexte(GetParam().mouvements), GetParam().texte);
}

// A direction's line has a blank before its line end, a shot's has none. Byte 84 counts as a shot
// and joins the run around it, so kTir, 84, kTir is "3 Tir". Other bytes are shown as their code
// page character, except 0, which becomes U+2400 so that the text holds no NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, Copie,
    testing::Values(
        CasCopie{"UnTir", {kTir}, "1 Tir\r\n"}, CasCopie{"UnHaut", {kHaut}, "1 Haut \r\n"},
        CasCopie{"Alternes", {kHaut, kBas, kHaut}, "1 Haut \r\n1 Bas \r\n1 Haut \r\n"},
        CasCopie{"Exemple", Suites({{12, kHaut}, {1, kTir}, {3, kDroite}, {2, kBas}, {1, kGauche}}),
                 "12 Haut \r\n1 Tir\r\n3 Droite \r\n2 Bas \r\n1 Gauche \r\n"},
        CasCopie{"TirEtT", {kTir, 84, kTir}, "3 Tir\r\n"},
        CasCopie{"AutreOctet", {65, 65, 65}, "3 A\r\n"},
        CasCopie{"CodePage", {0xE9, 0x80}, "1 é\r\n1 €\r\n"},
        CasCopie{"OctetNul", {0, 0, kHaut}, "2 \u2400\r\n1 Haut \r\n"},
        CasCopie{"SuiteMaximale", Mouvements(65535, kGauche), "65535 Gauche \r\n"}),
    [](const auto& cas) { return cas.param.nom; });

// The copy as its definition says, one move at a time: slow but plain.
std::string CopieDeReference(const Mouvements& mouvements) {
    const auto groupe = [](std::uint8_t octet) { return octet == 84 ? kTir : octet; };
    const auto mot = [](std::uint8_t octet) -> std::string {
        for (const auto& m : kMotsDeMouvement) {
            if (m.code == octet) return std::string(m.copie);
        }
        if (octet == 0) return "\u2400";
        const char c = static_cast<char>(octet);
        return Cp1252VersUtf8(std::string_view(&c, 1));
    };
    std::string texte;
    for (std::size_t i = 0, j = 0; i < mouvements.size(); i = j) {
        while (j < mouvements.size() && groupe(mouvements[j]) == groupe(mouvements[i])) ++j;
        texte += std::to_string(j - i) + " " + mot(groupe(mouvements[i])) + "\r\n";
    }
    return texte;
}

// The runs are found many moves at a time: runs that end on, before and after each edge of
// those blocks, fire and T mixed across them, every byte, and lengths around each edge.
TEST(Copie, CommeLaDefinitionAuxBordsDesBlocs) {
    std::mt19937 generateur(20270103);
    std::vector<Mouvements> cas;
    for (const std::size_t taille : {1, 7, 8, 9, 63, 64, 65, 71, 72, 73, 127, 128, 129, 200})
        cas.push_back(Mouvements(taille, kHaut));
    for (const std::size_t coupe : {1, 7, 8, 9, 56, 63, 64, 65, 71, 72, 73, 128}) {
        for (const std::size_t taille : {coupe + 1, coupe + 8, coupe + 80}) {
            Mouvements m(taille, kBas);
            std::fill(m.begin() + static_cast<long>(coupe), m.end(), kGauche);
            cas.push_back(m);
            std::fill(m.begin(), m.end(), kTir);
            std::fill(m.begin() + static_cast<long>(coupe), m.end(), std::uint8_t{84});
            cas.push_back(m);
        }
    }
    for (int essai = 0; essai < 400; ++essai) {
        const std::uint8_t codes[] = {kTir, 84, kHaut, kBas, 0, 0xFF, 0x80};
        Mouvements m(1 + generateur() % 300);
        const bool tousLesOctets = essai % 4 == 0;
        for (std::size_t k = 0; k < m.size(); ++k) {
            if (tousLesOctets) {
                m[k] = static_cast<std::uint8_t>(generateur());
            } else {
                m[k] = k > 0 && generateur() % 3 != 0 ? m[k - 1] : codes[generateur() % 7];
            }
        }
        cas.push_back(m);
    }
    for (const Mouvements& mouvements : cas)
        ASSERT_EQ(MouvementsVersTexte(mouvements), CopieDeReference(mouvements))
            << mouvements.size() << " mouvements";
}

struct CasLecture {
    std::string nom;
    std::string texte;
    Mouvements mouvements;
};
void PrintTo(const CasLecture& cas, std::ostream* os) { *os << cas.nom; }

class Lecture : public testing::TestWithParam<CasLecture> {};

TEST_P(Lecture, DonneLesMouvements) {
    EXPECT_EQ(TexteVersMouvements(GetParam().texte), GetParam().mouvements);
}

// Digits add up until a move word takes them, whatever stands between: "3X2 Haut" is 32 moves. A
// word without a count gives nothing, which is why "1 gauchetir" yields only Gauche. The word tir
// is looked for first, so "1 hautir" is one shot and no Haut. A line end within a word is skipped
// only as an unbroken CR LF pair; a lone CR splits the word. In "2%1'1(3&4 " the final blank is
// dropped like other blanks and is not a shot, so the 4 is lost.
INSTANTIATE_TEST_SUITE_P(
    Table, Lecture,
    testing::Values(CasLecture{"Copie", "12 Haut \r\n1 Tir\r\n", Suites({{12, kHaut}, {1, kTir}})},
                    CasLecture{"Casse", "1 tir 1 TIR 1 tIr", Mouvements(3, kTir)},
                    CasLecture{"ICapitalPointe", "1 T\u0130R", {kTir}},
                    CasLecture{"BlancDansUnMot", "1 ha ut", {kHaut}},
                    CasLecture{"BlancDansUnCompte", "1 2 Haut ", Mouvements(12, kHaut)},
                    CasLecture{"LFSeul", "2 Haut\n3 Bas\n", Suites({{2, kHaut}, {3, kBas}})},
                    CasLecture{"CRSeul", "2 Haut\r3 Bas\r", Suites({{2, kHaut}, {3, kBas}})},
                    CasLecture{"CRDansUnMot", "2 Ha\rut", {}},
                    CasLecture{"CRBlancLFDansUnMot", "2 Ha\r \nut", {}},
                    CasLecture{"CRCRLFDansUnMot", "2 Ha\r\r\nut", {}},
                    CasLecture{"CRLFDansUnMot", "2 Ha\r\nut", Mouvements(2, kHaut)},
                    CasLecture{"SansCompte", "Haut 0 Bas", {}},
                    CasLecture{"ZerosEnTete", "007 Haut ", Mouvements(7, kHaut)},
                    CasLecture{"ChiffresALaFin", "1 Haut 5", {kHaut}},
                    CasLecture{"ChiffresSepares", "1,000 Haut ", Mouvements(1000, kHaut)},
                    CasLecture{"CompteAvantUnAutreMot", "3X2 Haut ", Mouvements(32, kHaut)},
                    CasLecture{"CaracteresDeMouvement", "2%1'1(3&4 ",
                               Suites({{2, kGauche}, {1, kDroite}, {1, kBas}, {3, kHaut}})},
                    CasLecture{"TirDansHautTir", "1 hautir", {kTir}},
                    CasLecture{"TirDansUnMot", "1 sortir", {kTir}},
                    CasLecture{"TirAvantBas", "1 tirbas", {kTir}},
                    CasLecture{"GaucheAvantTir", "1 gauchetir", {kGauche}},
                    CasLecture{"LignesQuiSAjoutent", "2 Haut \r\n3 Haut \r\n",
                               Mouvements(5, kHaut)},
                    CasLecture{"LigneDUnAutreOctet", "3 A\r\n2 Haut \r\n", Mouvements(32, kHaut)},
                    CasLecture{"OctetNulCopie", "1 \u2400\r\n2 Haut \r\n", Mouvements(12, kHaut)},
                    CasLecture{"NonAsciiEntreChiffres", "1é2 Haut", Mouvements(12, kHaut)},
                    CasLecture{"EspaceInsecable", "1\u00A0Tir", {kTir}}, CasLecture{"Vide", "", {}},
                    CasLecture{"AucunMot", "bonjour 12", {}}),
    [](const auto& cas) { return cas.param.nom; });

TEST(Lecture, AuDelaDeCeQuUnEnregistrementContientSArrete) {
    const std::string quaranteChiffres(40, '9');
    // The result stops at 65536, one more than the longest accepted list, so a caller can tell
    // that there was too much. The counts of 40 nines and of 1 followed by 30 zeros do not fit in
    // 64 bits; the latter is also a multiple of 65536, so a wrapped 16-bit count would show as
    // zero.
    for (const std::string& texte :
         {std::string("65536 Haut "), std::string("65535 Haut \r\n1 Bas \r\n"),
          quaranteChiffres + " Tir", "1" + std::string(30, '0') + " Bas 3 Haut"}) {
        const auto mouvements = TexteVersMouvements(texte);
        EXPECT_EQ(mouvements.size(), 65536u) << texte.substr(0, 50);
    }
    EXPECT_EQ(TexteVersMouvements("65535 Haut ").size(), 65535u);
    // Digits that no word takes make no moves, however large they are.
    EXPECT_EQ(TexteVersMouvements(quaranteChiffres).size(), 0u);
}

TEST(Lecture, UneLongueCopieSArreteAuDelaDeCeQuUnEnregistrementContient) {
    Mouvements mouvements(70000);
    for (std::size_t k = 0; k < mouvements.size(); ++k) mouvements[k] = k % 3 ? kHaut : kTir;
    const auto lus = TexteVersMouvements(MouvementsVersTexte(mouvements));
    ASSERT_EQ(lus.size(), 65536u);
    EXPECT_TRUE(std::equal(lus.begin(), lus.end(), mouvements.begin()));
}

TEST(CopieEtLecture, LaLectureDeLaCopieRendLesMouvements) {
    std::mt19937 generateur(20261221);
    const std::uint8_t codes[] = {kTir, kGauche, kHaut, kDroite, kBas};
    for (int essai = 0; essai < 300; ++essai) {
        const std::size_t maximum = essai % 10 == 0 ? 65535 : 200;
        const std::size_t taille = 1 + generateur() % maximum;
        const bool longuesSuites = essai % 3 == 0;
        Mouvements mouvements;
        while (mouvements.size() < taille) {
            const std::size_t suite =
                longuesSuites ? 1 + generateur() % 2000 : 1 + generateur() % 3;
            // The last run is cut to land exactly on taille, which stays at or below 65535.
            // Neighbouring runs may draw the same code; the copy then merges them and the moves
            // are unchanged.
            mouvements.insert(mouvements.end(), std::min(suite, taille - mouvements.size()),
                              codes[generateur() % 5]);
        }
        ASSERT_EQ(TexteVersMouvements(MouvementsVersTexte(mouvements)), mouvements)
            << "essai " << essai;
    }
    // The round trip is not exact for byte 84: it is copied as a shot and so comes back as kTir.
    EXPECT_EQ(TexteVersMouvements(MouvementsVersTexte(Mouvements{84, kTir})), Mouvements(2, kTir));
}

// The reading as its steps are told, one whole pass each: slow but plain.
Mouvements LectureDeReference(std::string texte) {
    std::string minuscules;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte.compare(i, 2, "\u0130") == 0) {
            minuscules += 'i';
            ++i;
        } else {
            minuscules += static_cast<char>(std::tolower(static_cast<unsigned char>(texte[i])));
        }
    }
    const auto remplacer = [](const std::string& source, const std::string& mot,
                              const std::string& par) {
        // One pass from left to right that never rescans its output: removing CR LF from CR CR LF
        // LF leaves a new CR LF in place. The word must not be empty, or i would not advance.
        std::string sortie;
        for (std::size_t i = 0; i < source.size();) {
            if (source.compare(i, mot.size(), mot) == 0) {
                sortie += par;
                i += mot.size();
            } else {
                sortie += source[i++];
            }
        }
        return sortie;
    };
    // The order of the passes is the rule being tested. Line ends go before blanks, so a CR and LF
    // parted by a blank stay and break a word. Blanks go before tir becomes a blank, or the shots
    // would be erased too. Then tir goes before the other words, turning "hautir" into "hau" and a
    // shot.
    texte = remplacer(minuscules, "\r\n", "");
    texte = remplacer(texte, " ", "");
    texte = remplacer(texte, "tir", " ");
    texte = remplacer(texte, "gauche", "%");
    texte = remplacer(texte, "haut", "&");
    texte = remplacer(texte, "droite", "'");
    texte = remplacer(texte, "bas", "(");
    Mouvements mouvements;
    // The leading zero lets stoul read a word without digits as 0 moves, and changes nothing
    // otherwise: "012" is still 12. Nothing caps the count here, while the real reading stops at
    // 65536, so compared texts must stay below that.
    std::string compte = "0";
    for (char c : texte) {
        if (c == ' ' || (c >= 37 && c <= 40)) {
            mouvements.insert(mouvements.end(), std::stoul(compte), static_cast<std::uint8_t>(c));
            compte = "0";
        } else if (c >= '0' && c <= '9') {
            compte += c;
        }
    }
    return mouvements;
}

TEST(Lecture, MemeEffetQueLesEtapesUneAUne) {
    // Pieces that make words, near-words, blanks and line ends collide.
    const std::vector<std::string> morceaux = {
        "t",   "i",  "r", "tir", "haut", "hau", "gauche", "gau", "che", "droite", "droi",
        "bas", "ba", "s", "H",   "T",    "I",   "R",      " ",   "\r",  "\n",     "\r\n",
        "1",   "2",  "0", "%",   "&",    "'",   "(",      "x",   "é",   "\u0130", "\t"};
    std::mt19937 generateur(42);
    for (int essai = 0; essai < 20000; ++essai) {
        std::string texte;
        const int nombre = 1 + static_cast<int>(generateur() % 12);
        for (int i = 0; i < nombre; ++i) texte += morceaux[generateur() % morceaux.size()];
        ASSERT_EQ(TexteVersMouvements(texte), LectureDeReference(texte))
            << testing::PrintToString(texte);
    }
}

TEST(Lecture, MemeEffetQueLesEtapesUneAUneSurDesTextesLongs) {
    // Words far from the text's end are read by whole 8-byte loads: these texts reach them.
    const std::vector<std::string> morceaux = {
        "Haut ", "Haut \r\n", "Tir\r\n", "Bas ", "Gauche ", "Droite ", "haut", "tir",
        "ir",    "i",         "I",       " ",    "\r",      "\r\n",    "\n",   "1",
        "3 ",    "x",         "\u0130",  "é",    "hau",     "t",       "gau",  "droi"};
    std::mt19937 generateur(7);
    for (int essai = 0; essai < 5000; ++essai) {
        std::string texte;
        const int nombre = 10 + static_cast<int>(generateur() % 40);
        for (int i = 0; i < nombre; ++i) texte += morceaux[generateur() % morceaux.size()];
        // Few digits, so that no count goes past what a record holds.
        if (std::count_if(texte.begin(), texte.end(), ::isdigit) > 4) continue;
        ASSERT_EQ(TexteVersMouvements(texte), LectureDeReference(texte))
            << testing::PrintToString(texte);
    }
}

TEST(Lecture, MemeEffetQueLesEtapesUneAUneSurLesLignesDeLaCopie) {
    // A line as the copy writes it is matched whole, and many of them are found by their line
    // ends at once: these are such lines and near ones, cut or changed on each of their bytes,
    // one after another.
    const std::vector<std::string> morceaux = {"1 Gauche \r\n",
                                               "2 Droite \r\n",
                                               "3 Haut \r\n",
                                               "4 Bas \r\n",
                                               "5 Tir\r\n",
                                               "1 GAUCHE \r\n",
                                               "1 gAuChE \r\n",
                                               "1 Gauche \r",
                                               "1 Gauche \n",
                                               "1 Gauche\r\n",
                                               "1 Droite \r\r",
                                               "1 Droite  \r\n",
                                               "1 Haut \rir",
                                               "1 Haut \r\nir",
                                               "1 Tir\r\r",
                                               "1 Tir \r\n",
                                               "1 Bas\r\n",
                                               "1 Haut \r\n\u0130r",
                                               "ir",
                                               "1 Gauche\r\n\n",
                                               "1 Bas \r\n.",
                                               "12 Haut \r\n",
                                               "10 Tir\r\n",
                                               "0 Bas \r\n",
                                               "123 Gauche \r\n",
                                               "7 Droite \r\n",
                                               "1 Haut \r\n",
                                               " ",
                                               "\r\n"};
    std::mt19937 generateur(20270103);
    for (int essai = 0; essai < 5000; ++essai) {
        std::string texte;
        // Short texts, and texts long enough to be read many lines at a time.
        const int nombre = 2 + static_cast<int>(generateur() % (essai % 2 ? 6 : 120));
        for (int i = 0; i < nombre; ++i) texte += morceaux[generateur() % morceaux.size()];
        ASSERT_EQ(TexteVersMouvements(texte), LectureDeReference(texte))
            << testing::PrintToString(texte);
    }
}

Mouvements LireParMorceaux(const std::vector<std::string>& morceaux) {
    LectureDeMouvements lecture;
    for (const auto& morceau : morceaux) {
        // A false from Ajouter ends the feeding, but Terminer is still called to collect the moves
        // read so far.
        if (!lecture.Ajouter(morceau)) break;
    }
    return lecture.Terminer();
}

TEST(LectureParMorceaux, CoupuresQuiComptent) {
    struct Cas {
        std::vector<std::string> morceaux;
        Mouvements attendu;
    };
    // The cuts fall where a word cannot be settled yet: after "2 hauti" and a CR, the next piece's
    // LF and r turn what looked like haut into tir, giving 2 shots. A count may be cut as well,
    // "1" then "2 T" making 12, and an empty piece changes nothing.
    for (const auto& cas : std::vector<Cas>{
             {{"2 Ha", "ut "}, Mouvements(2, kHaut)},
             {{"2 hauti\r", "\nr"}, Mouvements(2, kTir)},
             {{"2 Haut\r", "\n3 Bas "}, Suites({{2, kHaut}, {3, kBas}})},
             {{"2 Ha\r", "\nut"}, Mouvements(2, kHaut)},
             {{"2 Ha\r", " \nut"}, {}},
             {{"1", "2 T", "", "ir"}, Mouvements(12, kTir)},
             {{"3 h", std::string(100, ' '), "aut"}, Mouvements(3, kHaut)},
             {{"65535 Haut ", "1 Bas ", "9 Tir"}, Suites({{65535, kHaut}, {1, kBas}})},
         }) {
        EXPECT_EQ(LireParMorceaux(cas.morceaux), cas.attendu)
            << testing::PrintToString(cas.morceaux);
    }
}

TEST(LectureParMorceaux, MemeResultatQuEnUneFois) {
    const std::vector<std::string> morceaux = {
        "Haut ", "Haut \r\n", "Tir\r\n", "Bas ", "Gauche ", "tir",    "ir", "i",   " ", "\r",
        "\r\n",  "\n",        "1",       "3 ",   "x",       "\u0130", "é",  "hau", "t", "d"};
    std::mt19937 generateur(11);
    for (int essai = 0; essai < 3000; ++essai) {
        std::vector<std::string> pieces(1);
        std::string texte;
        const int nombre = 1 + static_cast<int>(generateur() % 120);
        for (int i = 0; i < nombre; ++i) {
            const std::string& morceau = morceaux[generateur() % morceaux.size()];
            texte += morceau;
            // The pieces joined together are always equal to texte. A cut follows about one
            // fragment in 4 on odd tries and one in 25 on even ones.
            pieces.back() += morceau;
            // Short pieces, and pieces long enough to be read in place past what was left.
            if (generateur() % (essai % 2 ? 4 : 25) == 0) pieces.emplace_back();
        }
        ASSERT_EQ(LireParMorceaux(pieces), TexteVersMouvements(texte))
            << testing::PrintToString(pieces);
    }
}

TEST(Lecture, TexteLongDecoupeParMorceaux) {
    // Long enough to be read in several pieces: words across the pieces' edges still count.
    std::string texte;
    // Each pair of turns adds 16 bytes, 24000 in all, and gives one shot and one Haut.
    for (int i = 0; i < 3000; ++i) texte += i % 2 ? "1 Ha\r\nut " : "1t i\r\nr";
    const auto mouvements = TexteVersMouvements(texte);
    EXPECT_EQ(mouvements, LectureDeReference(texte));
    EXPECT_EQ(mouvements.size(), 3000u);
}

}  // namespace
}  // namespace krp
