#pragma once

#include <cstdint>
#include <string>

#include "platform/resultat.h"

namespace krp {

// Which folder a path names, whatever its spelling: the device (on Windows the volume's
// serial number) and the folder's number on it (its file index).
struct IdentiteDossier {
    std::uint64_t peripherique = 0;
    std::uint64_t numero = 0;
    friend bool operator==(const IdentiteDossier&, const IdentiteDossier&) = default;
};

// A folder as the system resolves it: absolute, links and "." / ".." resolved, with its
// final separator, and its identity.
struct DossierResolu {
    std::string chemin;
    IdentiteDossier identite;
};

// The folder that the text names; an empty text is the current folder (a bare file name's).
// Fails when it is missing or is no folder.
Resultat<DossierResolu> ResoudreDossier(const std::string& texte);

// The folder that holds the file at chemin: the text before its name, resolved.
Resultat<DossierResolu> DossierDuFichier(const std::string& chemin);

// Whether the text is an absolute path (on Windows a drive and its separator, or a UNC path).
bool EstAbsolu(const std::string& texte);

}  // namespace krp
