#pragma once

#include <string>

#include "platform/dossier_resolu.h"
#include "platform/fichiers.h"
#include "platform/resultat.h"

namespace krp {

// The one rule for a link in a record's place, for every write of a record and every undo
// and mending alike, so that whatever was written can be undone: a link is followed only
// when it and its file are the user's (CibleDUneEcriture).
inline constexpr Liens kLiensEnregistrements = Liens::Suivis;

// Whether the undo or the mending may write the record at chemin, in the entry's folder: the
// record itself, or through a link as the action's write went, but only to a record (.krp)
// of that same folder. Else why not.
Statut EcriturePermise(const std::string& chemin, const DossierResolu& dossier);

// Why the undo or the mending writes nothing at a name of an entry that is no record.
std::string NonEnregistrement(const std::string& chemin);

}  // namespace krp
