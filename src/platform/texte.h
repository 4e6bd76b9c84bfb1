#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace krp {

// UTF-8 helpers: a "character" is one code point.

// The next code point of texte from position i, which moves past it. An invalid sequence
// gives U+FFFD and moves one byte. With avecSurrogats, an encoded surrogate (as WTF-8 carries
// the lone ones of a Windows name) is read as itself.
char32_t LireCodePoint(std::string_view texte, std::size_t& i, bool avecSurrogats = false);
void AjouterCodePoint(std::string& sortie, char32_t point);

// The first n characters of texte (all of it when shorter).
std::string PremiersCaracteres(std::string_view texte, std::size_t n);

// texte without the space characters (U+0020 only) at its start and end.
std::string SansBlancsAuxBords(std::string_view texte);

// 5000 as "5 000": the digits grouped by three, a no-break space between the groups.
std::string ChiffresGroupes(std::size_t nombre);

}  // namespace krp
