#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace krp {

// The move codes: the virtual keys of the space bar and the four arrows.
inline constexpr std::uint8_t kTir = 32, kGauche = 37, kHaut = 38, kDroite = 39, kBas = 40;

// A move's word: as the copy writes it (each but "Tir" with its blank), and as the paste finds
// it, in lower case. The five words start with five different letters.
struct MotDeMouvement {
    std::uint8_t code;
    std::string_view copie;
    std::string_view lu;
};

inline constexpr std::array<MotDeMouvement, 5> kMotsDeMouvement = {{
    {kTir, "Tir", "tir"},
    {kGauche, "Gauche ", "gauche"},
    {kHaut, "Haut ", "haut"},
    {kDroite, "Droite ", "droite"},
    {kBas, "Bas ", "bas"},
}};

}  // namespace krp
