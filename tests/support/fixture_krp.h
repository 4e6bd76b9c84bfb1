#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace krp::test {

// The bytes of a KRP file, built field by field. Text fields are given as raw bytes of at
// most 31; the rest of the field is NUL. The move count is given apart so that a test can
// make it lie.
struct FixtureKRP {
    std::string nomNiveau;
    std::string auteur;
    std::uint16_t niveau = 1;
    std::vector<std::uint8_t> mouvements;
    int compte = -1;  // the move count written; -1 for mouvements.size()

    std::vector<std::uint8_t> octets() const;
};

}  // namespace krp::test
