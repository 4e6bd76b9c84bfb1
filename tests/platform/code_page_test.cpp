/*
 * Checks the conversion between UTF-8 and Windows-1252 both ways: byte by byte for loss, then
 * against known characters, then for input that the code page cannot hold.
 */
#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace krp {
namespace {

TEST(CodePage, ChaqueOctetFaitLAllerRetour) {
    for (int octet = 0; octet < 256; ++octet) {
        // Built with a length, so byte 0 is a one-character string and not an empty one.
        const std::string un(1, static_cast<char>(octet));
        EXPECT_EQ(Utf8VersCp1252(Cp1252VersUtf8(un)), un) << "octet " << octet;
    }
}

struct Correspondance {
    std::string utf8;
    std::string cp1252;
    friend void PrintTo(const Correspondance& cas, std::ostream* os) { *os << cas.utf8; }
};

class CodePageCorrespondance : public testing::TestWithParam<Correspondance> {};

TEST_P(CodePageCorrespondance, DansLesDeuxSens) {
    EXPECT_EQ(Cp1252VersUtf8(GetParam().cp1252), GetParam().utf8);
    EXPECT_EQ(Utf8VersCp1252(GetParam().utf8), GetParam().cp1252);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CodePageCorrespondance,
    testing::Values(Correspondance{"Hélène", "H\xE9l\xE8ne"}, Correspondance{"€", "\x80"},
                    Correspondance{"œŸ", "\x9C\x9F"},
                    Correspondance{"\u0081\u008D\u008F\u0090\u009D", "\x81\x8D\x8F\x90\x9D"},
                    Correspondance{"ÿ", "\xFF"}));

// One question mark stands for a whole character, not for each of its bytes: the ideogram takes
// three bytes in UTF-8 and the emoji four.
TEST(CodePage, CaractereHorsDuCodePageDevientPointDInterrogation) {
    EXPECT_EQ(Utf8VersCp1252("a漢b😀c"), "a?b?c");
    EXPECT_EQ(Utf8VersCp1252("x\xFFy"), "x?y");  // not UTF-8 at all
}

}  // namespace
}  // namespace krp
