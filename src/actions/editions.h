#pragma once

#include <string>

#include "platform/dialogues.h"

namespace krp {

// The edits of the records' names. Each returns whether the list must be refreshed.

// Asks for a new author for the record at chemin; a record without moves is left alone.
bool RenommerAuteur(const std::string& chemin, ServiceDialogues& dialogues);
// The same for the level's name.
bool RenommerNiveau(const std::string& chemin, ServiceDialogues& dialogues);

// Writes the first 31 characters of texteNom as the author of every record of the folder
// typed in textePath, after confirmation.
bool ModifierTousLesAuteurs(const std::string& texteNom, const std::string& textePath,
                            ServiceDialogues& dialogues);

}  // namespace krp
