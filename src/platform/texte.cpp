#include "platform/texte.h"

namespace krp {

// Position i must be inside texte, since the first byte is read unchecked. After an error only one
// byte is skipped, not the length announced, so a good character behind a broken one is kept: C3
// 41 gives U+FFFD, then 'A'.
char32_t LireCodePoint(std::string_view texte, std::size_t& i, bool avecSurrogats) {
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(texte[k]); };
    const unsigned char premier = octet(i);
    if (premier < 0x80) {
        ++i;
        return premier;
    }
    std::size_t longueur = 0;
    char32_t point = 0;
    char32_t minimum = 0;
    if ((premier & 0xE0) == 0xC0) {
        longueur = 2, point = premier & 0x1F, minimum = 0x80;
    } else if ((premier & 0xF0) == 0xE0) {
        longueur = 3, point = premier & 0x0F, minimum = 0x800;
    } else if ((premier & 0xF8) == 0xF0) {
        longueur = 4, point = premier & 0x07, minimum = 0x10000;
    } else {
        // A continuation byte with no lead (0x80 to 0xBF), or a byte from 0xF8 up, starts no
        // sequence.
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
    const bool surrogat = point >= 0xD800 && point <= 0xDFFF;
    // The minimum refuses a code point written longer than needed: C0 AF decodes to 0x2F, below
    // 0x80. F4 90 80 80 gives 0x110000, past the last code point.
    if (point < minimum || point > 0x10FFFF || (surrogat && !avecSurrogats)) {
        ++i;
        return 0xFFFD;
    }
    i += longueur;
    return point;
}

// The point is not checked: a surrogate comes out as three bytes, which DepuisUtf16 relies on for
// lone ones. U+00E9 gives C3 A9.
void AjouterCodePoint(std::string& sortie, char32_t point) {
    const auto ajouter = [&](char32_t valeur) { sortie.push_back(static_cast<char>(valeur)); };
    if (point < 0x80) {
        ajouter(point);
    } else if (point < 0x800) {
        ajouter(0xC0 | (point >> 6));
        ajouter(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        ajouter(0xE0 | (point >> 12));
        ajouter(0x80 | ((point >> 6) & 0x3F));
        ajouter(0x80 | (point & 0x3F));
    } else {
        ajouter(0xF0 | (point >> 18));
        ajouter(0x80 | ((point >> 12) & 0x3F));
        ajouter(0x80 | ((point >> 6) & 0x3F));
        ajouter(0x80 | (point & 0x3F));
    }
}

std::string PremiersCaracteres(std::string_view texte, std::size_t n) {
    std::size_t fin = 0;
    for (std::size_t compte = 0; compte < n && fin < texte.size(); ++compte) {
        LireCodePoint(texte, fin);
    }
    return std::string(texte.substr(0, fin));
}

std::string SansBlancsAuxBords(std::string_view texte) {
    const auto debut = texte.find_first_not_of(' ');
    // A text of spaces alone stops here, so the second search always finds a character.
    if (debut == std::string_view::npos) return {};
    const auto fin = texte.find_last_not_of(' ');
    return std::string(texte.substr(debut, fin - debut + 1));
}

std::string ChiffresGroupes(std::size_t nombre) {
    const std::string chiffres = std::to_string(nombre);
    std::string texte;
    for (std::size_t i = 0; i < chiffres.size(); ++i) {
        if (i > 0 && (chiffres.size() - i) % 3 == 0) texte += "\u00A0";
        texte += chiffres[i];
    }
    return texte;
}

}  // namespace krp
