#pragma once

#include <string>

namespace krp {

// The folder typed in the path box as the actions take it: on Linux "~" and "~/..." stand for
// the home folder, as in a shell (not "~user"); anything else, and everything on Windows,
// where "~" begins ordinary names, is taken as typed.
std::string DossierDuTexte(const std::string& texte, const std::string& maison);

}  // namespace krp
