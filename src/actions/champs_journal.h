#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace krp {

// The fields that the journal's files are made of: each its length in decimal, ":", its
// bytes, "\n".
void AjouterChamp(std::vector<std::uint8_t>& sortie, std::span<const std::uint8_t> octets);
void AjouterChamp(std::vector<std::uint8_t>& sortie, std::string_view texte);

// Reads the fields one by one; any fault makes every later read fail.
class LecteurChamps {
  public:
    explicit LecteurChamps(std::span<const std::uint8_t> octets) : octets_(octets) {}

    std::optional<std::span<const std::uint8_t>> Champ();
    std::optional<std::string> Texte(std::size_t longueurMaximale);
    template <typename Entier>
    std::optional<Entier> Nombre(Entier minimum, Entier maximum) {
        const auto texte = Texte(24);
        if (!texte || texte->empty()) return {};
        Entier valeur{};
        const auto [apres, erreur] =
            std::from_chars(texte->data(), texte->data() + texte->size(), valeur);
        if (erreur != std::errc() || apres != texte->data() + texte->size()) return {};
        if (valeur < minimum || valeur > maximum) return {};
        return valeur;
    }
    // A print, as Hex16 writes it.
    std::optional<std::uint64_t> Empreinte();
    std::size_t Position() const { return position_; }
    bool Fini() const { return position_ == octets_.size(); }

  private:
    std::span<const std::uint8_t> octets_;
    std::size_t position_ = 0;
};

}  // namespace krp
