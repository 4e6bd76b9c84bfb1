#include <gtest/gtest.h>

#include "platform/programmes_occupants.h"

namespace krp {
namespace {

TEST(AvecProgrammes, LaDescriptionPuisCeuxQuiTiennentLeFichier) {
    const std::string occupe =
        "Fichier occupé par un autre programme\u00a0: C:\\Zoé Hélène "
        "Łukasz\\a.krp";
    struct Cas {
        std::vector<std::string> programmes;
        std::string suite;  // after the description
    };
    const std::vector<Cas> cas{
        {{}, ""},
        // Names the system gives empty or blank: as if none were known.
        {{"", " \r\n "}, ""},
        {{"Bloc-notes"}, " (ouvert dans «\u00a0Bloc-notes\u00a0»)"},
        {{"Zoé Hélène Łukasz\r\n"}, " (ouvert dans «\u00a0Zoé Hélène Łukasz\u00a0»)"},
        {{"Korvane", "Bloc-notes", "Korvane"},
         " (ouvert dans «\u00a0Korvane\u00a0» et «\u00a0Bloc-notes\u00a0»)"},
        {{"A", "B", "C"}, " (ouvert dans «\u00a0A\u00a0», «\u00a0B\u00a0» et «\u00a0C\u00a0»)"},
        {{"A", "B", "C", "D", "E"},
         " (ouvert dans «\u00a0A\u00a0», «\u00a0B\u00a0», «\u00a0C\u00a0», «\u00a0D\u00a0» et 1 "
         "autre programme)"},
        {{"A", "B", "C", "D", "E", "F"},
         " (ouvert dans «\u00a0A\u00a0», «\u00a0B\u00a0», «\u00a0C\u00a0», «\u00a0D\u00a0» et 2 "
         "autres programmes)"},
    };
    for (const auto& un : cas) {
        EXPECT_EQ(AvecProgrammes(occupe, un.programmes), occupe + un.suite) << un.suite;
    }
}

}  // namespace
}  // namespace krp
