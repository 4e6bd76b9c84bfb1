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

struct Constat {
    Etat etat;
    std::optional<IdentiteFichier> identite;  // the file looked at, for the write to check
};

Constat EtatDe(const CopieEnregistrement& copie, const std::string& chemin) {
    if (!Existe(chemin)) return {Etat::Disparu, std::nullopt};
    const auto actuel =
        LireContenu(chemin, std::max<std::uint64_t>(copie.tailleApres, copie.avant.size()));
    if (!actuel) return {Etat::Change, std::nullopt};
    const auto& octets = actuel.valeur().octets;
    if (octets == copie.avant) return {Etat::CommeAvant, actuel.valeur().identite};
    return {LaissePar(copie, octets) ? Etat::CommeLaisse : Etat::Change, actuel.valeur().identite};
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
            const Constat constat = EtatDe(copie, chemin);
            if (constat.etat == Etat::CommeAvant) continue;
            if (constat.etat != Etat::CommeLaisse &&
                !RestaurerQuandMeme(dialogues, resume->action, copie.nom, constat.etat)) {
                continue;
            }
            // Only over the file looked at: one put there meanwhile is left alone.
            const auto restaure = RemplacerFichier(chemin, copie.avant, false, constat.identite);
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
