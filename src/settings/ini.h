#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/resultat.h"

namespace krp {

// Room for the longest path either system allows (Windows' long paths, 32767 characters, are
// the longest), and its terminator.
inline constexpr std::size_t kCapaciteTamponIni = 32768;

// A settings file larger than this is not one: it reads as unreadable and is never replaced.
inline constexpr std::size_t kTailleMaximaleIni = 1 << 20;

// The key's value, cut to kCapaciteTamponIni - 1 bytes (on Windows, where the system's profile
// functions read it, UTF-16 characters); the default when the file, the section or the key
// is missing, or the value is empty.
std::string LireIni(const std::string& fichier, const std::string& section, const std::string& cle,
                    const std::string& defaut);

// Nonzero on success, 0 on failure. The file is created if needed and replaced whole, never
// left half-written; it is read and replaced under one lock, so that two programs saving at
// once both keep each other's lines. On Windows the system's profile functions write it, in
// the ANSI code page as the earlier tool did; a value holding a line end is refused there too,
// and one with blanks or quotes at its ends is stored so that it reads back unchanged.
// The same write, its failure described; a file that would outgrow kTailleMaximaleIni, and
// so would no longer be read, is left as it is.
Statut EnregistrerIni(const std::string& fichier, const std::string& section,
                      const std::string& cle, const std::string& valeur);
[[nodiscard]] std::int32_t EcrireIni(const std::string& fichier, const std::string& section,
                                     const std::string& cle, const std::string& valeur);

}  // namespace krp
