#pragma once

#include <cstddef>
#include <functional>

namespace krp::test {

// Runs the body in a child process whose files may not grow past `octets` (a disk that
// fills), with SIGXFSZ ignored so that the write fails instead of killing it. Returns the
// body's result as the child's exit code, or -1 if it died.
int AvecDisquePlein(std::size_t octets, const std::function<int()>& corps);

}  // namespace krp::test
