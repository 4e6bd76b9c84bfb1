#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// What the two readings of a move list share: where they stop, how far a word looks ahead,
// and how a character is normalised before words are matched.

namespace krp::mouvements {

// Past what a record holds, the reading stops.
inline constexpr std::uint64_t kMaximum = 65535;
// "haut" followed by "ir".
inline constexpr std::size_t kRegard = 6;

// Any character the parse ignores; it still splits words.
inline constexpr char kAutre = '\x7F';

// Lower case for the ASCII bytes; DEL stands for every character the parse ignores.
inline constexpr std::array<char, 128> kMinuscules = [] {
    std::array<char, 128> table{};
    for (int c = 0; c < 128; ++c) table[c] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    table[0x7F] = kAutre;
    return table;
}();

}  // namespace krp::mouvements
