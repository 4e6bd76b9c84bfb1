#pragma once

#include <string>
#include <string_view>

namespace krp::cli {

// texte as a JSON string, quotes included; bytes that are not UTF-8 become U+FFFD, so that
// the document always parses.
std::string ChaineJson(std::string_view texte);

// "chemin": the path as a JSON string, then "cheminOctets": its bytes in base64, which give
// back a path that is not UTF-8.
std::string ChampsDuChemin(std::string_view chemin);

}  // namespace krp::cli
