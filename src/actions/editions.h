#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "actions/journal.h"
#include "platform/dialogues.h"
#include "platform/fichier_lu.h"
#include "records/enregistrement.h"

namespace krp {

// The edits of the records' names. Each returns whether the list must be refreshed, and keeps
// the previous bytes of what it writes in the journal first.

// Asks for a new author for the record at chemin; a record without moves is left alone.
bool RenommerAuteur(const std::string& chemin, ServiceDialogues& dialogues, const Journal& journal);
// The same for the level's name.
bool RenommerNiveau(const std::string& chemin, ServiceDialogues& dialogues, const Journal& journal);

// How many records a run wrote and how many it could not, for a caller that reports it.
struct BilanEcritures {
    std::size_t ecrits = 0;
    std::size_t echecs = 0;
};

// Writes the first 31 characters of texteNom as the author of every record of the folder
// typed in textePath, after confirmation; long work shows its progress and may be stopped
// between two records. With bilan, counts the records written and those that failed.
bool ModifierTousLesAuteurs(const std::string& texteNom, const std::string& textePath,
                            ServiceDialogues& dialogues, const Journal& journal,
                            BilanEcritures* bilan = nullptr);

// After a write of that name: a note when the records could not hold it as typed.
void AnnoncerLeNomEcrit(const std::string& nom, ServiceDialogues& dialogues);

// The same for the records noms of the folder repertoire (with its final separator) only, in
// that order, after the same question: the command line leaves out what it could not read.
// `lus` holds the reads the caller made of them, in that order, for their copies and writes.
bool ModifierLesAuteurs(const std::string& texteNom, const std::string& repertoire,
                        const std::vector<std::string>& noms, ServiceDialogues& dialogues,
                        const Journal& journal, BilanEcritures* bilan = nullptr,
                        std::vector<std::optional<FichierLu>> lus = {});

// What an edit of several records does to each.
using Changement = std::function<void(EnregistrementKRP&)>;

// The loop of every edit of several records: the copy of each into one journal entry named
// `action`, then the change and the write of each, in the order given, with progress and
// "Arrêter". A record that cannot be read, or has changed since its copy, stops the loop
// with a message; returns false then, as the list is not to be refreshed.
// Each record is read once for its copy; its write goes through that read (FichierLu), and
// `lus` may hold the reads the caller made already.
bool ModifierLesEnregistrements(const std::string& action, const std::string& repertoire,
                                const std::vector<std::string>& noms, const Changement& changer,
                                ServiceDialogues& dialogues, const Journal& journal,
                                BilanEcritures* bilan = nullptr,
                                std::vector<std::optional<FichierLu>> lus = {});

}  // namespace krp
