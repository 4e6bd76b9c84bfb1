#include "cli/formes.h"

#include <algorithm>

#include "actions/textes_affiches.h"

namespace krp::cli {

void AjouterChampTsv(std::string& sortie, std::string_view champ) {
    for (const char c : champ) {
        switch (c) {
            case '\t':
                sortie += "\\t";
                break;
            case '\n':
                sortie += "\\n";
                break;
            case '\r':
                sortie += "\\r";
                break;
            case '\\':
                sortie += "\\\\";
                break;
            default:
                sortie += c;
        }
    }
}

std::string Base64(std::string_view octets) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string texte;
    texte.reserve((octets.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < octets.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, octets.size() - i);
        std::uint32_t bloc = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            bloc = (bloc << 8) | (k < n ? static_cast<unsigned char>(octets[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            texte += k <= n ? kAlphabet[(bloc >> (18 - 6 * k)) & 0x3F] : '=';
        }
    }
    return texte;
}

std::string Hexadecimal(std::span<const std::uint8_t> octets) {
    static constexpr char kChiffres[] = "0123456789abcdef";
    std::string texte;
    texte.reserve(octets.size() * 2);
    for (const std::uint8_t octet : octets) {
        texte += kChiffres[octet >> 4];
        texte += kChiffres[octet & 0xF];
    }
    return texte;
}

std::string Hexadecimal(std::string_view octets) {
    return Hexadecimal(
        std::span(reinterpret_cast<const std::uint8_t*>(octets.data()), octets.size()));
}

std::string Compte(std::uint64_t nombre, std::string_view singulier, std::string_view pluriel) {
    return Nombre(nombre, singulier, pluriel);
}

}  // namespace krp::cli
