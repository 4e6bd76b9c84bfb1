#pragma once

#include <string>
#include <string_view>

#include "platform/chemins.h"

namespace krp {

// A folder as the tool works in it: its path with one final separator, so that a file of it
// is that path followed by the file's name, with no separator added. A text becomes one
// through AvecSlashFinal: "a" and "a/" name one Dossier, and an empty text a lone separator,
// the root of the current drive. The text typed in the path box is
// no Dossier: it is saved as typed, and names a Dossier only once the refresh reads it.
class Dossier {
  public:
    explicit Dossier(std::string_view texte = {}, char separateur = kSeparateur)
        : chemin_(AvecSlashFinal(texte, separateur)) {}

    // With its final separator.
    const std::string& chemin() const { return chemin_; }
    // The file of that name in the folder.
    std::string fichier(std::string_view nom) const {
        std::string chemin = chemin_;
        chemin += nom;
        return chemin;
    }

    friend bool operator==(const Dossier&, const Dossier&) = default;

  private:
    std::string chemin_;
};

}  // namespace krp
