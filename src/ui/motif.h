#pragma once

#include <cstddef>
#include <string_view>

namespace krp {

// Where the motif first stands in the text, or std::string_view::npos: the same answer as
// texte.find(motif), found by looking at the motif's first and last bytes sixteen places at
// a time, so that a common first letter does not stop the search at every place it is.
std::size_t TrouverMotif(std::string_view texte, std::string_view motif);

}  // namespace krp
