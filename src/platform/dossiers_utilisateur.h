#pragma once

#include <optional>
#include <string>

namespace krp {

// The program's own folders in the user's profile, each with its final separator; none where
// the system does not tell. The settings file goes to `configuration` when the program's
// folder cannot be written; the journal of previous bytes always goes to `etat`.
struct DossiersUtilisateur {
    std::optional<std::string> configuration;
    std::optional<std::string> etat;
};

// The XDG rules: $XDG_CONFIG_HOME (else ~/.config) and $XDG_STATE_HOME (else ~/.local/state),
// each followed by explorateur-krp/; a relative XDG value is ignored, as the rules say. The
// arguments are the variables' values, none when unset.
DossiersUtilisateur DossiersXdg(const std::optional<std::string>& xdgConfigHome,
                                const std::optional<std::string>& xdgStateHome,
                                const std::optional<std::string>& home);

// %APPDATA%\explorateur-krp\ and %LOCALAPPDATA%\explorateur-krp\, from those folders.
DossiersUtilisateur DossiersWindows(const std::optional<std::string>& appData,
                                    const std::optional<std::string>& localAppData);

// This system's, from the user's environment (and on Windows its known folders), in UTF-8.
DossiersUtilisateur DossiersDeLUtilisateur();

}  // namespace krp
