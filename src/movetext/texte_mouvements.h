#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "movetext/codes_mouvement.h"

namespace krp {

// One line per run of equal moves: "12 Haut \r\n", "1 Tir\r\n". A fire move and a byte 84
// make one run. Any other byte is written as its Windows-1252 character, but 0 as U+2400,
// so that the text is not cut short.
std::string MouvementsVersTexte(std::span<const std::uint8_t> mouvements);

// The moves that a move-list text stands for, read forgivingly: case, blanks, CR LF pairs
// and stray characters do not matter. A text that asks for more than a record can hold
// gives 65536 moves, where the reading stops, so memory stays bounded.
std::vector<std::uint8_t> TexteVersMouvements(std::string_view texte);

// What the reading made of the parts of a text, for showing it before a paste. Positions are
// byte offsets into the text read.
struct RapportLecture {
    struct Morceau {
        std::size_t debut = 0, fin = 0;
        friend bool operator==(const Morceau&, const Morceau&) = default;
    };
    struct Compte {
        Morceau chiffres;      // from its first digit to its last
        std::uint64_t valeur;  // past 65535, only "more than that" is meant
        std::uint8_t code;     // the move it went to
        friend bool operator==(const Compte&, const Compte&) = default;
    };
    // Stretches that gave no move, in the text's order: skipped characters, and digits that
    // no move followed. Blanks between two of them on one line join them into one.
    std::vector<Morceau> sansMouvement;
    // Counts whose digits were taken from more than one line.
    std::vector<Compte> comptesSurPlusieursLignes;
    // Moves that came with no count, or a count of 0, and so gave nothing; with their zeros.
    std::vector<Morceau> motsSansCompte;
    // The text asked for more than 65535 moves; the reading stopped there.
    bool tropDeMouvements = false;
};

// The same reading, telling what it did with each part of the text. The plain form above
// pays nothing for it: it is read another, faster way, with the same result.
std::vector<std::uint8_t> TexteVersMouvements(std::string_view texte, RapportLecture& rapport);

// The same reading over a text that comes in pieces, so that no whole copy of it is needed.
class LectureDeMouvements {
  public:
    LectureDeMouvements();
    // The next piece; pieces are cut between characters. False once the moves are past what
    // a record holds: nothing that follows can change the result.
    bool Ajouter(std::string_view morceau);
    // The moves of the whole text, once every piece is in.
    std::vector<std::uint8_t> Terminer();

  private:
    // Reads from the start of texte; returns where it stopped: at its end, or without `fin`
    // where the rest needs the next piece, or where the record is full.
    std::size_t Lire(std::string_view texte, bool fin);

    std::vector<std::uint8_t> mouvements_;
    std::size_t produits_ = 0;
    std::uint64_t compte_ = 0;
    bool plein_ = false;
    std::string reste_;  // read again in front of the next piece
};

}  // namespace krp
