#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "records/enregistrement.h"

namespace krp {

// The file: level name (31), author (31), level number (int16), move count (uint16), all
// little-endian, then one byte per move.
inline constexpr std::size_t kLargeurTexte = 31;
inline constexpr std::size_t kTailleEntete = 66;
inline constexpr std::int32_t kMouvementsMaximum = 65535;

struct EnteteKRP {
    std::string NomNiveau;
    std::string Auteur;
    std::int16_t Niveau = 0;
    std::uint16_t NombreMouvements = 0;
};

// entete holds kTailleEntete bytes.
EnteteKRP DecoderEntete(std::span<const std::uint8_t> entete);

// The header followed by every move byte; Taille is written as its low 16 bits.
std::vector<std::uint8_t> EncoderKRP(const EnregistrementKRP& enregistrement);

}  // namespace krp
