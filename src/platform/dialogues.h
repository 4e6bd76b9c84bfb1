#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/boites_analyse.h"
#include "platform/texte.h"

namespace krp {

// Every question put to the user, and the clipboard and wait cursor, go through this
// service so that each action can be run without a window. Texts are UTF-8.
class ServiceDialogues {
  public:
    virtual ~ServiceDialogues() = default;

    // Message with an OK button, no icon, the program's title.
    virtual void Informer(const std::string& texte) = 0;
    // OK and Cancel, question icon, Cancel preselected; true only for OK.
    // Without a title the program's title is shown.
    virtual bool Confirmer(const std::string& texte,
                           const std::optional<std::string>& titre = std::nullopt) = 0;
    // A question whose two buttons say what they do, `non` preselected; true only for `oui`.
    virtual bool Choisir(const std::string& texte, const std::string& titre, const std::string& oui,
                         const std::string& non) {
        (void)oui;
        (void)non;
        return Confirmer(texte, titre);
    }
    // Informer's box with a second button, "Arrêter", beside its OK; true for "Arrêter".
    virtual bool InformerOuArreter(const std::string& texte) {
        Informer(texte);
        return false;
    }
    // A short note that goes by itself, for what was done without a box: nothing to answer.
    virtual void Annoncer(const std::string& texte) { (void)texte; }
    // One-line input; the field's text on OK, an empty text on Cancel.
    virtual std::string Saisir(const std::string& invite, const std::string& titre,
                               const std::string& defaut) = 0;
    // The clipboard's plain text, empty when it holds none.
    virtual std::string LirePressePapier() = 0;
    // The same text in pieces cut between characters, for a reader that needs no whole copy
    // of a large text; stops as soon as `recevoir` returns false.
    virtual void LirePressePapierParMorceaux(
        const std::function<bool(std::string_view)>& recevoir) {
        (void)recevoir(LirePressePapier());
    }
    virtual void EcrirePressePapier(const std::string& texte) = 0;
    // true shows the wait cursor over the whole application, false restores it.
    virtual void Sablier(bool actif) = 0;

    // Progress of long work.
    // Called before each step, fait of total done. Once the work has lasted more than a
    // moment, shows texte, a bar and an "Arrêter" button, and keeps the window painted.
    // Returns false once the user has pressed "Arrêter".
    virtual bool Progression(const std::string& /*texte*/, std::size_t /*fait*/,
                             std::size_t /*total*/) {
        return true;
    }
    // The work is over: the progress box closes.
    virtual void FinProgression() {}

    // Looking before writing: the paste preview, a record's details, the folder check.
    // The paste preview, "Coller" and "Annuler", Annuler preselected; true only for Coller.
    virtual bool ConfirmerCollage(const ApercuCollage& apercu) = 0;
    // True when the user asks for the details on the clipboard.
    virtual bool MontrerDetails(const DetailsEnregistrement& details) = 0;
    // The problem whose row the user opened, to see its record in the list; none when the
    // box was only closed.
    virtual std::optional<std::size_t> MontrerBilan(const BilanDossier& bilan) = 0;
    // The best solution of each level: "Afficher", "Exporter…" or "Fermer".
    virtual ReponseMeilleures MontrerMeilleures(const TableMeilleures& table) {
        (void)table;
        return {};
    }
    // The import's preview, "Importer" and "Annuler", Annuler preselected; true only for
    // Importer.
    virtual bool ConfirmerImport(const ApercuImport& apercu) {
        return Confirmer(apercu.resume, std::string("Importer des enregistrements"));
    }
    // A folder the user picks, starting from `depart`; none for Annuler.
    virtual std::optional<std::string> ChoisirDossier(const std::string& titre,
                                                      const std::string& depart) {
        (void)titre;
        (void)depart;
        return std::nullopt;
    }
    virtual void MontrerAPropos(const AProposDuProgramme& apropos) { (void)apropos; }

    // Files the user names, and the comparison of two records. None is answered as Annuler
    // where there is no box; the comparison is then told in one message.
    // The path chosen in a save box (the box itself asks before replacing a file).
    virtual std::optional<std::string> ChoisirFichierAEnregistrer(const ChoixFichier& choix) {
        (void)choix;
        return std::nullopt;
    }
    // The path of an existing file chosen in an open box.
    virtual std::optional<std::string> ChoisirFichierAOuvrir(const ChoixFichier& choix) {
        (void)choix;
        return std::nullopt;
    }
    virtual void MontrerComparaison(const ComparaisonEnregistrements& comparaison) {
        Informer(TexteDeLaComparaison(comparaison));
    }
};

// A failure as the user reads it: "Erreur: " and its description.
inline void InformerErreur(ServiceDialogues& dialogues, const std::string& description) {
    dialogues.Informer("Erreur: " + description);
}

// Shows the wait cursor for its lifetime; Restaurer() ends it early, once.
class SablierActif {
  public:
    explicit SablierActif(ServiceDialogues& dialogues) : dialogues_(dialogues) {
        dialogues_.Sablier(true);
    }
    ~SablierActif() { Restaurer(); }
    SablierActif(const SablierActif&) = delete;
    SablierActif& operator=(const SablierActif&) = delete;

    void Restaurer() {
        if (actif_) {
            actif_ = false;
            dialogues_.Sablier(false);
        }
    }

  private:
    ServiceDialogues& dialogues_;
    bool actif_ = true;
};

// Ends the progress shown through the service when it goes, whatever the way out.
class ProgressionActive {
  public:
    explicit ProgressionActive(ServiceDialogues& dialogues) : dialogues_(dialogues) {}
    ~ProgressionActive() { Terminer(); }
    ProgressionActive(const ProgressionActive&) = delete;
    ProgressionActive& operator=(const ProgressionActive&) = delete;

    // Closes the progress box early, before a message; once.
    void Terminer() {
        if (active_) dialogues_.FinProgression();
        active_ = false;
    }

    // "<quoi> : n sur N", the numbers grouped by three; false once the user asked to stop.
    bool Avancer(const std::string& quoi, std::size_t fait, std::size_t total) {
        return dialogues_.Progression(
            quoi + "\u00a0: " + ChiffresGroupes(fait) + " sur " + ChiffresGroupes(total), fait,
            total);
    }

  private:
    ServiceDialogues& dialogues_;
    bool active_ = true;
};

}  // namespace krp
