#pragma once

#include <functional>
#include <string>
#include <vector>

namespace krp {

// A folder the picker offers in one click.
struct Emplacement {
    std::string libelle;
    std::string chemin;  // with its final separator
};

// The places of the record folder's picker, those that are folders, each once: the home
// folder, the folder of the path box, the tool's default folder, and the folders where the
// game's records are usually kept (~/Korvane, ~/Documents/Korvane, ~/Jeux/Korvane,
// ~/.local/share/Korvane, and C:\Temp of Wine's drive, the game's own default there).
std::vector<Emplacement> EmplacementsDesKRP(
    const std::string& maison, const std::string& dossierKRP,
    const std::function<bool(const std::string& chemin)>& estUnDossier);

}  // namespace krp
