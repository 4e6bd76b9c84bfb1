#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace krp {

// Pieces of the texts that the looking boxes show.

// A name as the user can read it: bytes that are not UTF-8 become U+FFFD.
std::string TexteLisible(std::string_view texte);

// «texte» on one line: line ends shown as ↵, other control characters as ·, shortened to
// `longueur` characters and "…".
std::string Citation(std::string_view texte, std::size_t longueur = 30);

// "1 octet", "3 octets".
std::string Nombre(std::uint64_t nombre, std::string_view singulier, std::string_view pluriel);

// What work on several records did before it was stopped: "aucun enregistrement modifié",
// "1 enregistrement sur 4 modifié", "3 enregistrements sur 4 modifiés".
std::string EnregistrementsFaits(std::size_t faits, std::size_t total, std::string_view singulier,
                                 std::string_view pluriel);

// The numbers of the lines that hold positions of a text, counted from where the last one
// was: positions taken in order cost one pass over the text in all. A CR LF pair, a lone CR
// and a lone LF each end one line.
class NumerosDeLigne {
  public:
    explicit NumerosDeLigne(std::string_view texte) : texte_(texte) {}
    std::size_t Numero(std::size_t position);

  private:
    std::string_view texte_;
    std::size_t position_ = 0;  // the line ends before it are counted
    std::size_t ligne_ = 1;
};

// "Haut", "Tir"...; empty for a byte that is not a move.
std::string_view NomDuMouvement(std::uint8_t code);

// The bytes that are not moves, by value and count: "0 (3 fois), 84 (2 fois)"; empty when
// there is none.
std::string OctetsHorsMouvements(std::span<const std::uint8_t> mouvements);

// "01 02 FF".
std::string EnHexadecimal(std::span<const std::uint8_t> octets);

}  // namespace krp
