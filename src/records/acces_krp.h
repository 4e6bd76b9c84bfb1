#pragma once

#include <string>

#include "platform/dialogues.h"
#include "platform/resultat.h"
#include "records/enregistrement.h"

namespace krp {

struct LectureKRP {
    EnregistrementKRP enregistrement;
    bool aDesMouvements = false;  // Taille > 0
};

// Reads one whole record. A missing, unreadable or too short file is a failure whose
// description names the file; nothing is shown.
Resultat<LectureKRP> LireKRP(const std::string& chemin);

// Writes one record; its failures are shown through the service, never returned.
void EcrireKRP(const std::string& chemin, const EnregistrementKRP& enregistrement,
               ServiceDialogues& dialogues);

}  // namespace krp
