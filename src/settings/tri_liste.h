#pragma once

#include <string>

namespace krp {

// How the list is sorted: a column from 0 ("Auteur") to 4 ("Fichier"), or none for the
// folder's own order.
struct TriListe {
    int colonne = -1;
    bool decroissant = false;
    bool operator==(const TriListe&) const = default;
};

// The sort remembered in the settings file's section [Liste]; none when it holds no valid
// one. The section [Configuration] is neither read nor written here.
TriListe ChargerTriListe(const std::string& fichierIni);
// true when the file holds it.
bool SauverTriListe(const std::string& fichierIni, const TriListe& tri);

}  // namespace krp
