#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "movetext/codes_mouvement.h"

namespace krp {

// One line per run of equal moves: "12 Haut \r\n", "1 Tir\r\n". A fire move and a byte 84
// make one run. Any other byte is written as its Windows-1252 character, but 0 as U+2400,
// so that the text is not cut short.
std::string MouvementsVersTexte(std::span<const std::uint8_t> mouvements);

// The moves that a move-list text stands for, read forgivingly: case, blanks, CR LF pairs
// and stray characters do not matter. A text that asks for more than a record can hold
// gives 65536 moves, where the reading stops, so memory stays bounded.
std::vector<std::uint8_t> TexteVersMouvements(std::string_view texte);

}  // namespace krp
