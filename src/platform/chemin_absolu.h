#pragma once

#include <string>

namespace krp {

// The path from the root, as the system reads it from the current folder: on POSIX the
// current folder's bytes before a relative path (a leading "./" dropped, "." the folder
// itself), nothing resolved, so that the path still names what it named; on Windows the
// system's full path. A path already absolute, or a current folder that cannot be read,
// gives the path as it is.
std::string CheminAbsolu(const std::string& chemin);

}  // namespace krp
