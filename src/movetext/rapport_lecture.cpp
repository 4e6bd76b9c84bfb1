/*
 * Sorts what the reading meets into the lists of a RapportLecture. Chiffre, Mouvement and Ignore
 * must be called in the text's order, because the pending digits' first and last positions carry
 * over from one call to the next until a move takes them. Fin comes once, last, and joins
 * neighbouring stretches.
 */
#include "movetext/rapport_lecture.h"

#include <algorithm>

namespace krp {

bool ObservateurRapport::Contient(std::size_t debut, std::size_t fin,
                                  std::string_view caracteres) const {
    return texte_.substr(debut, fin - debut).find_first_of(caracteres) != std::string_view::npos;
}

// An empty stretch passes; a line break does not, which keeps stretches on separate lines apart.
bool ObservateurRapport::QueDesBlancs(std::size_t debut, std::size_t fin) const {
    return texte_.substr(debut, fin - debut).find_first_not_of(' ') == std::string_view::npos;
}

void ObservateurRapport::Chiffre(std::size_t debut) {
    // Skipped characters do not reset this: in "1x2 Haut" the digits span [0, 3).
    if (!premierChiffre_) premierChiffre_ = debut;
    finDesChiffres_ = debut + 1;
}

void ObservateurRapport::Mouvement(std::uint8_t code, std::uint64_t compte, std::size_t debut,
                                   std::size_t fin) {
    if (compte == 0) {
        // With "00 Haut" the stretch starts at the first zero; without digits, at the word.
        rapport_.motsSansCompte.push_back({premierChiffre_.value_or(debut), fin});
    } else if (premierChiffre_ && Contient(*premierChiffre_, finDesChiffres_, "\r\n")) {
        rapport_.comptesSurPlusieursLignes.push_back(
            {{*premierChiffre_, finDesChiffres_}, compte, code});
    }
    premierChiffre_.reset();
}

void ObservateurRapport::Ignore(std::size_t debut, std::size_t fin) {
    // A lone CR or LF ends a line; it is not something the user wrote.
    if (fin == debut + 1 && (texte_[debut] == '\r' || texte_[debut] == '\n')) return;
    rapport_.sansMouvement.push_back({debut, fin});
}

void ObservateurRapport::Fin(bool tropDeMouvements) {
    rapport_.tropDeMouvements = tropDeMouvements;
    if (premierChiffre_ && !tropDeMouvements) {
        rapport_.sansMouvement.push_back({*premierChiffre_, finDesChiffres_});
    }
    // One stretch for what only blanks separate on one line.
    auto& morceaux = rapport_.sansMouvement;
    // Leftover digits were added last but may start earlier: "1x2" gives [1, 2), then [0, 3).
    std::sort(morceaux.begin(), morceaux.end(),
              [](const auto& a, const auto& b) { return a.debut < b.debut; });
    std::vector<RapportLecture::Morceau> fusionnes;
    for (const auto& morceau : morceaux) {
        // Trailing digits may hold skipped characters between them, hence the overlap.
        if (!fusionnes.empty() && (morceau.debut <= fusionnes.back().fin ||
                                   QueDesBlancs(fusionnes.back().fin, morceau.debut))) {
            // The larger end is kept, since a stretch may lie inside the one before it, as [1, 2)
            // does in [0, 3).
            fusionnes.back().fin = std::max(fusionnes.back().fin, morceau.fin);
            continue;
        }
        fusionnes.push_back(morceau);
    }
    morceaux = std::move(fusionnes);
}

}  // namespace krp
