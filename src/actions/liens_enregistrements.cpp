#include "actions/liens_enregistrements.h"

#include "platform/chemins.h"
#include "platform/noms_fichiers.h"

namespace krp {

Statut EcriturePermise(const std::string& chemin, const DossierResolu& dossier) {
    const auto cible = CibleDUneEcriture(chemin);
    if (!cible) return cible.echec();
    if (cible.valeur() == chemin) return Reussite();
    const auto sien = DossierDuFichier(cible.valeur());
    if (!sien || sien.valeur().identite != dossier.identite ||
        !FinitParExtension(NomDuFichier(cible.valeur()), ".krp")) {
        return Echec{"Lien vers un fichier hors du dossier des enregistrements, non suivi\u00a0: " +
                     chemin};
    }
    return Reussite();
}

std::string NonEnregistrement(const std::string& chemin) {
    return "Ce n'est pas un enregistrement (.krp), rien n'y est écrit\u00a0: " + chemin;
}

}  // namespace krp
