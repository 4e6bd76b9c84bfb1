#include "platform/dossier_resolu.h"

#include "platform/chemins.h"

namespace krp {

Resultat<DossierResolu> DossierDuFichier(const std::string& chemin) {
    const std::string nom = NomDuFichier(chemin);
    return ResoudreDossier(chemin.substr(0, chemin.size() - nom.size()));
}

}  // namespace krp
