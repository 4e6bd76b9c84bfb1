#include "cli/dialogues_console.h"

#include "actions/copie_avant.h"
#include "cli/arret.h"
#include "cli/console.h"

namespace krp::cli {

void Dire(const std::string& texte) { (void)Ecrire(Flux::Erreur, texte + "\n"); }

void DialoguesConsole::Informer(const std::string& texte) {
    FinProgression();
    Dire(texte);
    // Failures are recognized by how the message begins, so rewording these prefixes in the
    // actions would make failures go uncounted.
    if (texte.starts_with("Erreur: ") || texte.starts_with("Désolé")) ++echecs_;
}

bool DialoguesConsole::Confirmer(const std::string& texte, const std::optional<std::string>&) {
    FinProgression();
    if (const auto cause = CauseSansCopie(texte)) {
        if (reponses_.sansJournal) {
            Dire(
                "Aucune copie n'est gardée dans le journal d'annulation (--sans-journal)\u00A0: "
                "cette modification ne pourra pas être annulée.");
            return true;
        }
        // A script never writes without its copy unless it asked to.
        if (!reponses_.terminal || reponses_.oui) {
            Dire(
                "Erreur: impossible de garder une copie des enregistrements avant leur "
                "modification (" +
                *cause + ")\u202F; rien n'est écrit (--sans-journal pour écrire sans copie).");
            ++echecs_;
            refuse_ = true;
            return false;
        }
    } else if (reponses_.oui) {
        return true;
    } else if (!reponses_.terminal) {
        Dire(texte);
        Dire("Pas de question sans terminal\u00A0: relancez avec --yes pour répondre oui.");
        sansReponse_ = true;
        return false;
    }
    (void)Ecrire(Flux::Erreur, texte + " [o/N] ");
    const auto ligne = LireLigne();
    const bool oui = ligne && (*ligne == "o" || *ligne == "O" || *ligne == "oui" ||
                               *ligne == "Oui" || *ligne == "y" || *ligne == "yes");
    if (!oui) non_ = true;
    return oui;
}

bool DialoguesConsole::ConfirmerImport(const ApercuImport& apercu) {
    if (reponses_.oui) return true;
    FinProgression();
    for (const auto& [fichier, sort] : apercu.fichiers) Dire("  " + fichier + "\u00A0: " + sort);
    return Confirmer(apercu.resume + "\nImporter\u202F?", std::nullopt);
}

std::string DialoguesConsole::Saisir(const std::string&, const std::string&, const std::string&) {
    // The prompt and the default are ignored; the answer was set beforehand with DefinirReponse.
    return reponse_;
}

bool DialoguesConsole::Progression(const std::string& texte, std::size_t fait, std::size_t total) {
    // Ctrl+C or SIGTERM: the work stops between two records, as "Arrêter" stops it.
    if (SignalRecu() != 0) return false;
    // Only a person watching needs it, and only for long work.
    if (total < 200) return true;
    if (!erreurAuTerminal_) erreurAuTerminal_ = EstUnTerminal(Flux::Erreur);
    if (!*erreurAuTerminal_) return true;
    const std::size_t pourcent = fait * 100 / total;
    if (pourcent == dernierPourcent_) return true;
    dernierPourcent_ = pourcent;
    progressionAffichee_ = true;
    // Spaces rather than a terminal's escape, which not every Windows console reads.
    (void)Ecrire(Flux::Erreur, "\r" + texte + " (" + std::to_string(pourcent) + "\u00A0%)   ");
    return true;
}

void DialoguesConsole::FinProgression() {
    if (!progressionAffichee_) return;
    progressionAffichee_ = false;
    // 101 is no real percentage, so the next long task draws its first step even at 0.
    dernierPourcent_ = 101;
    (void)Ecrire(Flux::Erreur, "\r" + std::string(79, ' ') + "\r");
}

}  // namespace krp::cli
