#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "actions/journal.h"
#include "cli/demande.h"
#include "cli/dialogues_console.h"

namespace krp::cli {

class SortieTamponnee;

// Runs what the command line asks for; returns the exit code. A failed write of standard
// output ends it with "Erreur: " and kEchec, whatever the command did.
int Executer(const Demande& demande);

// The commands that only read.
int Lister(const Demande& demande, SortieTamponnee& sortie);
int Montrer(const Demande& demande, SortieTamponnee& sortie);
int Verifier(const Demande& demande, SortieTamponnee& sortie);
int Exporter(const Demande& demande, SortieTamponnee& sortie);
int Comparer(const Demande& demande, SortieTamponnee& sortie);

// The commands that write, each with the window's own action.
int Importer(const Demande& demande, SortieTamponnee& sortie);
int ChangerAuteur(const Demande& demande, SortieTamponnee& sortie);
int ChangerNiveau(const Demande& demande, SortieTamponnee& sortie);
int Annuler(const Demande& demande, SortieTamponnee& sortie);

// For curators: the best solution of each level, and records brought in from another folder.
int Meilleures(const Demande& demande, SortieTamponnee& sortie);
int Fusionner(const Demande& demande, SortieTamponnee& sortie);

// What a run that asked questions ends with, when it wrote nothing.
int SansEcriture(const DialoguesConsole& dialogues);
// The exit code of a run over several records, real or dry.
int Bilan(std::size_t faits, std::size_t echecs);
// The one line after every write: "3 enregistrements modifiés, 0 en échec".
void Resumer(const Demande& demande, std::size_t faits, std::size_t echecs,
             std::string_view singulier, std::string_view pluriel);

// "Erreur: " and the description on standard error, as the window's boxes say it.
void DireErreur(const std::string& description);
// Whether the check passed; else its failure is told.
bool Valable(const Statut& statut);
// The checks of a command's paths (CheminAcceptable), the first failure told.
bool CheminsValables(const std::vector<std::string>& chemins);

// The window's journal, or none with --sans-journal.
Journal JournalDe(const Demande& demande);
// How the questions are answered; entreeLue: standard input gave the text, so cannot answer.
Reponses ReponsesDe(const Demande& demande, bool entreeLue = false);

}  // namespace krp::cli
