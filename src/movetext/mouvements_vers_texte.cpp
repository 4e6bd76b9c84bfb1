#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "movetext/codes_mouvement.h"
#include "movetext/texte_mouvements.h"
#include "platform/code_page.h"

namespace krp {
namespace {

constexpr std::uint8_t kT = 84;  // copied as fire, like the space bar

// A run's line, stored as 16 bytes, and how many of them count: whole for the runs of fewer
// than kLignesEntieres moves, nearly all of them; after its count for the others.
constexpr std::size_t kLignesEntieres = 16;
struct Lignes {
    std::array<std::array<char, 16>, 256 * kLignesEntieres> entieres{};
    std::array<std::uint8_t, 256 * kLignesEntieres> longueursEntieres{};
    std::array<std::array<char, 16>, 256> fins{};  // the word and CR LF
    std::array<std::uint8_t, 256> longueursFins{};
};

Lignes FaireLignes() {
    Lignes lignes;
    std::array<std::string, 256> mots;
    for (int octet = 0; octet < 256; ++octet) {
        const char caractere = static_cast<char>(octet);
        mots[static_cast<std::size_t>(octet)] = Cp1252VersUtf8(std::string_view(&caractere, 1));
    }
    for (const auto& mot : kMotsDeMouvement) mots[mot.code] = mot.copie;
    mots[kT] = kMotsDeMouvement[0].copie;
    mots[0] = "\u2400";
    const auto poser = [](std::array<char, 16>& octets, std::uint8_t& longueur,
                          const std::string& texte) {
        std::memcpy(octets.data(), texte.data(), texte.size());
        longueur = static_cast<std::uint8_t>(texte.size());
    };
    for (std::size_t octet = 0; octet < 256; ++octet) {
        const std::string fin = mots[octet] + "\r\n";
        poser(lignes.fins[octet], lignes.longueursFins[octet], fin);
        for (std::size_t n = 1; n < kLignesEntieres; ++n) {
            const std::size_t k = octet * kLignesEntieres + n;
            poser(lignes.entieres[k], lignes.longueursEntieres[k], std::to_string(n) + " " + fin);
        }
    }
    return lignes;
}

std::uint8_t Groupe(std::uint8_t octet) { return octet == kT ? kTir : octet; }

#if defined(__SSE2__)
// Bit k set where the move k of the 64 at p ends its run; p[64] is read. Sixteen moves are
// compared with the next sixteen at once, T turned into fire in both.
std::uint64_t FinsDeSuites64(const std::uint8_t* p) {
    const __m128i t = _mm_set1_epi8(static_cast<char>(kT));
    const __m128i versTir = _mm_set1_epi8(static_cast<char>(kT ^ kTir));
    const auto groupes = [&](const std::uint8_t* q) {
        const __m128i seize = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        return _mm_xor_si128(seize, _mm_and_si128(_mm_cmpeq_epi8(seize, t), versTir));
    };
    std::uint64_t fins = 0;
    for (int k = 0; k < 4; ++k) {
        const auto memes = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(groupes(p + 16 * k), groupes(p + 16 * k + 1))));
        fins |= std::uint64_t{~memes & 0xFFFF} << (16 * k);
    }
    return fins;
}
#endif

// The same one move at a time for the n moves at p (at most 64), up to fin: the last move
// ends its run.
std::uint64_t FinsDeSuitesUneAUne(const std::uint8_t* p, std::size_t n, const std::uint8_t* fin) {
    std::uint64_t fins = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (p + k + 1 == fin || Groupe(p[k]) != Groupe(p[k + 1])) fins |= std::uint64_t{1} << k;
    }
    return fins;
}

// The counts below 100 with their blank, stored as 4 bytes: runs of one to a few dozen
// moves take one or two digits in any order, without a branch.
constexpr std::size_t kComptesEcrits = 100;
struct Comptes {
    std::array<std::array<char, 4>, kComptesEcrits> octets{};
    std::array<std::uint8_t, kComptesEcrits> longueurs{};
};

constexpr Comptes FaireComptes() {
    Comptes comptes;
    for (std::size_t n = 0; n < kComptesEcrits; ++n) {
        auto& octets = comptes.octets[n];
        const std::size_t chiffres = n < 10 ? 1 : 2;
        if (chiffres == 2) octets[0] = static_cast<char>('0' + n / 10);
        octets[chiffres - 1] = static_cast<char>('0' + n % 10);
        octets[chiffres] = ' ';
        comptes.longueurs[n] = static_cast<std::uint8_t>(chiffres + 1);
    }
    return comptes;
}

constexpr Comptes kComptes = FaireComptes();

// A run's count, its blank, its word and CR LF: never more than 11 bytes a move, and each
// line's end is stored as 16 bytes.
constexpr std::size_t kOctetsParMouvement = 11;
constexpr std::size_t kMarge = 16;

}  // namespace

std::string MouvementsVersTexte(std::span<const std::uint8_t> mouvements) {
    static const Lignes kLignes = FaireLignes();
    std::string texte(mouvements.size() * kOctetsParMouvement + kMarge, '\0');
    char* sortie = texte.data();
    const std::uint8_t* const debut = mouvements.data();
    const std::size_t nombre = mouvements.size();
    const std::uint8_t* suite = debut;  // where the run being counted starts
    // The ends of runs are found 64 moves at a time, 16 compared at once, without a branch a
    // move; then each run is written without a branch but for a count of 100 or more.
    const auto ecrire = [&](const std::uint8_t* bloc, std::uint64_t fins) {
        while (fins != 0) {
            const std::uint8_t* const finSuite = bloc + std::countr_zero(fins) + 1;
            fins &= fins - 1;
            const auto longueur = static_cast<std::size_t>(finSuite - suite);
            if (longueur < kLignesEntieres) {
                const std::size_t k = *suite * kLignesEntieres + longueur;
                std::memcpy(sortie, kLignes.entieres[k].data(), 16);
                sortie += kLignes.longueursEntieres[k];
            } else {
                if (longueur < kComptesEcrits) {
                    std::memcpy(sortie, kComptes.octets[longueur].data(), 4);
                    sortie += kComptes.longueurs[longueur];
                } else {
                    sortie = std::to_chars(sortie, sortie + 20, longueur).ptr;
                    *sortie++ = ' ';
                }
                std::memcpy(sortie, kLignes.fins[*suite].data(), 16);
                sortie += kLignes.longueursFins[*suite];
            }
            suite = finSuite;
        }
    };
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 65 <= nombre; i += 64) ecrire(debut + i, FinsDeSuites64(debut + i));
#endif
    for (; i < nombre; i += 64) {
        const std::size_t n = std::min<std::size_t>(64, nombre - i);
        ecrire(debut + i, FinsDeSuitesUneAUne(debut + i, n, debut + nombre));
    }
    texte.resize(static_cast<std::size_t>(sortie - texte.data()));
    return texte;
}

}  // namespace krp
