/*
 * Works out the program's configuration and state folders from values passed in, without reading
 * the environment itself. The XDG and Windows entry points each apply one helper twice, so either
 * folder can be missing while the other is found.
 */
#include "platform/dossiers_utilisateur.h"

#include "platform/chemins.h"

namespace krp {
namespace {

constexpr char kNom[] = "explorateur-krp";

bool Absolu(const std::optional<std::string>& valeur) {
    return valeur && !valeur->empty() && valeur->front() == '/';
}

// Tries the XDG value, then the home folder with defaut added, then gives none. With xdg "config"
// and home "/home/u", the relative value is skipped and defaut ".config/" leads to
// "/home/u/.config/explorateur-krp/".
std::optional<std::string> SousXdg(const std::optional<std::string>& xdg,
                                   const std::optional<std::string>& home, const char* defaut) {
    if (Absolu(xdg)) return AvecSlashFinal(*xdg, '/') + kNom + "/";
    if (home && !home->empty()) return AvecSlashFinal(*home, '/') + defaut + kNom + "/";
    return std::nullopt;
}

std::optional<std::string> SousWindows(const std::optional<std::string>& dossier) {
    // An empty value counts as unset; otherwise the result would begin at a bare separator.
    if (!dossier || dossier->empty()) return std::nullopt;
    return AvecSlashFinal(*dossier, '\\') + kNom + "\\";
}

}  // namespace

DossiersUtilisateur DossiersXdg(const std::optional<std::string>& xdgConfigHome,
                                const std::optional<std::string>& xdgStateHome,
                                const std::optional<std::string>& home) {
    return {SousXdg(xdgConfigHome, home, ".config/"), SousXdg(xdgStateHome, home, ".local/state/")};
}

DossiersUtilisateur DossiersWindows(const std::optional<std::string>& appData,
                                    const std::optional<std::string>& localAppData) {
    return {SousWindows(appData), SousWindows(localAppData)};
}

}  // namespace krp
