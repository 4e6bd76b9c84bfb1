#pragma once

#include <array>

#include "records/enregistrement.h"

namespace krp::test {

// What the writer that the tests kill writes, in turn, and the file it starts from.
inline std::array<EnregistrementKRP, 2> EnregistrementsDeLEcrivain() {
    return {EnregistrementKRP{"Premier", "Anne", 1, std::vector<std::uint8_t>(40000, 40)},
            EnregistrementKRP{"Second", "Bob", 2, std::vector<std::uint8_t>(30000, 37)}};
}

}  // namespace krp::test
