#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/resultat.h"

namespace krp {

// The names of the regular files of a folder whose name ends with the extension, matched
// without regard to case. Folders and hidden files are never returned. A folder that does
// not exist gives no name and no failure. Names are kept as the system gives them, in a
// stable order: case-folded first, then bytes.
Resultat<std::vector<std::string>> ChercherFichiers(const std::string& repertoire,
                                                    std::string_view extension);

}  // namespace krp
