#pragma once

#include <optional>
#include <string>

#include "platform/boites_analyse.h"

namespace krp {

// What "À propos" tells: the version, the licence, and the files the program keeps, so that
// a user can find, copy or remove them.
AProposDuProgramme ComposerAPropos(const std::string& version, const std::string& fichierIni,
                                   const std::optional<std::string>& dossierJournal);

}  // namespace krp
