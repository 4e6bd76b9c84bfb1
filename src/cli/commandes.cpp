#include "cli/commandes.h"

#include "actions/reprise.h"
#include "cli/console.h"
#include "platform/dossiers_utilisateur.h"

namespace krp::cli {

void DireErreur(const std::string& description) { Dire("Erreur: " + description); }

Journal JournalDe(const Demande& demande) {
    if (demande.sansJournal) return Journal(std::nullopt);
    // The window's own state folder, so that either front undoes what the other did.
    return Journal(DossiersDeLUtilisateur().etat);
}

Reponses ReponsesDe(const Demande& demande, bool entreeLue) {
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
    const std::string& c = demande.commande;
    if (c == "import" || c == "set-author" || c == "set-level" || c == "undo") {
        ReprendreAvantEcriture(demande);
    }
    if (c == "--help") return Ecrire(Flux::Sortie, Aide()) ? kFait : kEchec;
    if (c == "--version") return Ecrire(Flux::Sortie, Version()) ? kFait : kEchec;
    if (c == "list") return Lister(demande);
    if (c == "show") return Montrer(demande);
    if (c == "check") return Verifier(demande);
    if (c == "export") return Exporter(demande);
    if (c == "import") return Importer(demande);
    if (c == "set-author") return ChangerAuteur(demande);
    if (c == "set-level") return ChangerNiveau(demande);
    if (c == "compare") return Comparer(demande);
    if (c == "undo") return Annuler(demande);
    return kUsage;
}

}  // namespace krp::cli
