#pragma once

#include <optional>
#include <string>

#include "actions/journal.h"
#include "platform/dialogues.h"

namespace krp {

// The copy and the paste of a record's moves, through a text file instead of the clipboard.

// Writes the moves of the record at chemin, as the copy writes them, into a file chosen in a
// save box, through the safe write. Returns the path written.
std::optional<std::string> EnregistrerLesMouvements(const std::string& chemin,
                                                    ServiceDialogues& dialogues);

// Reads a file chosen in an open box as the paste reads the clipboard, shows what it would
// do in the paste's preview, and writes only after "Coller". Returns whether the list must
// be refreshed.
bool LireLesMouvementsDUnFichier(const std::string& chemin, ServiceDialogues& dialogues,
                                 const Journal& journal);

// A text file's bytes as UTF-8: without its byte-order mark, and read as Windows-1252 when it
// is not UTF-8, as a text saved by an older editor is.
std::string TexteDuFichier(std::string_view octets);

}  // namespace krp
