#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace krp {

// One KRP record in memory. Texts are UTF-8.
struct EnregistrementKRP {
    std::string NomNiveau;
    std::string Auteur;
    std::int16_t Niveau = 0;
    std::int32_t Taille = 0;  // kept equal to Mouvements.size() by every caller
    std::vector<std::uint8_t> Mouvements;

    friend bool operator==(const EnregistrementKRP&, const EnregistrementKRP&) = default;
};

}  // namespace krp
