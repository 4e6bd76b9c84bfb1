#pragma once

#include <string>

#include "platform/dialogues.h"
#include "records/acces_krp.h"

namespace krp {

// Reads the record an action works on; when it cannot be read, tells the user why and
// returns the failure, so that the action writes nothing.
Resultat<LectureKRP> LireOuInformer(const std::string& chemin, ServiceDialogues& dialogues);

// The same for an action that writes the record back: read whole once, for its copy in the
// journal and its write (EnregistrementLu).
Resultat<EnregistrementLu> LireOuInformerPourEcrire(const std::string& chemin,
                                                    ServiceDialogues& dialogues);

// Writes the record an action changed; a failure is shown as "Erreur: " and its description,
// and returned, so that the action knows what was written.
// With `verifier`, writes only if it accepts the file's content under the write's lock.
Statut EcrireOuInformer(const std::string& chemin, const EnregistrementKRP& enregistrement,
                        const IdentiteFichier& lu, ServiceDialogues& dialogues,
                        const VerifierContenu& verifier = {});

// The same over the record read for it.
Statut EcrireOuInformer(const std::string& chemin, const EnregistrementKRP& enregistrement,
                        FichierLu& lu, ServiceDialogues& dialogues,
                        const VerifierContenu& verifier = {});

}  // namespace krp
