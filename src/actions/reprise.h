#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "actions/journal.h"
#include "platform/dialogues.h"

namespace krp {

// Takes over what stopped programs left in the journal, at the start of either front and of
// an undo, before anything is written. For each mark no live program holds: the one record
// it names (marque_ecriture.h), if its bytes are neither whole before nor whole after its
// write (a write in place cut by a kill), gets its copy back, which rolls an action's write
// back and finishes an undo's; an action's entry is then cut to the records its run wrote,
// and the mark goes, so that the entry is pruned and undone like any other. Entries of an
// older version whose folder cannot be found are set aside. Says what it mended and what it
// could not, each in one box.
void ReprendreEcrituresInterrompues(const Journal& journal, ServiceDialogues& dialogues);

// The paths of a box: at most kCheminsMontres, then how many more.
inline constexpr std::size_t kCheminsMontres = 15;
std::string ListeDeChemins(const std::vector<std::string>& chemins);

}  // namespace krp
