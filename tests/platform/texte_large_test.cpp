#include "platform/texte_large.h"

#include <gtest/gtest.h>

namespace krp {
namespace {

struct CasLarge {
    std::string utf8;
    std::wstring utf16;
    friend void PrintTo(const CasLarge& cas, std::ostream* os) { *os << cas.utf8.size(); }
};

class TexteLarge : public testing::TestWithParam<CasLarge> {};

TEST_P(TexteLarge, AllerEtRetour) {
    EXPECT_EQ(VersUtf16(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(DepuisUtf16(GetParam().utf16), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TexteLarge,
    testing::Values(CasLarge{"", L""}, CasLarge{"C:\\Temp\\", L"C:\\Temp\\"},
                    CasLarge{"Zoé Łódź 漢",
                             L"Zo\x00E9 \x0141\x00F3"
                             L"d\x017A \x6F22"},
                    CasLarge{"\xF0\x9F\x98\x80", L"\xD83D\xDE00"},
                    // A name with an unpaired surrogate comes back as the same name.
                    CasLarge{"a\xED\xA0\x80z", L"a\xD800z"}, CasLarge{"\xED\xBF\xBF", L"\xDFFF"}));

TEST(TexteLarge, OctetsQuiNeSontPasDeLUtf8) {
    EXPECT_EQ(VersUtf16("a\xFF"
                        "b"),
              L"a\xFFFD"
              L"b");
    EXPECT_EQ(VersUtf16("\xC3"), L"\xFFFD");
    EXPECT_EQ(VersUtf16("\xC0\xAF"), L"\xFFFD\xFFFD");  // an overlong '/' is no separator
}

// Short paths go as they are; long ones in their full prefixed form, which the system takes
// literally.
TEST(CheminLarge, PrefixeSeulementLesCheminsLongs) {
    EXPECT_EQ(CheminLarge("C:\\Jeux\\Zoé\\a.krp"), L"C:\\Jeux\\Zo\u00e9\\a.krp");
    const std::string long1 = "C:\\" + std::string(300, 'x') + "\\a.krp";
    EXPECT_EQ(CheminLarge(long1), L"\\\\?\\" + VersUtf16(long1));
    const std::string avecBarres = "C:/" + std::string(300, 'x') + "/./b/../a.krp";
    EXPECT_EQ(CheminLarge(avecBarres), L"\\\\?\\" + VersUtf16(long1));
    const std::string partage = "\\\\serveur\\jeux\\" + std::string(300, 'x');
    EXPECT_EQ(CheminLarge(partage), L"\\\\?\\UNC\\serveur\\jeux\\" + std::wstring(300, L'x'));
    const std::string deja = "\\\\?\\C:\\" + std::string(300, 'x');
    EXPECT_EQ(CheminLarge(deja), VersUtf16(deja));
}

}  // namespace
}  // namespace krp
