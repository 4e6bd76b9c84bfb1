#pragma once

#include <string>
#include <string_view>

namespace krp::cli {

// texte as a JSON string, quotes included; bytes that are not UTF-8 become U+FFFD, so that
// the document always parses.
std::string ChaineJson(std::string_view texte);

}  // namespace krp::cli
