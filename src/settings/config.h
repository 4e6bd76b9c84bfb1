#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/resultat.h"

namespace krp {

// Where the settings file is, and the record folder it remembers.
struct Configuration {
    std::string FichierIni;
    // Read back by ChargerConfig as a Dossier's path, with its final separator; saved as the
    // path box's text was typed, which is no Dossier.
    std::string CheminKRP;
};

// What the settings file's place is chosen from.
struct SourcesConfig {
    std::string cheminExecutable;
    // The user's own settings folder, with its final separator, for an executable whose
    // folder cannot be written (an installed program); none when it is unknown.
    std::optional<std::string> repertoireUtilisateur;
    std::function<bool(const std::string& repertoire)> estInscriptible;
    // The user's state folder, with its final separator, where the journal of the records'
    // previous bytes is kept; none when it is unknown.
    std::optional<std::string> repertoireEtat = std::nullopt;
    // Whether the executable is an installed one (ProgrammeInstalle); none: it is not.
    std::function<bool(const std::string& cheminExecutable)> estInstalle = nullptr;
};

// The settings file is the executable's name with ".ini", beside it; for an installed
// program, or where that folder cannot be written, explorateur-krp.ini in the user's
// settings folder.
Configuration ChargerConfig(const SourcesConfig& sources);

// True when the executable stands where the install rules put it, in the bin folder of a
// prefix that holds its desktop entry (the package's /usr, a `cmake --install` prefix).
// Such a folder is the system's: whoever runs the program, root too, nothing is written there.
bool ProgrammeInstalle(const std::string& cheminExecutable);

// Saves CheminKRP; true only when the file gives it back as saved.
bool SauverConfig(const Configuration& configuration);
// The same save, its failure described.
Statut EnregistrerConfig(const Configuration& configuration);

}  // namespace krp
