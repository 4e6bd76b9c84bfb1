#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace krp {

// The longest file name the systems allow, in bytes (NAME_MAX).
inline constexpr std::size_t kLongueurNomMaximale = 255;
// How many temporary names one file has: more are only needed when others planted files there.
inline constexpr int kPlacesTemporaires = 16;

// The name of the temporary file that a write of the file `nom` uses in place `place`
// (0 to kPlacesTemporaires - 1): hidden, never ending with the file's own extension, and
// within kLongueurNomMaximale bytes whatever the length of `nom`. The same file always gets
// the same names, so that what a killed write left behind is found by the next one.
std::string NomTemporaire(std::string_view nom, int place);

}  // namespace krp
