#pragma once

#include "actions/journal.h"
#include "support/dossier_temporaire.h"

namespace krp::test {

// A journal in a state folder of its own, away from the records, in a profile named as
// players' are.
struct JournalTemporaire {
    DossierTemporaire etat{std::string(" ") + kNomDeJoueur};
    Journal journal{etat.chemin()};

    operator const Journal&() const { return journal; }
};

}  // namespace krp::test
