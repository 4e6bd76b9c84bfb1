#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "records/catalogue.h"

namespace krp {

// The rows of a listing in little room, for a list that keeps every row of a large folder:
// sixteen bytes a row beside its file name, kept after its length in large blocks, never moved once
// there. A folder's rows share few authors and level names: each is kept once, for every row
// that has it.
class LignesCompactes : public RecepteurLignesKRP {
  public:
    void Prevoir(std::size_t nombre) override { lignes_.reserve(nombre); }
    void Ajouter(const VueLigneKRP& ligne) override;

    std::size_t size() const { return lignes_.size(); }
    bool empty() const { return lignes_.empty(); }
    // Its texts last as long as the rows.
    VueLigneKRP operator[](std::size_t rang) const;

    // The numbers of the row's author and level name among the texts kept once, below
    // nombreDeNoms(): the same for the rows that share the text.
    std::uint32_t auteur(std::size_t rang) const { return lignes_[rang].auteur; }
    std::uint32_t nomNiveau(std::size_t rang) const { return lignes_[rang].nomNiveau; }
    std::size_t nombreDeNoms() const { return noms_.size(); }
    std::string_view nom(std::uint32_t numero) const {
        return Texte(noms_[numero].debut, noms_[numero].longueur);
    }

    // No more rows: what found the texts already kept goes.
    void Terminer();

  private:
    // Sixteen bytes: the file name's length is kept before its bytes, in the blocks.
    struct Ligne {
        std::uint32_t fichier;  // where its file name's length starts in the blocks
        std::uint32_t auteur, nomNiveau;
        std::int16_t Niveau;
        std::uint16_t Taille;
    };
    static_assert(sizeof(Ligne) == 16);
    struct Nom {
        std::uint32_t debut;
        std::uint32_t longueur;
    };
    static constexpr std::size_t kTailleBloc = 1 << 16;

    // Copies the bytes into the blocks, never across two, after their length when it is
    // asked for (one byte below 128, two otherwise); returns where they start.
    std::uint32_t Garder(std::string_view octets, bool avecLongueur = false);
    std::string_view Fichier(std::uint32_t position) const;
    std::string_view Texte(std::uint32_t position, std::size_t longueur) const {
        if (longueur == 0) return {};
        return {blocs_[position / kTailleBloc].get() + position % kTailleBloc, longueur};
    }
    // The number of the text, kept now if it was not; `avant` is the last row's.
    std::uint32_t NumeroDe(std::string_view texte, std::uint32_t avant);

    std::vector<Ligne> lignes_;
    std::vector<Nom> noms_;
    std::vector<std::unique_ptr<char[]>> blocs_;
    std::size_t utilises_ = kTailleBloc;                          // in the last block
    std::unordered_map<std::string_view, std::uint32_t> connus_;  // each text kept, in the blocks
};

// What the name box becomes after a refresh, as AuteurPourNomVide says.
std::optional<std::string> AuteurPourNomVide(const LignesCompactes& lignes,
                                             const std::string& texteNom);

}  // namespace krp
