#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/noms_fichiers.h"
#include "platform/texte_large.h"

namespace krp {

// The name of an entry the system's search found, when the listing takes it: no folder,
// hidden or system file or device, as the system's own search for ordinary files, and a name
// of that extension. The listing (DossierOuvert) and the look at the folder (RegarderDossier)
// take the same files.
inline std::optional<std::string> NomListe(const WIN32_FIND_DATAW& trouve,
                                           std::string_view extension) {
    constexpr DWORD kExclus = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN |
                              FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE;
    if (trouve.dwFileAttributes & kExclus) return std::nullopt;
    std::string nom = DepuisUtf16(trouve.cFileName);
    if (!FinitParExtension(nom, extension)) return std::nullopt;
    return nom;
}

}  // namespace krp
