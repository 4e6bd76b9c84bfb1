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

// A run's word, padded so that it is always copied as 8 bytes.
struct Mot {
    char octets[8] = {};
    std::size_t longueur = 0;
};

Mot FaireMot(std::string_view texte) {
    Mot mot;
    std::memcpy(mot.octets, texte.data(), texte.size());
    mot.longueur = texte.size();
    return mot;
}

std::array<Mot, 256> FaireMots() {
    std::array<Mot, 256> mots;
    for (int octet = 0; octet < 256; ++octet) {
        const char caractere = static_cast<char>(octet);
        mots[octet] = FaireMot(Cp1252VersUtf8(std::string_view(&caractere, 1)));
    }
    for (const auto& mot : kMotsDeMouvement) mots[mot.code] = FaireMot(mot.copie);
    mots[kT] = mots[kTir];
    mots[0] = FaireMot("\u2400");
    return mots;
}

std::uint8_t Groupe(std::uint8_t octet) { return octet == kTir ? kT : octet; }

constexpr std::uint64_t kUns = 0x0101010101010101, kHauts = 0x8080808080808080;

// The high bit of every byte of x that is not zero.
std::uint64_t OctetsNonNuls(std::uint64_t x) { return (((x & ~kHauts) + ~kHauts) | x) & kHauts; }

// How many of the 8 moves at p belong to the group: fire turned into T, then compared.
std::size_t MemeGroupe(const std::uint8_t* p, std::uint8_t groupe) {
    std::uint64_t huit;
    std::memcpy(&huit, p, sizeof huit);
    const std::uint64_t tirs = ~OctetsNonNuls(huit ^ (kTir * kUns)) & kHauts;
    huit ^= (tirs >> 7) * (kTir ^ kT);
    const std::uint64_t differents = OctetsNonNuls(huit ^ (groupe * kUns));
    return differents == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(differents)) / 8;
}

// A run of n moves takes its digits, a blank, at most 7 bytes of word and CR LF: never more
// than 11 bytes a move. The last word is copied as 8 bytes.
constexpr std::size_t kOctetsParMouvement = 11;
constexpr std::size_t kMarge = 8;

}  // namespace

std::string MouvementsVersTexte(std::span<const std::uint8_t> mouvements) {
    static const std::array<Mot, 256> kMots = FaireMots();
    std::string texte(mouvements.size() * kOctetsParMouvement + kMarge, '\0');
    char* sortie = texte.data();
    char* const limite = texte.data() + texte.size();
    const std::uint8_t* debut = mouvements.data();
    const std::uint8_t* const fin = debut + mouvements.size();
    while (debut < fin) {
        const std::uint8_t groupe = Groupe(*debut);
        const std::uint8_t* suite = debut + 1;
        // Runs of one are common: they go without the 8-byte load.
        while (suite < fin && Groupe(*suite) == groupe) {
            ++suite;
            if (fin - suite < 8) {
                while (suite < fin && Groupe(*suite) == groupe) ++suite;
                break;
            }
            const std::size_t memes = MemeGroupe(suite, groupe);
            suite += memes;
            if (memes < 8) break;
        }
        const auto longueur = static_cast<std::size_t>(suite - debut);
        if (longueur < 10) {
            *sortie++ = static_cast<char>('0' + longueur);
        } else {
            sortie = std::to_chars(sortie, limite, longueur).ptr;
        }
        *sortie++ = ' ';
        const Mot& mot = kMots[groupe];
        std::memcpy(sortie, mot.octets, sizeof mot.octets);
        sortie += mot.longueur;
        *sortie++ = '\r';
        *sortie++ = '\n';
        debut = suite;
    }
    texte.resize(static_cast<std::size_t>(sortie - texte.data()));
    return texte;
}

}  // namespace krp
