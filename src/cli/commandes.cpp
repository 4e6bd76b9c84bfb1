#include "cli/commandes.h"

#include "actions/reprise.h"
#include "cli/console.h"
#include "cli/controles.h"
#include "cli/table_commandes.h"
#include "platform/dossiers_utilisateur.h"

namespace krp::cli {

void DireErreur(const std::string& description) { Dire("Erreur: " + description); }

bool Valable(const Statut& statut) {
    if (!statut) DireErreur(statut.description());
    return statut.reussi();
}

bool CheminsValables(const std::vector<std::string>& chemins) {
    for (const std::string& chemin : chemins) {
        if (!Valable(CheminAcceptable(chemin))) return false;
    }
    return true;
}

Journal JournalDe(const Demande& demande) {
    if (demande.sansJournal) return Journal(std::nullopt);
    // The window's own state folder, so that either front undoes what the other did.
    return Journal(DossiersDeLUtilisateur().etat);
}

Reponses ReponsesDe(const Demande& demande, bool entreeLue) {
    // Asking takes a terminal on both sides: standard input for the answer and standard error for
    // the question, as standard output is kept for data.
    return Reponses{demande.oui, demande.sansJournal,
                    !entreeLue && EstUnTerminal(Flux::Entree) && EstUnTerminal(Flux::Erreur)};
}

// Before a command writes a record: what a stopped run left is taken over, in the user's
// journal even with --sans-journal, so that no later write is mistaken for a torn one.
void ReprendreAvantEcriture(const Demande& demande) {
    if (demande.essai) return;
    DialoguesConsole dialogues(ReponsesDe(demande));
    ReprendreEcrituresInterrompues(Journal(DossiersDeLUtilisateur().etat), dialogues);
}

int Executer(const Demande& demande) {
    SortieTamponnee sortie(Flux::Sortie);
    int code = kFait;
    if (demande.commande == "--help") {
        sortie.Ajouter(Aide());
    } else if (demande.commande == "--version") {
        sortie.Ajouter(Version());
    } else if (demande.aide) {
        sortie.Ajouter(AideDe(*demande.definition));
    } else {
        if (demande.definition->ecrit) ReprendreAvantEcriture(demande);
        code = demande.definition->traitement(demande, sortie);
    }
    if (const Statut ecrit = sortie.Vider(); !ecrit) {
        DireErreur(ecrit.description());
        return kEchec;
    }
    return code;
}

}  // namespace krp::cli
