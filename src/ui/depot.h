#pragma once

#include <optional>
#include <string>

#include "platform/dossier.h"

class QMimeData;

namespace krp {

// What a drop on the window opens: a folder, or a record and its folder.
struct Depot {
    Dossier dossier;
    std::string fichier;  // the record's name in it; empty for a folder
};

// The first local folder or ".krp" file (in any case) among the dropped items; none when
// there is none.
std::optional<Depot> LireDepot(const QMimeData& donnees);

// The same for a path: a folder, or a ".krp" file that exists; none for anything else.
std::optional<Depot> DepotDuChemin(const std::string& chemin);

}  // namespace krp
