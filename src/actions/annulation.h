#pragma once

#include <string>

#include "actions/journal.h"
#include "platform/dialogues.h"

namespace krp {

// Whether the journal holds an action to undo on the folder typed in textePath.
bool PeutAnnuler(const std::string& textePath, const Journal& journal);

// Undoes the last action on the folder typed in textePath, after confirmation: every record
// gets back its previous bytes through the safe write. A record changed since the action is
// restored only if the user says so; those that cannot be restored are named in one message
// at the end. Returns whether the list must be refreshed.
bool AnnulerDerniereModification(const std::string& textePath, const Journal& journal,
                                 ServiceDialogues& dialogues);

}  // namespace krp
