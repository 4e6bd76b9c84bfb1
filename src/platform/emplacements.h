#pragma once

#include <optional>
#include <string>

namespace krp {

// The running program's full path, as the system gives it; empty when it cannot tell.
std::string CheminExecutable();

// An environment variable's value, UTF-8; none when it is unset.
std::optional<std::string> VariableEnvironnement(const char* nom);

}  // namespace krp
