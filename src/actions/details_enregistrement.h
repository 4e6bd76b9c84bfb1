#pragma once

#include <string>

#include "platform/boites_analyse.h"
#include "platform/dialogues.h"
#include "platform/resultat.h"

namespace krp {

// What one record file holds, field by field, with what the list does not show: notes on
// its text fields, the moves by kind, the bytes that are not moves, the bytes after them.
Resultat<DetailsEnregistrement> DetaillerEnregistrement(const std::string& chemin);

// The details as the clipboard gets them: "what : value" lines, each ended by CR LF.
std::string TexteDesDetails(const DetailsEnregistrement& details);

// Shows the details of the record at chemin, and copies them when the user asks.
void MontrerDetailsEnregistrement(const std::string& chemin, ServiceDialogues& dialogues);

}  // namespace krp
