/*
 * Builds the shortcuts of the folder browser: candidates are listed in order of display, then
 * filtered to folders that exist, without duplicates. The test for existence comes from the
 * caller.
 */
#include "ui/emplacements.h"

#include <algorithm>

#include "platform/chemins.h"

namespace krp {
namespace {

std::string DansLaMaison(const std::string& maison, const char* chemin) {
    // With "/" as separator, "/home/u" and "Jeux/Korvane" give "/home/u/Jeux/Korvane/".
    std::string resultat = AvecSlashFinal(maison) + chemin;
    std::replace(resultat.begin(), resultat.end(), '/', kSeparateur);
    return AvecSlashFinal(resultat);
}

}  // namespace

std::vector<Emplacement> EmplacementsDesKRP(
    const std::string& maison, const std::string& dossierKRP,
    const std::function<bool(const std::string& chemin)>& estUnDossier) {
    std::vector<Emplacement> candidats{
        {"Dossier personnel", AvecSlashFinal(maison)},
        {"Dossier des KRP", dossierKRP.empty() ? std::string() : AvecSlashFinal(dossierKRP)},
        {"Dossier par défaut", kRepertoireParDefaut},
    };
    for (const char* jeu : {"Korvane", "Documents/Korvane", "Jeux/Korvane", ".local/share/Korvane",
                            ".wine/drive_c/Temp"}) {
        candidats.push_back({std::string("~/") + jeu, DansLaMaison(maison, jeu)});
    }
    std::vector<Emplacement> emplacements;
    for (auto& candidat : candidats) {
        // An unset KRP folder is an empty path here and is dropped before the test.
        if (candidat.chemin.empty() || !estUnDossier(candidat.chemin)) continue;
        // Paths are compared as text, and the earlier label wins: a KRP folder equal to the home
        // folder appears only as "Dossier personnel".
        const bool dejaLa =
            std::any_of(emplacements.begin(), emplacements.end(),
                        [&](const Emplacement& e) { return e.chemin == candidat.chemin; });
        if (!dejaLa) emplacements.push_back(std::move(candidat));
    }
    return emplacements;
}

}  // namespace krp
