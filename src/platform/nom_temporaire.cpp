#include "platform/nom_temporaire.h"

#include <cstdint>
#include <random>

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

namespace krp {

namespace {

std::string NomAuHasard(std::string_view nom, std::uint32_t haut, std::uint32_t bas) {
    // Three digits more than NomTemporaire's.
    const std::string_view debut = nom.substr(0, kLongueurNomMaximale - kAjout - 3);
    return "." + std::string(debut) + "~" + Hexadecimal(haut, 8) + Hexadecimal(bas, 3) + "." +
           Hexadecimal(bas >> 12, 2) + std::string(kFin);
}

}  // namespace

std::string NomTemporaireAuHasard(std::string_view nom) {
    std::random_device hasard;
    const std::uint32_t haut = hasard();
    return NomAuHasard(nom, haut, hasard());
}

std::uint64_t TirageDeNoms::Suivant() {
    if (pris_ == reserve_.size()) {
        TirerAuHasard(std::span(reinterpret_cast<std::uint8_t*>(reserve_.data()), sizeof reserve_));
        pris_ = 0;
    }
    return reserve_[pris_++];
}

std::string NomTemporaireAuHasard(std::string_view nom, TirageDeNoms& tirage) {
    const std::uint64_t tire = tirage.Suivant();
    return NomAuHasard(nom, static_cast<std::uint32_t>(tire >> 32),
                       static_cast<std::uint32_t>(tire));
}

bool EstNomTemporaire(std::string_view nom) {
    // ".", the name, "~", eight and three hex digits or eight alone, ".", two, ".ecriture".
    if (nom.size() < kAjout + 1 || !nom.starts_with('.') || !nom.ends_with(kFin)) return false;
    const std::string_view reste = nom.substr(0, nom.size() - kFin.size());
    const auto hex = [](std::string_view texte) {
        return texte.find_first_not_of("0123456789abcdef") == std::string_view::npos;
    };
    if (reste.size() < 4 || reste[reste.size() - 3] != '.' ||
        !hex(reste.substr(reste.size() - 2))) {
        return false;
    }
    const std::string_view avant = reste.substr(0, reste.size() - 3);
    for (const std::size_t chiffres : {std::size_t{8}, std::size_t{11}}) {
        if (avant.size() > chiffres + 1 && avant[avant.size() - chiffres - 1] == '~' &&
            hex(avant.substr(avant.size() - chiffres))) {
            return true;
        }
    }
    return false;
}

// The random names' part of the file's name is cut at this length: a name this long may be
// longer.
constexpr std::size_t kLongueurGardee = kLongueurNomMaximale - kAjout - 3;

bool NomDuFichierEcritEntier(std::string_view nom) {
    return !nom.empty() && nom.size() < kLongueurGardee;
}

std::optional<std::string> NomDuFichierEcrit(std::string_view temporaire) {
    // ".", the name, "~", eleven hex digits, ".", two, ".ecriture".
    constexpr std::size_t kFinAuHasard = 1 + 11 + 1 + 2 + kFin.size();
    if (!EstNomTemporaire(temporaire) || temporaire.size() < 1 + kFinAuHasard ||
        temporaire[temporaire.size() - kFinAuHasard] != '~') {
        return std::nullopt;
    }
    const std::string_view nom = temporaire.substr(1, temporaire.size() - 1 - kFinAuHasard);
    if (!NomDuFichierEcritEntier(nom)) return std::nullopt;
    return std::string(nom);
}

}  // namespace krp
