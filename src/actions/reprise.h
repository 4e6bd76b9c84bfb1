#pragma once

#include "actions/journal.h"
#include "platform/dialogues.h"

namespace krp {

// Mends what a program killed while it wrote the records of a journal entry (an action or
// its undo) left behind. A record written in place may then hold new bytes up to some point
// and old ones after: a record that is neither as before nor as the action leaves it, with a
// size between the two, gets its previous bytes back, from the entry. Says what it mended and
// what it could not. Run at the start, before anything is written.
void ReprendreEcrituresInterrompues(const Journal& journal, ServiceDialogues& dialogues);

}  // namespace krp
