#include "records/lignes_compactes.h"

#include <cstring>

#include "platform/texte.h"

namespace krp {

std::uint32_t LignesCompactes::Garder(std::string_view octets, bool avecLongueur) {
    // A field holds at most 31 characters of at most 3 bytes, a file name a few hundred bytes:
    // every text fits in a block.
    if (octets.empty() && !avecLongueur) return 0;
    const std::size_t entete = !avecLongueur ? 0 : octets.size() < 0x80 ? 1 : 2;
    if (kTailleBloc - utilises_ < entete + octets.size()) {
        blocs_.push_back(std::make_unique_for_overwrite<char[]>(kTailleBloc));
        utilises_ = 0;
    }
    const auto position = static_cast<std::uint32_t>((blocs_.size() - 1) * kTailleBloc + utilises_);
    char* ici = blocs_.back().get() + utilises_;
    if (entete == 1) *ici++ = static_cast<char>(octets.size());
    if (entete == 2) {
        *ici++ = static_cast<char>(0x80 | (octets.size() >> 8));
        *ici++ = static_cast<char>(octets.size() & 0xFF);
    }
    std::memcpy(ici, octets.data(), octets.size());
    utilises_ += entete + octets.size();
    return position;
}

std::string_view LignesCompactes::Fichier(std::uint32_t position) const {
    const char* ici = blocs_[position / kTailleBloc].get() + position % kTailleBloc;
    std::size_t longueur = static_cast<unsigned char>(*ici++);
    if (longueur >= 0x80) longueur = ((longueur & 0x7F) << 8) | static_cast<unsigned char>(*ici++);
    return {ici, longueur};
}

std::uint32_t LignesCompactes::NumeroDe(std::string_view texte, std::uint32_t avant) {
    // Rows in a row mostly share their author and level: those are not even looked up.
    if (avant < noms_.size() && nom(avant) == texte) return avant;
    const auto place = connus_.find(texte);
    if (place != connus_.end()) return place->second;
    const auto numero = static_cast<std::uint32_t>(noms_.size());
    const std::uint32_t debut = Garder(texte);
    noms_.push_back(Nom{debut, static_cast<std::uint32_t>(texte.size())});
    connus_.emplace(nom(numero), numero);
    return numero;
}

void LignesCompactes::Ajouter(const VueLigneKRP& ligne) {
    const std::uint32_t auteurAvant = lignes_.empty() ? 0 : lignes_.back().auteur;
    const std::uint32_t niveauAvant = lignes_.empty() ? 0 : lignes_.back().nomNiveau;
    const std::uint32_t auteur = NumeroDe(ligne.Auteur, auteurAvant);
    const std::uint32_t niveau = NumeroDe(ligne.NomNiveau, niveauAvant);
    lignes_.push_back(Ligne{Garder(ligne.Fichier, true), auteur, niveau, ligne.Niveau,
                            static_cast<std::uint16_t>(ligne.Taille)});
}

void LignesCompactes::Terminer() {
    std::unordered_map<std::string_view, std::uint32_t>().swap(connus_);
}

VueLigneKRP LignesCompactes::operator[](std::size_t rang) const {
    const Ligne& ligne = lignes_[rang];
    return VueLigneKRP{nom(ligne.auteur), nom(ligne.nomNiveau), ligne.Niveau, ligne.Taille,
                       Fichier(ligne.fichier)};
}

std::optional<std::string> AuteurPourNomVide(const LignesCompactes& lignes,
                                             const std::string& texteNom) {
    if (lignes.empty() || !texteNom.empty()) return std::nullopt;
    return SansBlancsAuxBords(lignes[0].Auteur);
}

}  // namespace krp
