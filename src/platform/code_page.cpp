/*
 * Converts text between Windows-1252 bytes and UTF-8, passing through Unicode code points. Reading
 * uses the table only for 0x80 to 0x9F, and writing searches that same table backwards, so both
 * directions rest on one list.
 */
#include "platform/code_page.h"

#include <algorithm>
#include <array>

#include "platform/texte.h"

namespace krp {
namespace {

// Bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char32_t, 32> kPlage80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t VersUnicode(unsigned char octet) {
    if (octet >= 0x80 && octet <= 0x9F) return kPlage80[octet - 0x80];
    return octet;
}

char VersOctet(char32_t point) {
    // Points 0x80 to 0x9F must go through the table: 0x81 is found at index 1 and gives byte 0x81,
    // while 0x80 is absent and becomes '?'.
    if (point < 0x80 || (point >= 0xA0 && point <= 0xFF)) return static_cast<char>(point);
    for (std::size_t i = 0; i < kPlage80.size(); ++i) {
        if (kPlage80[i] == point) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

std::string Cp1252VersUtf8(std::string_view octets) {
    std::string sortie;
    AjouterCp1252EnUtf8(sortie, octets);
    return sortie;
}

void AjouterCp1252EnUtf8(std::string& sortie, std::string_view octets) {
    // Plain ASCII, the usual case, is the same in both.
    if (std::all_of(octets.begin(), octets.end(),
                    [](char octet) { return static_cast<unsigned char>(octet) < 0x80; })) {
        sortie.append(octets);
        return;
    }
    // Only a lower bound, since a byte from 0x80 on needs two or three bytes in UTF-8.
    sortie.reserve(sortie.size() + octets.size());
    for (char octet : octets)
        AjouterCodePoint(sortie, VersUnicode(static_cast<unsigned char>(octet)));
}

std::string Utf8VersCp1252(std::string_view texte) {
    std::string sortie;
    sortie.reserve(texte.size());
    // The loop has no step of its own: it relies on LireCodePoint to advance i.
    for (std::size_t i = 0; i < texte.size();) sortie.push_back(VersOctet(LireCodePoint(texte, i)));
    return sortie;
}

}  // namespace krp
