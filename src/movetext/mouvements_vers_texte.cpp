#include <string_view>

#include "movetext/texte_mouvements.h"
#include "platform/code_page.h"

namespace krp {
namespace {

constexpr std::uint8_t kT = 84;  // copied as fire, like the space bar

std::string Mot(std::uint8_t octet) {
    switch (octet) {
        case kTir:
        case kT:
            return "Tir";
        case kGauche:
            return "Gauche ";
        case kHaut:
            return "Haut ";
        case kDroite:
            return "Droite ";
        case kBas:
            return "Bas ";
        case 0:
            return "\u2400";
        default:
            return Cp1252VersUtf8(std::string_view(reinterpret_cast<const char*>(&octet), 1));
    }
}

std::uint8_t Groupe(std::uint8_t octet) { return octet == kTir ? kT : octet; }

}  // namespace

std::string MouvementsVersTexte(std::span<const std::uint8_t> mouvements) {
    std::string texte;
    texte.reserve(mouvements.size() * 2);
    for (std::size_t debut = 0; debut < mouvements.size();) {
        const std::uint8_t groupe = Groupe(mouvements[debut]);
        std::size_t fin = debut + 1;
        while (fin < mouvements.size() && Groupe(mouvements[fin]) == groupe) ++fin;
        texte += std::to_string(fin - debut);
        texte += ' ';
        texte += Mot(groupe);
        texte += "\r\n";
        debut = fin;
    }
    return texte;
}

}  // namespace krp
