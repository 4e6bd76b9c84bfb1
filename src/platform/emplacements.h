#pragma once

#include <optional>
#include <string>
#include <vector>

namespace krp {

// The running program's full path, as the system gives it; empty when it cannot tell.
std::string CheminExecutable();

// The program's arguments, UTF-8 (on Windows read from its wide command line: the ANSI argv
// loses what the code page cannot hold), without the program's own name.
std::vector<std::string> ArgumentsDuProgramme(int argc, char** argv);

// An environment variable's value, UTF-8; none when it is unset.
std::optional<std::string> VariableEnvironnement(const char* nom);

}  // namespace krp
