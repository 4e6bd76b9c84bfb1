#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/dialogues.h"

namespace krp::cli {

// How the questions of an action are answered on the command line.
struct Reponses {
    bool oui = false;          // --yes: every question answered yes, none asked
    bool sansJournal = false;  // --sans-journal: going on without a copy is the wish
    bool terminal = false;     // standard input is a terminal that may be asked
};

// The dialog service of the command line: messages go to standard error, questions are
// answered from the options or asked at the terminal, the name asked for is the one given.
class DialoguesConsole : public ServiceDialogues {
  public:
    explicit DialoguesConsole(Reponses reponses) : reponses_(reponses) {}

    void Informer(const std::string& texte) override;
    bool Confirmer(const std::string& texte, const std::optional<std::string>& titre) override;
    std::string Saisir(const std::string& invite, const std::string& titre,
                       const std::string& defaut) override;
    std::string LirePressePapier() override { return {}; }
    void EcrirePressePapier(const std::string& texte) override { pressePapier_ = texte; }
    void Sablier(bool) override {}
    bool Progression(const std::string& texte, std::size_t fait, std::size_t total) override;
    void FinProgression() override;
    bool ConfirmerCollage(const ApercuCollage&) override { return false; }
    bool MontrerDetails(const DetailsEnregistrement&) override { return false; }
    std::optional<std::size_t> MontrerBilan(const BilanDossier&) override { return {}; }
    // The import's preview on standard error, then its question, unless --yes.
    bool ConfirmerImport(const ApercuImport& apercu) override;

    // What Saisir answers: the name given on the command line.
    void DefinirReponse(std::string reponse) { reponse_ = std::move(reponse); }
    // What the copy put on the clipboard, if anything.
    const std::optional<std::string>& pressePapier() const { return pressePapier_; }

    // Failures told so far ("Erreur: ...", "Désolé, ...").
    std::size_t echecs() const { return echecs_; }
    // A question went unanswered: no terminal and no --yes.
    bool sansReponse() const { return sansReponse_; }
    // The write refused for lack of a copy (a failure, told as one).
    bool refuse() const { return refuse_; }
    // A question answered no at the terminal: the user's choice, not a failure.
    bool non() const { return non_; }

  private:
    Reponses reponses_;
    std::string reponse_;
    std::optional<std::string> pressePapier_;
    std::size_t echecs_ = 0;
    bool sansReponse_ = false;
    bool refuse_ = false;
    bool non_ = false;
    bool progressionAffichee_ = false;
    std::size_t dernierPourcent_ = 101;
    // Whether the progress has a terminal to go to, looked at once.
    std::optional<bool> erreurAuTerminal_;
};

// A message of the tool's own on standard error, with its line end.
void Dire(const std::string& texte);

}  // namespace krp::cli
