#include "actions/annulation.h"

#include "platform/chemins.h"
#include "platform/fichiers.h"

namespace krp {
namespace {

const std::string kTitre = "Annuler la dernière modification";

std::string Enregistrements(std::size_t nombre) {
    return std::to_string(nombre) + (nombre > 1 ? " enregistrements" : " enregistrement");
}

// What the file holds now, against the copy.
enum class Etat { CommeAvant, CommeLaisse, Change, Disparu };

Etat EtatDe(const CopieEnregistrement& copie, const std::string& chemin) {
    if (!Existe(chemin)) return Etat::Disparu;
    const auto actuel =
        LireContenu(chemin, std::max<std::uint64_t>(copie.tailleApres, copie.avant.size()));
    if (!actuel) return Etat::Change;
    if (actuel.valeur() == copie.avant) return Etat::CommeAvant;
    return LaissePar(copie, actuel.valeur()) ? Etat::CommeLaisse : Etat::Change;
}

bool RestaurerQuandMeme(ServiceDialogues& dialogues, const std::string& action,
                        const std::string& nom, Etat etat) {
    const std::string quoi =
        etat == Etat::Disparu ? "Le fichier " + nom + " n'existe plus."
                              : "Le fichier " + nom + " a été modifié depuis « " + action + " ».";
    return dialogues.Confirmer(quoi + " Le remettre quand même comme avant « " + action + " » ?",
                               kTitre);
}

}  // namespace

bool PeutAnnuler(const std::string& textePath, const Journal& journal) {
    return journal.Derniere(AvecSlashFinal(textePath)).has_value();
}

bool AnnulerDerniereModification(const std::string& textePath, const Journal& journal,
                                 ServiceDialogues& dialogues) {
    const std::string dossier = AvecSlashFinal(textePath);
    const auto resume = journal.Derniere(dossier);
    if (!resume) return false;
    if (!dialogues.Confirmer("Annuler « " + resume->action + " » sur " +
                                 Enregistrements(resume->nombre) + " de " + dossier + " ?",
                             kTitre)) {
        return false;
    }
    auto entree = journal.Lire(resume->fichier);
    if (!entree) {
        InformerErreur(dialogues, entree.description());
        return false;
    }

    const auto& copies = entree.valeur().enregistrements;
    std::vector<CopieEnregistrement> nonRestaures;
    std::string echecs;
    {
        ProgressionActive progression(dialogues);
        for (std::size_t k = 0; k < copies.size(); ++k) {
            // Stopped: the entry stays whole; what is restored already is skipped next time.
            if (!progression.Avancer("Modification des enregistrements", k, copies.size())) {
                return true;
            }
            const CopieEnregistrement& copie = copies[k];
            const std::string chemin = dossier + copie.nom;
            const Etat etat = EtatDe(copie, chemin);
            if (etat == Etat::CommeAvant) continue;
            if (etat != Etat::CommeLaisse &&
                !RestaurerQuandMeme(dialogues, resume->action, copie.nom, etat)) {
                continue;
            }
            const auto restaure = RemplacerFichier(chemin, copie.avant, false);
            if (!restaure) {
                echecs += "\n" + restaure.description();
                nonRestaures.push_back(copie);
            }
        }
    }
    if (nonRestaures.empty()) {
        journal.Retirer(resume->fichier);
    } else {
        // What failed can be tried again.
        entree.valeur().enregistrements = std::move(nonRestaures);
        (void)journal.Remplacer(resume->fichier, entree.valeur());
        InformerErreur(dialogues,
                       "ces enregistrements n'ont pas pu être remis comme avant :" + echecs);
    }
    return true;
}

}  // namespace krp
