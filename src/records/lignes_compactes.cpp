/*
 * Stores each row as a small fixed entry plus its three texts, laid end to end in a shared block.
 * An entry names its block by index, and when the block list grows only the owning pointers move,
 * so views already given out stay valid.
 */
#include "records/lignes_compactes.h"

#include <algorithm>
#include <cstring>

#include "platform/texte.h"

namespace krp {

void LignesCompactes::Ajouter(const VueLigneKRP& ligne) {
    // A field holds at most 31 characters of at most 3 bytes, a file name a few hundred bytes.
    const std::size_t taille = ligne.Auteur.size() + ligne.NomNiveau.size() + ligne.Fichier.size();
    // A row is never split: with 36 bytes left, a 50-byte row opens a new block and the 36 stay
    // unused. A row larger than 65536 bytes gets a block of its own size.
    if (blocs_.empty() || blocs_.back().taille - blocs_.back().utilises < taille) {
        const std::size_t tailleBloc = std::max(kTailleBloc, taille);
        blocs_.push_back(Bloc{std::make_unique_for_overwrite<char[]>(tailleBloc), tailleBloc, 0});
    }
    Bloc& bloc = blocs_.back();
    char* sortie = bloc.octets.get() + bloc.utilises;
    for (const std::string_view texte : {ligne.Auteur, ligne.NomNiveau, ligne.Fichier}) {
        std::memcpy(sortie, texte.data(), texte.size());
        sortie += texte.size();
    }
    // The start is recorded before utilises advances. An author or level name takes at most 31 * 3
    // = 93 bytes, which fits the 8-bit lengths.
    lignes_.push_back(Ligne{static_cast<std::uint32_t>(blocs_.size() - 1),
                            static_cast<std::uint32_t>(bloc.utilises),
                            static_cast<std::uint16_t>(ligne.Fichier.size()),
                            static_cast<std::uint8_t>(ligne.Auteur.size()),
                            static_cast<std::uint8_t>(ligne.NomNiveau.size()), ligne.Niveau,
                            static_cast<std::uint16_t>(ligne.Taille)});
    bloc.utilises += taille;
}

// Offsets follow from the lengths: with debut 100 and lengths 4 and 6, the level name starts at
// 104 and the file name at 110. rang must be below size().
VueLigneKRP LignesCompactes::operator[](std::size_t rang) const {
    const Ligne& ligne = lignes_[rang];
    const char* debut = blocs_[ligne.bloc].octets.get() + ligne.debut;
    const std::string_view auteur(debut, ligne.longueurAuteur);
    const std::string_view nomNiveau(debut + ligne.longueurAuteur, ligne.longueurNomNiveau);
    const std::string_view fichier(debut + ligne.longueurAuteur + ligne.longueurNomNiveau,
                                   ligne.longueurFichier);
    return VueLigneKRP{auteur, nomNiveau, ligne.Niveau, ligne.Taille, fichier};
}

std::optional<std::string> AuteurPourNomVide(const LignesCompactes& lignes,
                                             const std::string& texteNom) {
    if (lignes.empty() || !texteNom.empty()) return std::nullopt;
    return SansBlancsAuxBords(lignes[0].Auteur);
}

}  // namespace krp
