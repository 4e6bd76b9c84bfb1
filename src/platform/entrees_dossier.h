#pragma once

#include <string>
#include <vector>

#include "platform/resultat.h"

namespace krp {

// What stands at a folder's name, as the folder says it: a link is a link, never followed.
enum class GenreEntree { Fichier, Lien, Repertoire, Autre };

struct EntreeDossier {
    std::string nom;  // as the system gives it, maybe not UTF-8
    GenreEntree genre = GenreEntree::Autre;
    bool cachee = false;  // a name that starts with "." on POSIX; hidden or system on Windows
};

// Every name of the folder but "." and "..", hidden ones included, in the order of the search
// (noms_fichiers.h). A folder that does not exist, or that is no folder, is a failure.
Resultat<std::vector<EntreeDossier>> ListerEntrees(const std::string& repertoire);

// Puts the entries in the search's order: by their ASCII upper-cased names, then by bytes.
void TrierEntrees(std::vector<EntreeDossier>& entrees);

}  // namespace krp
