#pragma once

#include <string>

namespace krp {

// A short French sentence naming the cause of a failed system call and the file concerned.
std::string DescriptionErreurSysteme(int numero, const std::string& chemin);

}  // namespace krp
