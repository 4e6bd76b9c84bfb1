#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace krp {

// One row of the list: what the window shows of one record file.
struct LigneKRP {
    std::string Auteur;
    std::string NomNiveau;
    std::int16_t Niveau = 0;
    std::int32_t Taille = 0;
    std::string Fichier;  // the name exactly as the folder gave it, maybe not valid UTF-8
};

struct CatalogueKRP {
    std::string CheminKRP;  // the folder listed, with its final separator
    std::vector<LigneKRP> lignes;
    std::optional<std::string> echec;  // what stopped the listing early
};

// Lists the records of a folder in the search's order; stops at the first failure and keeps
// the rows read before it.
CatalogueKRP ListerKRP(const std::string& repertoire);

// What the name box becomes after a refresh, if anything: the first row's author without
// its outer blanks, only when the box is empty.
std::optional<std::string> AuteurPourNomVide(const std::vector<LigneKRP>& lignes,
                                             const std::string& texteNom);

}  // namespace krp
