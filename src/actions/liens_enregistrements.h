#pragma once

#include <string>

#include "platform/fichiers.h"

namespace krp {

// The one rule for a link in a record's place, for every write of a record and every undo
// and mending alike, so that whatever was written can be undone.
inline constexpr Liens kLiensEnregistrements = Liens::Suivis;

// Why the undo or the mending writes nothing at a name of an entry that is no record.
inline std::string NonEnregistrement(const std::string& chemin) {
    return "Ce n'est pas un enregistrement (.krp), rien n'y est écrit : " + chemin;
}

}  // namespace krp
