#include "platform/descriptions.h"

namespace krp {

// The same sentences on every system.
std::string DescriptionCause(CauseFichier cause, const std::string& chemin) {
    switch (cause) {
        case CauseFichier::PasUnFichierOrdinaire:
            return "Ce n'est pas un fichier ordinaire (tube, périphérique ou autre)\u00a0: " +
                   chemin;
        case CauseFichier::LienEtranger:
            return "Lien d'un autre utilisateur, non suivi\u00a0: " + chemin;
        case CauseFichier::CibleEtrangere:
            return "Lien vers le fichier d'un autre utilisateur, non suivi\u00a0: " + chemin;
        case CauseFichier::FichierChange:
            return "Le fichier a changé sur le disque depuis sa lecture, rien n'est écrit\u00a0: " +
                   chemin;
        case CauseFichier::FichierTropGrand:
            return "Fichier trop grand\u00a0: " + chemin;
        case CauseFichier::EstUnLien:
            return "C'est un lien symbolique, non suivi\u00a0: " + chemin;
        case CauseFichier::PasALUtilisateur:
            return "Fichier d'un autre utilisateur\u00a0: " + chemin;
        case CauseFichier::OuvertAuxAutres:
            return "D'autres utilisateurs peuvent y écrire\u00a0: " + chemin;
        case CauseFichier::AutresNoms:
            return "Le fichier a d'autres noms (liens physiques)\u00a0: " + chemin;
        case CauseFichier::PasUnDossier:
            return "Ce n'est pas un dossier\u00a0: " + chemin;
    }
    return chemin;
}

}  // namespace krp
