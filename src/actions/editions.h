#pragma once

#include <string>

#include "actions/journal.h"
#include "platform/dialogues.h"

namespace krp {

// The edits of the records' names. Each returns whether the list must be refreshed, and keeps
// the previous bytes of what it writes in the journal first.

// Asks for a new author for the record at chemin; a record without moves is left alone.
bool RenommerAuteur(const std::string& chemin, ServiceDialogues& dialogues, const Journal& journal);
// The same for the level's name.
bool RenommerNiveau(const std::string& chemin, ServiceDialogues& dialogues, const Journal& journal);

// Writes the first 31 characters of texteNom as the author of every record of the folder
// typed in textePath, after confirmation; long work shows its progress and may be stopped
// between two records.
bool ModifierTousLesAuteurs(const std::string& texteNom, const std::string& textePath,
                            ServiceDialogues& dialogues, const Journal& journal);

}  // namespace krp
