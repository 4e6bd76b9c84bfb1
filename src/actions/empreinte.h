#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace krp {

// The journal's print of a content: FNV-1a 64. It tells a changed copy from a whole one; it
// is no defence against someone who can write the journal, who is the user.
std::uint64_t Empreinte(std::span<const std::uint8_t> octets);

// A print as the journal writes it: 16 lower-case hex digits, and back.
std::string Hex16(std::uint64_t valeur);
std::optional<std::uint64_t> DepuisHex16(std::string_view texte);

}  // namespace krp
