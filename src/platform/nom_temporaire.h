#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace krp {

// The longest file name the systems allow, in bytes (NAME_MAX).
inline constexpr std::size_t kLongueurNomMaximale = 255;
// How many temporary names one file has: more are only needed when others planted files there.
inline constexpr int kPlacesTemporaires = 16;

// A name beside the file `nom` that all its writers share (Windows' writers' lock): hidden,
// never ending with the file's own extension, within kLongueurNomMaximale bytes whatever the
// length of `nom`, and the same for one file in place `place` (0 to kPlacesTemporaires - 1).
std::string NomTemporaire(std::string_view nom, int place);

// The name of a temporary file of a write of `nom`: hidden, within kLongueurNomMaximale bytes,
// and drawn at random, so that no one can plant a file at it beforehand. Made with exclusive
// creation, a name taken is drawn again.
std::string NomTemporaireAuHasard(std::string_view nom);

// Random bytes from the system, that no one can foresee.
void TirerAuHasard(std::span<std::uint8_t> octets);

// The draws of many temporary names, taken from the system a block at a time: one draw from
// the system costs more than a name.
class TirageDeNoms {
  public:
    std::uint64_t Suivant();

  private:
    std::array<std::uint64_t, 128> reserve_{};
    std::size_t pris_ = 128;
};

// NomTemporaireAuHasard's names, drawn from `tirage`.
std::string NomTemporaireAuHasard(std::string_view nom, TirageDeNoms& tirage);

// Whether a name is one of the temporary files of this tool's writes, as either function
// above (or an earlier version) makes them: what a killed write may leave behind.
bool EstNomTemporaire(std::string_view nom);

// Whether NomTemporaireAuHasard keeps the whole of `nom` in its names, so that
// NomDuFichierEcrit finds it again.
bool NomDuFichierEcritEntier(std::string_view nom);
// The file whose write made the temporary name, when the name holds it whole.
std::optional<std::string> NomDuFichierEcrit(std::string_view temporaire);

}  // namespace krp
