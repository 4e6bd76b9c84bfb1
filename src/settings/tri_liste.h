#pragma once

#include <string>

#include "platform/resultat.h"

namespace krp {

// How the list is sorted: a Colonne (records/catalogue.h), or none (-1) for the folder's own
// order.
struct TriListe {
    int colonne = -1;
    bool decroissant = false;
    bool operator==(const TriListe&) const = default;
};

// The sort remembered in the settings file's section [Liste]; none when it holds no valid
// one. The section [Configuration] is neither read nor written here.
TriListe ChargerTriListe(const std::string& fichierIni);
Statut SauverTriListe(const std::string& fichierIni, const TriListe& tri);

}  // namespace krp
