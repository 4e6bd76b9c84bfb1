/*
 * Orders and matches file names with ASCII letters folded to upper case and other bytes left
 * alone. For ordering, a name is taken in blocks of eight bytes, each loaded as one integer and
 * folded at once. CleDeTri packs the first two blocks into integers that compare as the names do;
 * names with equal keys still need AvantDansLaRechercheParHuit, which also settles case and
 * length.
 */
#include "platform/noms_fichiers.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace krp {
namespace {

unsigned char Majuscule(char c) {
    const auto octet = static_cast<unsigned char>(c);
    return (octet >= 'a' && octet <= 'z') ? static_cast<unsigned char>(octet - 'a' + 'A') : octet;
}

constexpr std::uint64_t kSeptBits = 0x7F7F7F7F7F7F7F7F, kHauts = 0x8080808080808080;

// Works on eight bytes at once. Bit 7 of each sum tells whether the byte reaches 'a' or passes
// 'z'; the largest sum, 0x7F + 0x1F = 0x9E, never carries into the next byte. `~x` leaves out
// bytes from 0x80 up, and 0x80 >> 2 is 0x20, the gap between the cases: 0x61 becomes 0x41.
std::uint64_t Majuscules(std::uint64_t x) {
    const std::uint64_t septBits = x & kSeptBits;
    const std::uint64_t auMoinsA = septBits + 0x1F1F1F1F1F1F1F1F;   // 'a' + 0x1F = 0x80
    const std::uint64_t auDelaDeZ = septBits + 0x0505050505050505;  // 'z' + 1 + 5 = 0x80
    const std::uint64_t minuscules = auMoinsA & ~auDelaDeZ & ~x & kHauts;
    return x - (minuscules >> 2);
}

std::uint64_t Charger(const char* octets) {
    std::uint64_t valeur;
    std::memcpy(&valeur, octets, sizeof valeur);
    return valeur;
}

// The bytes in the other order; compilers make one instruction of it.
std::uint64_t Inverser(std::uint64_t x) {
    std::uint64_t inverse = 0;
    for (int i = 0; i < 8; ++i) inverse = (inverse << 8) | ((x >> (8 * i)) & 0xFF);
    return inverse;
}

}  // namespace

void CleDeTri(const char* nom, std::size_t longueur, std::uint64_t (&cle)[2]) {
    for (std::size_t k = 0; k < 2; ++k) {
        const std::size_t reste = longueur > 8 * k ? longueur - 8 * k : 0;
        // A shift by 64 would be undefined, so a full block has its own branch. With 3 bytes left
        // the mask is 0xFFFFFF, the name's last three bytes in a little-endian load.
        const std::uint64_t garde =
            reste >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * reste)) - 1;
        // Big-endian, so that the first byte weighs most; nothing past the end counts.
        cle[k] = Inverser(Majuscules(reste > 0 ? Charger(nom + 8 * k) : 0) & garde);
    }
}

bool AvantDansLaRechercheParHuit(const char* a, std::size_t longueurA, const char* b,
                                 std::size_t longueurB) {
    static_assert(std::endian::native == std::endian::little);
    const std::size_t commun = std::min(longueurA, longueurB);
    for (std::size_t k = 0; k < commun; k += 8) {
        const std::uint64_t x = Majuscules(Charger(a + k)), y = Majuscules(Charger(b + k));
        if (x == y) continue;
        // In a little-endian load the lowest differing bit lies in the first differing byte.
        // Rounding down to a multiple of 8 gives that byte's shift: bit 19 gives 16, the third
        // byte.
        const auto decalage = static_cast<unsigned>(std::countr_zero(x ^ y)) & ~7u;
        if (k + decalage / 8 >= commun) break;  // they differ only past the shorter name
        return ((x >> decalage) & 0xFF) < ((y >> decalage) & 0xFF);
    }
    // The folded forms agree over the common length, so the shorter name goes first. At equal
    // lengths the raw bytes decide, which puts "A" before "a".
    if (longueurA != longueurB) return longueurA < longueurB;
    return std::memcmp(a, b, longueurA) < 0;
}

bool FinitParExtension(std::string_view nom, std::string_view extension) {
    if (nom.size() < extension.size()) return false;
    const std::string_view fin = nom.substr(nom.size() - extension.size());
    return std::equal(fin.begin(), fin.end(), extension.begin(),
                      [](char a, char b) { return Majuscule(a) == Majuscule(b); });
}

}  // namespace krp
