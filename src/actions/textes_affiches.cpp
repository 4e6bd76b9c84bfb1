#include "actions/textes_affiches.h"

#include "actions/annonces.h"

#include <algorithm>
#include <array>

#include "movetext/codes_mouvement.h"
#include "platform/texte.h"

namespace krp {

std::string TexteLisible(std::string_view texte) {
    std::string lisible;
    lisible.reserve(texte.size());
    // LireCodePoint moves i past what it read, which is why the loop has no step of its own.
    for (std::size_t i = 0; i < texte.size();) AjouterCodePoint(lisible, LireCodePoint(texte, i));
    return lisible;
}

std::string Citation(std::string_view texte, std::size_t longueur) {
    std::string ligne;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c == '\r' || c == '\n') {
            // The LF of a pair is skipped here, so "a\r\nb" gives a↵b with a single sign.
            if (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
            ligne += "↵";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            ligne += "·";
        } else {
            ligne += c;
        }
    }
    const std::string lisible = TexteLisible(ligne);
    std::string court = PremiersCaracteres(lisible, longueur);
    // The sizes differ only when something was cut, so a text of exactly `longueur` characters
    // gets no "…".
    if (court.size() < lisible.size()) court += "…";
    return "«" + court + "»";
}

std::string Nombre(std::uint64_t nombre, std::string_view singulier, std::string_view pluriel) {
    return EnChiffres(nombre) + " " + std::string(nombre > 1 ? pluriel : singulier);
}

std::size_t NumerosDeLigne::Numero(std::size_t position) {
    position = std::min(position, texte_.size());
    if (position < position_) *this = NumerosDeLigne(texte_);  // back: count again
    for (; position_ < position; ++position_) {
        const char c = texte_[position_];
        if (c == '\n' ||
            (c == '\r' && (position_ + 1 >= texte_.size() || texte_[position_ + 1] != '\n'))) {
            ++ligne_;
        }
    }
    return ligne_;
}

std::string_view NomDuMouvement(std::uint8_t code) {
    for (const auto& mot : kMotsDeMouvement) {
        if (mot.code == code) return mot.copie.substr(0, mot.copie.find(' '));
    }
    return {};
}

std::string OctetsHorsMouvements(std::span<const std::uint8_t> mouvements) {
    std::array<std::uint32_t, 256> nombres{};
    for (const std::uint8_t octet : mouvements) ++nombres[octet];
    std::string texte;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int octet = 0; octet < 256; ++octet) {
        if (nombres[octet] == 0 || !NomDuMouvement(static_cast<std::uint8_t>(octet)).empty())
            continue;
        if (!texte.empty()) texte += ", ";
        texte += std::to_string(octet) + " (" + Nombre(nombres[octet], "fois", "fois") + ")";
    }
    return texte;
}

std::string EnregistrementsFaits(std::size_t faits, std::size_t total, std::string_view singulier,
                                 std::string_view pluriel) {
    if (faits == 0) return "aucun enregistrement " + std::string(singulier);
    return Nombre(faits, "enregistrement", "enregistrements") + " sur " + EnChiffres(total) + " " +
           std::string(faits > 1 ? pluriel : singulier);
}

std::string EnHexadecimal(std::span<const std::uint8_t> octets) {
    static constexpr char kChiffres[] = "0123456789ABCDEF";
    std::string texte;
    for (const std::uint8_t octet : octets) {
        if (!texte.empty()) texte += ' ';
        texte += kChiffres[octet >> 4];
        texte += kChiffres[octet & 0xF];
    }
    return texte;
}

}  // namespace krp
