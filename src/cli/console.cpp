#include "cli/console.h"

#include "platform/descriptions.h"

namespace krp::cli {

std::string NomDuFlux(Flux flux) {
    switch (flux) {
        case Flux::Entree:
            return "entrée standard";
        case Flux::Sortie:
            return "sortie standard";
        case Flux::Erreur:
            break;
    }
    return "erreur standard";
}

std::string DescriptionEcriture(bool fermee, int numero, Flux flux) {
    // A reader that stopped early is no fault of the disk's.
    if (fermee) return "La " + NomDuFlux(flux) + " est fermée\u00A0: son lecteur s'est arrêté";
    return DescriptionErreurSysteme(numero, NomDuFlux(flux));
}

Statut SortieTamponnee::Vider() {
    if (!tampon_.empty() && etat_) etat_ = Ecrire(flux_, tampon_);
    tampon_.clear();
    return etat_;
}

}  // namespace krp::cli
