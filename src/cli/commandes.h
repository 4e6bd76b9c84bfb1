#pragma once

#include <string>

#include "actions/journal.h"
#include "cli/demande.h"
#include "cli/dialogues_console.h"

namespace krp::cli {

// Runs what the command line asks for; returns the exit code.
int Executer(const Demande& demande);

// The commands that only read.
int Lister(const Demande& demande);
int Montrer(const Demande& demande);
int Verifier(const Demande& demande);
int Exporter(const Demande& demande);
int Comparer(const Demande& demande);

// The commands that write, each with the window's own action.
int Importer(const Demande& demande);
int ChangerAuteur(const Demande& demande);
int ChangerNiveau(const Demande& demande);
int Annuler(const Demande& demande);

std::string Aide();
std::string Version();

// "Erreur: " and the description on standard error, as the window's boxes say it.
void DireErreur(const std::string& description);

// The window's journal, or none with --sans-journal.
Journal JournalDe(const Demande& demande);
// How the questions are answered; entreeLue: standard input gave the text, so cannot answer.
Reponses ReponsesDe(const Demande& demande, bool entreeLue = false);

}  // namespace krp::cli
