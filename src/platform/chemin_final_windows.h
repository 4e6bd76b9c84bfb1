#pragma once

#include <string>

namespace krp {

// The path of the open file or folder as the system resolves it, links followed, in its
// ordinary form ("C:\x", "\\serveur\x"); empty when the system cannot say.
std::string CheminFinal(void* poignee);

}  // namespace krp
