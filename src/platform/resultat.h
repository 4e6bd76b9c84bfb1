#pragma once

#include <string>
#include <utility>
#include <variant>

namespace krp {

// A failure, with the one-line French description the user will read.
struct Echec {
    std::string description;
};

// Either a value or the failure that prevented it: errors travel as values. Every operation
// of the core that may fail returns one (or a Statut), whose description is what the user
// reads after "Erreur: "; the action that shows it also hands it back to its caller.
template <typename T>
class [[nodiscard]] Resultat {
  public:
    Resultat(T valeur) : contenu_(std::move(valeur)) {}
    Resultat(Echec echec) : contenu_(std::move(echec)) {}

    bool reussi() const { return std::holds_alternative<T>(contenu_); }
    explicit operator bool() const { return reussi(); }

    T& valeur() { return std::get<T>(contenu_); }
    const T& valeur() const { return std::get<T>(contenu_); }
    T* operator->() { return &valeur(); }
    const T* operator->() const { return &valeur(); }
    T& operator*() { return valeur(); }
    const T& operator*() const { return valeur(); }
    const Echec& echec() const { return std::get<Echec>(contenu_); }
    const std::string& description() const { return echec().description; }

  private:
    std::variant<T, Echec> contenu_;
};

// For operations that return nothing but may fail.
struct Rien {};
using Statut = Resultat<Rien>;
inline Statut Reussite() { return Rien{}; }

}  // namespace krp
