#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/catalogue.h"

namespace krp {

// The rows of a listing in little room, for a list that keeps every row of a large folder:
// a dozen bytes a row beside its texts, which go into large blocks, never moved once there.
class LignesCompactes : public RecepteurLignesKRP {
  public:
    void Prevoir(std::size_t nombre) override { lignes_.reserve(nombre); }
    void Ajouter(const VueLigneKRP& ligne) override;

    std::size_t size() const { return lignes_.size(); }
    bool empty() const { return lignes_.empty(); }
    // Its texts last as long as the rows.
    VueLigneKRP operator[](std::size_t rang) const;

  private:
    struct Ligne {
        std::uint32_t bloc;
        std::uint32_t debut;  // in its block: author, level name, then file name
        std::uint16_t longueurFichier;
        std::uint8_t longueurAuteur;
        std::uint8_t longueurNomNiveau;
        std::int16_t Niveau;
        std::uint16_t Taille;
    };
    static constexpr std::size_t kTailleBloc = 1 << 16;

    struct Bloc {
        std::unique_ptr<char[]> octets;
        std::size_t taille;
        std::size_t utilises;
    };

    std::vector<Ligne> lignes_;
    std::vector<Bloc> blocs_;
};

// What the name box becomes after a refresh, as AuteurPourNomVide says.
std::optional<std::string> AuteurPourNomVide(const LignesCompactes& lignes,
                                             const std::string& texteNom);

}  // namespace krp
