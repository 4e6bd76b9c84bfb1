#include "platform/nom_temporaire.h"

#include <cstdint>

namespace krp {
namespace {

constexpr std::string_view kFin = ".ecriture";
// ".", "~", eight digits of the hash, ".", two of the place.
constexpr std::size_t kAjout = 1 + 1 + 8 + 1 + 2 + kFin.size();

// The whole name's hash tells apart two long names that share their first bytes.
std::uint32_t Empreinte(std::string_view nom) {
    std::uint32_t empreinte = 2166136261u;
    for (const char c : nom) {
        empreinte ^= static_cast<unsigned char>(c);
        empreinte *= 16777619u;
    }
    return empreinte;
}

std::string Hexadecimal(std::uint32_t valeur, int chiffres) {
    std::string texte(static_cast<std::size_t>(chiffres), '0');
    for (int i = chiffres - 1; i >= 0; --i, valeur >>= 4) {
        texte[static_cast<std::size_t>(i)] = "0123456789abcdef"[valeur & 0xF];
    }
    return texte;
}

}  // namespace

std::string NomTemporaire(std::string_view nom, int place) {
    const std::string_view debut = nom.substr(0, kLongueurNomMaximale - kAjout);
    return "." + std::string(debut) + "~" + Hexadecimal(Empreinte(nom), 8) + "." +
           Hexadecimal(static_cast<std::uint32_t>(place), 2) + std::string(kFin);
}

}  // namespace krp
