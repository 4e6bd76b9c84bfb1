#pragma once

#include <string>
#include <string_view>

namespace krp {

// Texts are UTF-8 in memory and UTF-16 at the Windows system calls. A file name that holds
// an unpaired surrogate (NTFS allows it) is carried as that surrogate's three-byte form, so
// that the name read from a folder opens the same file again.
std::wstring VersUtf16(std::string_view texte);
std::string DepuisUtf16(std::wstring_view texte);

// A path for the wide file calls: UTF-16, and once it nears the old MAX_PATH limit, in its
// full "\\?\" form ("\\?\UNC\" for a share), which the calls take up to 32767 characters.
std::wstring CheminLarge(std::string_view chemin);

// The system's full form of a path (GetFullPathNameW); empty when it gives none.
std::wstring CheminComplet(const std::wstring& chemin);

}  // namespace krp
