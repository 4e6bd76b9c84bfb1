#include "actions/reprise.h"

#include <algorithm>

#include "platform/fichiers.h"

namespace krp {
namespace {

// Whether the record may be one that a write of the entry left half-done: a write in place
// only ever leaves a size between the old one and the new one.
bool APeutEtreMoitieEcrit(const CopieEnregistrement& copie,
                          const std::vector<std::uint8_t>& octets) {
    const std::uint64_t taille = octets.size();
    const std::uint64_t avant = copie.avant.size();
    return octets != copie.avant && !LaissePar(copie, octets) &&
           taille >= std::min(avant, copie.tailleApres) &&
           taille <= std::max(avant, copie.tailleApres);
}

}  // namespace

void ReprendreEcrituresInterrompues(const Journal& journal, ServiceDialogues& dialogues) {
    for (auto& interrompue : journal.Interrompues()) {
        const auto entree = journal.Lire(interrompue.fichier);
        if (!entree) continue;  // gone with its undo, or set aside at the next undo
        std::string remis;
        std::string echecs;
        for (const auto& copie : entree.valeur().enregistrements) {
            const std::string chemin = entree.valeur().dossier + copie.nom;
            const auto actuel =
                LireContenu(chemin, std::max<std::uint64_t>(copie.avant.size(), copie.tailleApres),
                            Liens::Refuses);
            if (!actuel || !APeutEtreMoitieEcrit(copie, actuel.valeur().octets)) continue;
            const auto restaure = RemplacerFichier(chemin, copie.avant, false,
                                                   actuel.valeur().identite, Liens::Refuses);
            if (restaure) {
                remis += "\n" + chemin;
            } else {
                echecs += "\n" + restaure.description();
            }
        }
        if (!remis.empty()) {
            dialogues.Informer("Le programme a été arrêté pendant « " + entree.valeur().action +
                               " » : ces enregistrements, restés à moitié écrits, sont remis "
                               "comme avant :" +
                               remis);
        }
        if (!echecs.empty()) {
            // The mark stays, for the next start to try again.
            InformerErreur(dialogues,
                           "le programme a été arrêté pendant « " + entree.valeur().action +
                               " » et ces enregistrements à moitié écrits n'ont pas pu être "
                               "remis comme avant :" +
                               echecs);
            interrompue.marque.Laisser();
        }
    }
}

}  // namespace krp
