#include <random>

#include "platform/nom_temporaire.h"

namespace krp {

void TirerAuHasard(std::span<std::uint8_t> octets) {
    std::random_device hasard;
    // Four bytes a draw.
    for (std::size_t k = 0; k < octets.size(); k += 4) {
        const unsigned int tire = hasard();
        for (std::size_t j = 0; j < 4 && k + j < octets.size(); ++j) {
            octets[k + j] = static_cast<std::uint8_t>(tire >> (8 * j));
        }
    }
}

}  // namespace krp
