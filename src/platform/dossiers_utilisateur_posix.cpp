/*
 * Feeds the XDG rules from the process environment, read anew on each call; unset variables arrive
 * as none.
 */
#include "platform/dossiers_utilisateur.h"
#include "platform/emplacements.h"

namespace krp {

DossiersUtilisateur DossiersDeLUtilisateur() {
    return DossiersXdg(VariableEnvironnement("XDG_CONFIG_HOME"),
                       VariableEnvironnement("XDG_STATE_HOME"), VariableEnvironnement("HOME"));
}

}  // namespace krp
