#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resultat.h"
#include "records/enregistrement.h"

namespace krp {

// The file: level name (31), author (31), level number (int16), move count (uint16), all
// little-endian, then one byte per move.
inline constexpr std::size_t kLargeurTexte = 31;
inline constexpr std::size_t kTailleEntete = 66;

struct EnteteKRP {
    std::string NomNiveau;
    std::string Auteur;
    std::int16_t Niveau = 0;
    std::uint16_t NombreMouvements = 0;
};

// entete holds kTailleEntete bytes.
EnteteKRP DecoderEntete(std::span<const std::uint8_t> entete);

// The same fields one at a time, for a reader that keeps no copy. A field's text is its bytes
// before the first NUL, in the code page; a field without NUL, as we write for long names, is
// whole.
std::string_view OctetsDuTexte(std::span<const std::uint8_t> entete, std::size_t position);
inline constexpr std::size_t kPositionNomNiveau = 0;
inline constexpr std::size_t kPositionAuteur = kLargeurTexte;
std::int16_t NiveauDeLEntete(std::span<const std::uint8_t> entete);
std::uint16_t NombreMouvementsDeLEntete(std::span<const std::uint8_t> entete);

// The record held in a file's first bytes; bytes after its moves are ignored. A file too
// short for its header, or for its moves, is a failure whose description names chemin and
// both sizes.
Resultat<EnregistrementKRP> DecoderKRP(std::span<const std::uint8_t> octets,
                                       const std::string& chemin);

// The header followed by every move byte; Taille is written as its low 16 bits.
std::vector<std::uint8_t> EncoderKRP(const EnregistrementKRP& enregistrement);

}  // namespace krp
