#pragma once

#include <string>

#include "platform/boites_analyse.h"
#include "platform/dialogues.h"
#include "records/enregistrement.h"

namespace krp {

// What tells two records apart: names, authors, move counts, their common beginning, the
// first move where they part with the runs around it, and the moves of each kind.
ComparaisonEnregistrements ComparerCoteACote(const std::string& fichierPremier,
                                             const EnregistrementKRP& premier,
                                             const std::string& fichierSecond,
                                             const EnregistrementKRP& second);

// Reads both records and shows their comparison; writes nothing.
void ComparerLesEnregistrements(const std::string& cheminPremier, const std::string& cheminSecond,
                                ServiceDialogues& dialogues);

}  // namespace krp
