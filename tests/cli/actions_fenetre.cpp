// The window's own actions, run with scripted answers (every question OK, the name given),
// so that a test can set them beside the command line's and compare the bytes each writes.
// The journal is the user's, found as the command line finds it.
// Usage: actions_fenetre ACTION ARGUMENTS
//   rename-author FILE NAME | rename-level FILE NAME | modifier FOLDER NAME | paste FILE TEXT
//   | undo FOLDER | start (what the window does first: take over what stopped runs left)
//   | import SOURCE FOLDER | best-csv FOLDER CSV (the best solutions' table exported)
#include <cstdio>

#include "actions/annulation.h"
#include "actions/editions.h"
#include "actions/import_enregistrements.h"
#include "actions/journal.h"
#include "actions/meilleures_solutions.h"
#include "actions/mouvements.h"
#include "actions/reprise.h"
#include "cli/commandes.h"
#include "cli/console.h"
#include "platform/contenu_fichier.h"
#include "support/faux_dialogues.h"

int main(int argc, char** argv) {
    const std::vector<std::string> a = krp::cli::Arguments(argc, argv);
    if (a.empty()) {
        std::fprintf(stderr, "usage: actions_fenetre ACTION ARGUMENTS\n");
        return 2;
    }
    const krp::Journal journal = krp::cli::JournalDe(krp::cli::Demande{});
    krp::test::FauxDialogues dialogues;
    for (int i = 0; i < 8; ++i) dialogues.reponsesConfirmer.push_back(true);
    const std::string& action = a[0];
    if (action == "rename-author" && a.size() == 3) {
        dialogues.reponsesSaisir.push_back(a[2]);
        (void)krp::RenommerAuteur(a[1], dialogues, journal);
    } else if (action == "rename-level" && a.size() == 3) {
        dialogues.reponsesSaisir.push_back(a[2]);
        (void)krp::RenommerNiveau(a[1], dialogues, journal);
    } else if (action == "modifier" && a.size() == 3) {
        (void)krp::ModifierTousLesAuteurs(a[2], a[1], dialogues, journal);
    } else if (action == "paste" && a.size() == 3) {
        const auto texte = krp::LireContenu(a[2], krp::kOctetsGardes);
        if (!texte) return 3;
        dialogues.pressePapier.assign(texte.valeur().octets.begin(), texte.valeur().octets.end());
        (void)krp::CollerMouvements(a[1], dialogues, journal);
    } else if (action == "start" && a.size() == 1) {
        krp::ReprendreEcrituresInterrompues(journal, dialogues);
    } else if (action == "import" && a.size() == 3) {
        dialogues.reponsesImport.push_back(true);
        (void)krp::ImporterDepuis(a[1], a[2], journal, dialogues);
    } else if (action == "best-csv" && a.size() == 3) {
        dialogues.reponsesMeilleures = {{krp::ReponseMeilleures::Genre::Exporter, 0}};
        dialogues.reponsesFichier.push_back(a[2]);
        (void)krp::MontrerLesMeilleuresSolutions(a[1], dialogues);
    } else if (action == "undo" && a.size() == 2) {
        (void)krp::AnnulerDerniereModification(a[1], journal, dialogues);
    } else {
        return 2;
    }
    for (const std::string& message : dialogues.messages())
        std::fprintf(stderr, "%s\n", message.c_str());
    return dialogues.messages().empty() ? 0 : 1;
}
