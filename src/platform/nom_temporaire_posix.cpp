#include <sys/random.h>

#include <cerrno>
#include <random>

#include "platform/nom_temporaire.h"

namespace krp {

void TirerAuHasard(std::span<std::uint8_t> octets) {
    while (!octets.empty()) {
        const ssize_t tires = ::getrandom(octets.data(), octets.size(), 0);
        if (tires < 0) {
            if (errno == EINTR) continue;
            // A system without it: its random device, a draw at a time.
            std::random_device hasard;
            for (std::uint8_t& octet : octets) octet = static_cast<std::uint8_t>(hasard());
            return;
        }
        octets = octets.subspan(static_cast<std::size_t>(tires));
    }
}

}  // namespace krp
