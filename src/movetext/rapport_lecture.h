#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "movetext/texte_mouvements.h"

namespace krp {

// Builds a RapportLecture from what the reading does, in the text's order. The plain
// reading, which makes no report, is another code (texte_vers_mouvements.cpp).
class ObservateurRapport {
  public:
    ObservateurRapport(std::string_view texte, RapportLecture& rapport)
        : texte_(texte), rapport_(rapport) {}

    void Chiffre(std::size_t debut);
    // A move character of the text, [debut, fin), taking the pending count.
    void Mouvement(std::uint8_t code, std::uint64_t compte, std::size_t debut, std::size_t fin);
    // A character the reading skips.
    void Ignore(std::size_t debut, std::size_t fin);
    void Fin(bool tropDeMouvements);

  private:
    bool Contient(std::size_t debut, std::size_t fin, std::string_view caracteres) const;
    bool QueDesBlancs(std::size_t debut, std::size_t fin) const;

    std::string_view texte_;
    RapportLecture& rapport_;
    std::optional<std::size_t> premierChiffre_;
    std::size_t finDesChiffres_ = 0;
};

}  // namespace krp
