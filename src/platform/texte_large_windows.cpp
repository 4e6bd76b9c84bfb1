#include "platform/texte_large.h"

namespace krp {
namespace {

// The code point at i, surrogates included, and its length; a byte that starts no sequence
// gives U+FFFD and moves one byte.
char32_t LirePoint(std::string_view texte, std::size_t& i) {
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(texte[k]); };
    const unsigned char premier = octet(i);
    std::size_t longueur = 1;
    char32_t point = premier;
    char32_t minimum = 0;
    if ((premier & 0xE0) == 0xC0) {
        longueur = 2, point = premier & 0x1F, minimum = 0x80;
    } else if ((premier & 0xF0) == 0xE0) {
        longueur = 3, point = premier & 0x0F, minimum = 0x800;
    } else if ((premier & 0xF8) == 0xF0) {
        longueur = 4, point = premier & 0x07, minimum = 0x10000;
    } else if (premier >= 0x80) {
        ++i;
        return 0xFFFD;
    }
    if (i + longueur > texte.size()) {
        ++i;
        return 0xFFFD;
    }
    for (std::size_t k = 1; k < longueur; ++k) {
        if ((octet(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        point = (point << 6) | (octet(i + k) & 0x3F);
    }
    if (point < minimum || point > 0x10FFFF) {
        ++i;
        return 0xFFFD;
    }
    i += longueur;
    return point;
}

void Ajouter(std::string& sortie, char32_t point) {
    const auto octet = [&](char32_t valeur) { sortie.push_back(static_cast<char>(valeur)); };
    if (point < 0x80) {
        octet(point);
    } else if (point < 0x800) {
        octet(0xC0 | (point >> 6));
        octet(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        octet(0xE0 | (point >> 12));
        octet(0x80 | ((point >> 6) & 0x3F));
        octet(0x80 | (point & 0x3F));
    } else {
        octet(0xF0 | (point >> 18));
        octet(0x80 | ((point >> 12) & 0x3F));
        octet(0x80 | ((point >> 6) & 0x3F));
        octet(0x80 | (point & 0x3F));
    }
}

bool EstHaut(char32_t unite) { return unite >= 0xD800 && unite <= 0xDBFF; }
bool EstBas(char32_t unite) { return unite >= 0xDC00 && unite <= 0xDFFF; }

}  // namespace

std::wstring VersUtf16(std::string_view texte) {
    std::wstring large;
    large.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size();) {
        const char32_t point = LirePoint(texte, i);
        if (point < 0x10000) {
            large.push_back(static_cast<wchar_t>(point));
        } else {
            large.push_back(static_cast<wchar_t>(0xD800 + ((point - 0x10000) >> 10)));
            large.push_back(static_cast<wchar_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
        }
    }
    return large;
}

std::string DepuisUtf16(std::wstring_view texte) {
    std::string sortie;
    sortie.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const auto unite = static_cast<char32_t>(static_cast<unsigned short>(texte[i]));
        if (EstHaut(unite) && i + 1 < texte.size()) {
            const auto suivante = static_cast<char32_t>(static_cast<unsigned short>(texte[i + 1]));
            if (EstBas(suivante)) {
                Ajouter(sortie, 0x10000 + ((unite - 0xD800) << 10) + (suivante - 0xDC00));
                ++i;
                continue;
            }
        }
        Ajouter(sortie, unite);
    }
    return sortie;
}

}  // namespace krp
