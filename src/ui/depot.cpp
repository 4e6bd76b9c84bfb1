#include "ui/depot.h"

#include <QMimeData>
#include <QUrl>

#include "platform/chemins.h"
#include "platform/fichiers.h"
#include "ui/conversions.h"

namespace krp {

namespace {

bool FinitParKrp(const std::string& nom) {
    // On a shorter name size() - 4 would wrap round and substr would throw.
    if (nom.size() < 4) return false;
    std::string fin = nom.substr(nom.size() - 4);
    for (char& c : fin) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return fin == ".krp";
}

}  // namespace

// The names are taken byte for byte, as the path box takes them.
std::optional<Depot> LireDepot(const QMimeData& donnees) {
    for (const QUrl& url : donnees.urls()) {
        if (!url.isLocalFile()) continue;
        if (auto depot = DepotDuChemin(CheminDUneUrl(url))) return depot;
    }
    return std::nullopt;
}

std::optional<Depot> DepotDuChemin(const std::string& chemin) {
    if (chemin.empty()) return std::nullopt;
    if (EstUnRepertoire(chemin)) return Depot{Dossier(chemin), {}};
    const std::string nom = NomDuFichier(chemin);
    if (FinitParKrp(nom) && TailleFichier(chemin)) {
        return Depot{Dossier(chemin.substr(0, chemin.size() - nom.size())), nom};
    }
    return std::nullopt;
}

}  // namespace krp
