#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace krp {

// A record holds at most this many moves: the file's count is 16 bits.
inline constexpr std::int32_t kMouvementsMaximum = 65535;

// One KRP record in memory. Texts are UTF-8.
struct EnregistrementKRP {
    std::string NomNiveau;
    std::string Auteur;
    std::int16_t Niveau = 0;
    std::vector<std::uint8_t> Mouvements;

    // The number of moves: the count written in the file, always that of Mouvements.
    std::int32_t Taille() const { return static_cast<std::int32_t>(Mouvements.size()); }

    friend bool operator==(const EnregistrementKRP&, const EnregistrementKRP&) = default;
};

}  // namespace krp
