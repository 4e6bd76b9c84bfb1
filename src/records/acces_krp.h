#pragma once

#include <optional>
#include <string>

#include "platform/dialogues.h"
#include "platform/fichiers.h"
#include "platform/resultat.h"
#include "records/enregistrement.h"

namespace krp {

struct LectureKRP {
    EnregistrementKRP enregistrement;
    bool aDesMouvements = false;  // Taille > 0
    IdentiteFichier identite;     // the file read, for a write back to check it is still there
};

// Reads one whole record. A missing, unreadable or too short file is a failure whose
// description names the file; nothing is shown.
Resultat<LectureKRP> LireKRP(const std::string& chemin);

// Writes one record; its failures are shown through the service, never returned. Given the
// identity of the file read, writes only if the path still names that file.
void EcrireKRP(const std::string& chemin, const EnregistrementKRP& enregistrement,
               ServiceDialogues& dialogues, const std::optional<IdentiteFichier>& lu = {});

}  // namespace krp
