#include <windows.h>
// After windows.h:
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/dossiers_utilisateur.h"
#include "platform/emplacements.h"
#include "platform/texte_large.h"

namespace krp {
namespace {

// The variable first, read in UTF-16 (its ANSI copy loses what the code page cannot hold):
// it is what the user's own programs see, and what a test or a portable set-up moves.
// The system's known folder when it is unset.
std::optional<std::string> Dossier(const char* variable, REFKNOWNFOLDERID connu) {
    if (auto valeur = VariableEnvironnement(variable); valeur && !valeur->empty()) return valeur;
    PWSTR chemin = nullptr;
    std::optional<std::string> trouve;
    if (SUCCEEDED(::SHGetKnownFolderPath(connu, KF_FLAG_DONT_VERIFY, nullptr, &chemin))) {
        trouve = DepuisUtf16(chemin);
    }
    ::CoTaskMemFree(chemin);
    return trouve;
}

}  // namespace

DossiersUtilisateur DossiersDeLUtilisateur() {
    return DossiersWindows(Dossier("APPDATA", FOLDERID_RoamingAppData),
                           Dossier("LOCALAPPDATA", FOLDERID_LocalAppData));
}

}  // namespace krp
