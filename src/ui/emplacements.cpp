#include "ui/emplacements.h"

#include <algorithm>

#include "platform/chemins.h"
#include "platform/dossier.h"

namespace krp {
namespace {

std::string DansLaMaison(const std::string& maison, const char* chemin) {
    std::string resultat = Dossier(maison).fichier(chemin);
    std::replace(resultat.begin(), resultat.end(), '/', kSeparateur);
    return Dossier(resultat).chemin();
}

}  // namespace

std::vector<Emplacement> EmplacementsDesKRP(
    const std::string& maison, const std::string& dossierKRP,
    const std::function<bool(const std::string& chemin)>& estUnDossier) {
    std::vector<Emplacement> candidats{
        {"Dossier personnel", Dossier(maison).chemin()},
        {"Dossier des KRP", dossierKRP.empty() ? std::string() : Dossier(dossierKRP).chemin()},
        {"Dossier par défaut", kRepertoireParDefaut},
    };
    for (const char* jeu : {"Korvane", "Documents/Korvane", "Jeux/Korvane", ".local/share/Korvane",
                            ".wine/drive_c/Temp"}) {
        candidats.push_back({std::string("~/") + jeu, DansLaMaison(maison, jeu)});
    }
    std::vector<Emplacement> emplacements;
    for (auto& candidat : candidats) {
        if (candidat.chemin.empty() || !estUnDossier(candidat.chemin)) continue;
        const bool dejaLa =
            std::any_of(emplacements.begin(), emplacements.end(),
                        [&](const Emplacement& e) { return e.chemin == candidat.chemin; });
        if (!dejaLa) emplacements.push_back(std::move(candidat));
    }
    return emplacements;
}

}  // namespace krp
