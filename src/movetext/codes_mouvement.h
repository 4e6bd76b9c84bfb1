#pragma once

#include <cstdint>

namespace krp {

// The move codes: the virtual keys of the space bar and the four arrows.
inline constexpr std::uint8_t kTir = 32, kGauche = 37, kHaut = 38, kDroite = 39, kBas = 40;

}  // namespace krp
