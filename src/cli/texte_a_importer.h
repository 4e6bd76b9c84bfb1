#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resultat.h"

namespace krp::cli {

// The moves of the text in the file source ("-": standard input), read in pieces as the
// window reads the clipboard: memory stays bounded however long the text. An empty text, one
// with a NUL byte (not a text), or one that cannot be read is a failure.
Resultat<std::vector<std::uint8_t>> MouvementsDuTexte(const std::string& source);

// How much of texte ends between two UTF-8 characters; the rest waits for the next piece.
std::size_t FinDeCaracteres(std::string_view texte);

}  // namespace krp::cli
