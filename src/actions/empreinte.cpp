#include "actions/empreinte.h"

namespace krp {
namespace {

constexpr std::string_view kChiffres = "0123456789abcdef";

}  // namespace

std::uint64_t Empreinte(std::span<const std::uint8_t> octets) {
    std::uint64_t empreinte = 0xcbf29ce484222325ull;
    for (const std::uint8_t octet : octets) {
        empreinte ^= octet;
        empreinte *= 0x100000001b3ull;
    }
    return empreinte;
}

std::string Hex16(std::uint64_t valeur) {
    std::string texte(16, '0');
    for (int i = 15; i >= 0; --i, valeur >>= 4) texte[i] = kChiffres[valeur & 0xF];
    return texte;
}

std::optional<std::uint64_t> DepuisHex16(std::string_view texte) {
    if (texte.size() != 16) return {};
    std::uint64_t valeur = 0;
    for (const char c : texte) {
        const auto chiffre = kChiffres.find(c);
        if (chiffre == std::string_view::npos) return {};
        valeur = valeur << 4 | chiffre;
    }
    return valeur;
}

}  // namespace krp
