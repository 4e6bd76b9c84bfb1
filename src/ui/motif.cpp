#include "ui/motif.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace krp {

std::size_t TrouverMotif(std::string_view texte, std::string_view motif) {
    const std::size_t m = motif.size();
    if (m < 2 || texte.size() < m) return texte.find(motif);
    std::size_t i = 0;
#if defined(__SSE2__)
    const char* const t = texte.data();
    const __m128i premier = _mm_set1_epi8(motif.front());
    const __m128i dernier = _mm_set1_epi8(motif.back());
    for (; i + m - 1 + 16 <= texte.size(); i += 16) {
        const __m128i debuts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
        const __m128i fins = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i + m - 1));
        auto places = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(debuts, premier), _mm_cmpeq_epi8(fins, dernier))));
        while (places != 0) {
            const auto k = static_cast<std::size_t>(__builtin_ctz(places));
            if (std::memcmp(t + i + k + 1, motif.data() + 1, m - 2) == 0) return i + k;
            places &= places - 1;
        }
    }
#endif
    const std::size_t reste = texte.substr(i).find(motif);
    return reste == std::string_view::npos ? reste : i + reste;
}

}  // namespace krp
