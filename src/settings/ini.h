#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace krp {

// Room for the longest path either system allows (Windows' long paths, 32767 characters, are
// the longest), and its terminator.
inline constexpr std::size_t kCapaciteTamponIni = 32768;

// The key's value, cut to kCapaciteTamponIni - 1 bytes; the default when the file, the
// section or the key is missing, or the value is empty.
std::string LireIni(const std::string& fichier, const std::string& section, const std::string& cle,
                    const std::string& defaut);

// Nonzero on success, 0 on failure. The file is created if needed and replaced whole, never
// left half-written.
[[nodiscard]] std::int32_t EcrireIni(const std::string& fichier, const std::string& section,
                                     const std::string& cle, const std::string& valeur);

}  // namespace krp
