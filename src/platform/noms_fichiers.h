#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace krp {

// Whether the name ends with the extension, ASCII letters compared without regard to case.
bool FinitParExtension(std::string_view nom, std::string_view extension);

// The order of a folder's names on every system: by their ASCII upper-cased form, then by
// their bytes.
// A key whose order is that order, as far as the first 16 bytes tell: 8 bytes past the
// name's end must be readable.
void CleDeTri(const char* nom, std::size_t longueur, std::uint64_t (&cle)[2]);
// The order itself, compared eight bytes at a time: 8 bytes past each name's end must be
// readable.
bool AvantDansLaRechercheParHuit(const char* a, std::size_t longueurA, const char* b,
                                 std::size_t longueurB);

}  // namespace krp
