/*
 * Lays out two text fields of 31 bytes, two 16-bit numbers and the moves, which therefore start at
 * byte 66.
 */
#include "support/fixture_krp.h"

#include <stdexcept>

namespace krp::test {

std::vector<std::uint8_t> FixtureKRP::octets() const {
    std::vector<std::uint8_t> sortie;
    for (const std::string* champ : {&nomNiveau, &auteur}) {
        if (champ->size() > 31) throw std::invalid_argument("champ de plus de 31 octets");
        sortie.insert(sortie.end(), champ->begin(), champ->end());
        // Pads to 31: "Anne" gets 27 zeros.
        sortie.resize(sortie.size() + 31 - champ->size(), 0);
    }
    // A negative compte takes the real size.
    const auto nombre = static_cast<std::uint16_t>(compte < 0 ? mouvements.size() : compte);
    for (std::uint16_t valeur : {niveau, nombre}) {
        // Low byte first: 300 is written as 44, then 1.
        sortie.push_back(static_cast<std::uint8_t>(valeur & 0xFF));
        sortie.push_back(static_cast<std::uint8_t>(valeur >> 8));
    }
    sortie.insert(sortie.end(), mouvements.begin(), mouvements.end());
    return sortie;
}

}  // namespace krp::test
