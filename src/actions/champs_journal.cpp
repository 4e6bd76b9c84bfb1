#include "actions/champs_journal.h"

#include "actions/empreinte.h"

namespace krp {

void AjouterChamp(std::vector<std::uint8_t>& sortie, std::span<const std::uint8_t> octets) {
    const std::string longueur = std::to_string(octets.size()) + ":";
    sortie.insert(sortie.end(), longueur.begin(), longueur.end());
    sortie.insert(sortie.end(), octets.begin(), octets.end());
    sortie.push_back('\n');
}

void AjouterChamp(std::vector<std::uint8_t>& sortie, std::string_view texte) {
    AjouterChamp(sortie,
                 std::span(reinterpret_cast<const std::uint8_t*>(texte.data()), texte.size()));
}

std::optional<std::span<const std::uint8_t>> LecteurChamps::Champ() {
    std::size_t longueur = 0;
    const char* debut = reinterpret_cast<const char*>(octets_.data()) + position_;
    const char* fin = reinterpret_cast<const char*>(octets_.data()) + octets_.size();
    const auto [apres, erreur] = std::from_chars(debut, fin, longueur);
    if (erreur != std::errc() || apres == debut || apres == fin || *apres != ':') return {};
    const std::size_t donnees = static_cast<std::size_t>(apres - debut) + position_ + 1;
    if (longueur >= octets_.size() - donnees || octets_[donnees + longueur] != '\n') return {};
    position_ = donnees + longueur + 1;
    return octets_.subspan(donnees, longueur);
}

std::optional<std::string> LecteurChamps::Texte(std::size_t longueurMaximale) {
    const auto champ = Champ();
    if (!champ || champ->size() > longueurMaximale) return {};
    return std::string(champ->begin(), champ->end());
}

std::optional<std::uint64_t> LecteurChamps::Empreinte() {
    const auto texte = Texte(16);
    if (!texte) return {};
    return DepuisHex16(*texte);
}

}  // namespace krp
