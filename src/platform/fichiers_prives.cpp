#include "platform/fichiers_prives.h"

#include <utility>

namespace krp {

Resultat<FichierEnLecture> OuvrirFichierPrive(const std::string& chemin) {
    auto fichier = FichierEnLecture::Ouvrir(chemin, Liens::Refuses);
    if (!fichier) return fichier;
    if (auto prive = fichier.valeur().VerifierPrive(); !prive) return prive.echec();
    return fichier;
}

MarqueEnCours::MarqueEnCours(std::intptr_t poignee, std::string chemin)
    : poignee_(poignee), chemin_(std::move(chemin)) {}

MarqueEnCours::MarqueEnCours(MarqueEnCours&& autre) noexcept
    : poignee_(std::exchange(autre.poignee_, -1)),
      chemin_(std::move(autre.chemin_)),
      fin_(autre.fin_) {}

}  // namespace krp
