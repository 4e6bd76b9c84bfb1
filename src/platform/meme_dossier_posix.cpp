/*
 * Compares the two folder names byte for byte, so case and a trailing slash both count.
 */
#include "platform/chemins.h"

namespace krp {

bool MemeDossier(std::string_view a, std::string_view b) { return a == b; }

}  // namespace krp
