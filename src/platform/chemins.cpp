/*
 * Adds, removes or cuts at a separator by looking at the characters alone, never asking the file
 * system about the path.
 */
#include "platform/chemins.h"

namespace krp {

std::string AvecSlashFinal(std::string_view texte, char separateur) {
    std::string resultat(texte);
    if (resultat.empty() || resultat.back() != separateur) resultat.push_back(separateur);
    return resultat;
}

std::string SansSlashFinal(std::string_view texte, char separateur) {
    if (!texte.empty() && texte.back() == separateur) texte.remove_suffix(1);
    return std::string(texte);
}

std::string NomDuFichier(std::string_view texte, char separateur) {
    // With '/', "/tmp/" gives an empty name, since nothing follows the last separator.
    const auto position = texte.rfind(separateur);
    return std::string(position == std::string_view::npos ? texte : texte.substr(position + 1));
}

}  // namespace krp
