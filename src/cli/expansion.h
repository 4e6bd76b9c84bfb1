#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace krp::cli {

// Whether nom matches motif, where "*" stands for any characters and "?" for one; letters
// are compared without regard to case, as Windows does.
bool Correspond(std::string_view motif, std::string_view nom);

// The arguments with each "*" or "?" pattern in a file name replaced by the files it names,
// in the folder's order; a pattern that names none stays as it was, so that its file is
// reported missing.
std::vector<std::string> Developper(const std::vector<std::string>& arguments);

}  // namespace krp::cli
