#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <string_view>

#include "movetext/codes_mouvement.h"
#include "movetext/texte_mouvements.h"
#include "platform/code_page.h"

namespace krp {
namespace {

constexpr std::uint8_t kT = 84;  // copied as fire, like the space bar

// Each byte's line after its count: its word and CR LF, padded so that it is always stored
// as 16 bytes, and how many of them count.
struct FinsDeLigne {
    std::array<std::array<char, 16>, 256> octets{};
    std::array<std::uint8_t, 256> longueurs{};
};

FinsDeLigne FaireFinsDeLigne() {
    FinsDeLigne fins;
    const auto poser = [&fins](std::size_t octet, std::string_view mot) {
        fins.octets[octet] = {};
        std::memcpy(fins.octets[octet].data(), mot.data(), mot.size());
        std::memcpy(fins.octets[octet].data() + mot.size(), "\r\n", 2);
        fins.longueurs[octet] = static_cast<std::uint8_t>(mot.size() + 2);
    };
    for (int octet = 0; octet < 256; ++octet) {
        const char caractere = static_cast<char>(octet);
        poser(static_cast<std::size_t>(octet), Cp1252VersUtf8(std::string_view(&caractere, 1)));
    }
    for (const auto& mot : kMotsDeMouvement) poser(mot.code, mot.copie);
    poser(kT, kMotsDeMouvement[0].copie);
    poser(0, "\u2400");
    return fins;
}

constexpr std::uint64_t kUns = 0x0101010101010101, kHauts = 0x8080808080808080;

// Eight moves, the first in the low byte on every system.
std::uint64_t Huit(const std::uint8_t* p) {
    std::uint64_t huit;
    std::memcpy(&huit, p, sizeof huit);
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t inverse = 0;
        for (int k = 0; k < 8; ++k) inverse = (inverse << 8) | ((huit >> (8 * k)) & 0xFF);
        huit = inverse;
    }
    return huit;
}

// The high bit of every byte of x that is not zero.
std::uint64_t OctetsNonNuls(std::uint64_t x) { return (((x & ~kHauts) + ~kHauts) | x) & kHauts; }

// The eight moves with T turned into fire: equal bytes are then one run.
std::uint64_t Groupes(std::uint64_t huit) {
    const std::uint64_t t = ~OctetsNonNuls(huit ^ (kT * kUns)) & kHauts;
    return huit ^ ((t >> 7) * (kT ^ kTir));
}

std::uint8_t Groupe(std::uint8_t octet) { return octet == kT ? kTir : octet; }

// Bit k set where the move k of the 64 at p ends its run; p[64] is read.
std::uint64_t FinsDeSuites64(const std::uint8_t* p) {
    std::uint64_t fins = 0;
    std::uint64_t groupes = Groupes(Huit(p));
    for (int k = 0; k < 8; ++k) {
        const std::uint64_t suivants = Groupes(Huit(p + 8 * k + 8));
        const std::uint64_t decales = (groupes >> 8) | (suivants << 56);
        // The high bit of each byte that differs from the next, gathered into 8 bits.
        const std::uint64_t differents = OctetsNonNuls(groupes ^ decales) >> 7;
        fins |= ((differents * 0x0102040810204080) >> 56) << (8 * k);
        groupes = suivants;
    }
    return fins;
}

// The same one move at a time for the n moves at p (at most 64), up to fin: the last move
// ends its run.
std::uint64_t FinsDeSuitesUneAUne(const std::uint8_t* p, std::size_t n, const std::uint8_t* fin) {
    std::uint64_t fins = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (p + k + 1 == fin || Groupe(p[k]) != Groupe(p[k + 1])) fins |= std::uint64_t{1} << k;
    }
    return fins;
}

// A run's count, its blank, its word and CR LF: never more than 11 bytes a move, and each
// line's end is stored as 16 bytes.
constexpr std::size_t kOctetsParMouvement = 11;
constexpr std::size_t kMarge = 16;

}  // namespace

std::string MouvementsVersTexte(std::span<const std::uint8_t> mouvements) {
    static const FinsDeLigne kFins = FaireFinsDeLigne();
    std::string texte(mouvements.size() * kOctetsParMouvement + kMarge, '\0');
    char* sortie = texte.data();
    const std::uint8_t* const debut = mouvements.data();
    const std::size_t nombre = mouvements.size();
    const std::uint8_t* suite = debut;  // where the run being counted starts
    // The ends of runs are found 64 moves at a time, without a branch a move; then each run
    // is written without a branch but the count's, whose length nearly never changes.
    const auto ecrire = [&](const std::uint8_t* bloc, std::uint64_t fins) {
        while (fins != 0) {
            const std::uint8_t* const finSuite = bloc + std::countr_zero(fins) + 1;
            fins &= fins - 1;
            const auto longueur = static_cast<std::size_t>(finSuite - suite);
            if (longueur < 10) {
                sortie[0] = static_cast<char>('0' + longueur);
                sortie[1] = ' ';
                sortie += 2;
            } else {
                sortie = std::to_chars(sortie, sortie + 20, longueur).ptr;
                *sortie++ = ' ';
            }
            std::memcpy(sortie, kFins.octets[*suite].data(), 16);
            sortie += kFins.longueurs[*suite];
            suite = finSuite;
        }
    };
    std::size_t i = 0;
    for (; i + 72 <= nombre; i += 64) ecrire(debut + i, FinsDeSuites64(debut + i));
    for (; i < nombre; i += 64) {
        const std::size_t n = std::min<std::size_t>(64, nombre - i);
        ecrire(debut + i, FinsDeSuitesUneAUne(debut + i, n, debut + nombre));
    }
    texte.resize(static_cast<std::size_t>(sortie - texte.data()));
    return texte;
}

}  // namespace krp
