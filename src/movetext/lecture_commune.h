#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/texte.h"
#include "records/enregistrement.h"

// What the two readings of a move list share: where they stop, how far a word looks ahead,
// and how a character is normalised before words are matched.

namespace krp::mouvements {

// Past what a record holds, the reading stops.
inline constexpr std::uint64_t kMaximum = kMouvementsMaximum;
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

// The next character as words are matched, from i, which moves past it; nothing for a blank
// or a CR LF pair, which a word may straddle.
inline std::optional<char> CaractereNormalise(std::string_view texte, std::size_t& i) {
    const auto octet = static_cast<unsigned char>(texte[i]);
    if (octet >= 0x80) {
        // Only one character outside ASCII lower-cases to a letter of the words.
        return LireCodePoint(texte, i) == 0x0130 ? 'i' : kAutre;
    }
    ++i;
    if (octet == ' ') return std::nullopt;
    if (octet == '\r' && i < texte.size() && texte[i] == '\n') {
        ++i;
        return std::nullopt;
    }
    return kMinuscules[octet];
}

}  // namespace krp::mouvements
