#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "actions/journal.h"
#include "platform/dialogues.h"
#include "records/acces_krp.h"

namespace krp {

// Puts the moves of the record at chemin on the clipboard as a move list.
void CopierMouvements(const std::string& chemin, ServiceDialogues& dialogues);

// Replaces the moves of the record at chemin by those of the clipboard's text, after
// confirmation, keeping the previous bytes in the journal first. Returns whether the list
// must be refreshed.
bool CollerMouvements(const std::string& chemin, ServiceDialogues& dialogues,
                      const Journal& journal);

// The moves of the clipboard's text, read in pieces as the clipboard hands them over.
std::vector<std::uint8_t> MouvementsDuPressePapier(ServiceDialogues& dialogues);

// The same paste, told first in one box (moves before and after, the first lines, the parts
// of the text that gave nothing, warnings) instead of the plain question.
bool CollerAvecApercu(const std::string& chemin, ServiceDialogues& dialogues,
                      const Journal& journal);

// Where moves written over a record come from: the journal's name of the action, and what
// is told when the text gave no move.
struct SourceMouvements {
    std::string action;
    std::string illisible;
};
inline const SourceMouvements kPressePapier{"Coller les mouvements",
                                            "Désolé, le presse-papier est illisible !"};

// The end of every paste, plain, previewed or from a file, so that all write the same bytes
// and keep the same copy in the journal: the moves read over the record read as `lecture`.
bool EcrireCollage(const std::string& chemin, EnregistrementLu lecture,
                   std::vector<std::uint8_t> mouvements, ServiceDialogues& dialogues,
                   const Journal& journal, const SourceMouvements& source = kPressePapier);

}  // namespace krp
