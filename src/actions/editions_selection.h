#pragma once

#include <string>
#include <vector>

#include "actions/editions.h"
#include "actions/journal.h"
#include "platform/dialogues.h"

namespace krp {

// The edits of several records chosen in the list: the files `noms` of the folder
// `repertoire` (with its final separator), in the list's order. Each asks once, then writes
// every record with progress and "Arrêter", keeping them all in one journal entry, so that
// one undo takes the whole edit back. Each returns whether the list must be refreshed; with
// bilan, counts the records written and those that failed.

// The first 31 characters of texteNom as the author of each record, after the question of
// "Modifier" put for these records.
bool ModifierLaSelection(const std::string& texteNom, const std::string& repertoire,
                         const std::vector<std::string>& noms, ServiceDialogues& dialogues,
                         const Journal& journal, BilanEcritures* bilan = nullptr);

// One new author, or level name, asked once for all the records; the box shows the one they
// share, if they share one.
bool RenommerAuteurDeLaSelection(const std::string& repertoire,
                                 const std::vector<std::string>& noms, ServiceDialogues& dialogues,
                                 const Journal& journal, BilanEcritures* bilan = nullptr);
bool RenommerNiveauDeLaSelection(const std::string& repertoire,
                                 const std::vector<std::string>& noms, ServiceDialogues& dialogues,
                                 const Journal& journal, BilanEcritures* bilan = nullptr);

}  // namespace krp
