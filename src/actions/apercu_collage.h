#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/boites_analyse.h"

namespace krp {

struct AnalyseCollage {
    std::vector<std::uint8_t> mouvements;  // what the paste writes, read once
    ApercuCollage apercu;
};

// What pasting texte over a record that holds `avant` moves would do, told before anything
// is written.
AnalyseCollage AnalyserCollage(std::size_t avant, std::string_view texte);

}  // namespace krp
