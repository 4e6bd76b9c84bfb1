#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dossier.h"
#include "platform/etat_dossier.h"

namespace krp {

// The list's five columns, in their order on screen: a row's five values.
enum Colonne : int {
    kColonneAuteur,
    kColonneNomNiveau,
    kColonneNiveau,
    kColonneTaille,
    kColonneFichier,
    kNombreDeColonnes
};

// One row of the list: what the window shows of one record file.
struct LigneKRP {
    std::string Auteur;
    std::string NomNiveau;
    std::int16_t Niveau = 0;
    std::int32_t Taille = 0;
    std::string Fichier;  // the name exactly as the folder gave it, maybe not valid UTF-8
};

struct CatalogueKRP {
    Dossier CheminKRP;  // the folder listed
    std::vector<LigneKRP> lignes;
    std::optional<std::string> echec;  // what stopped the listing early
};

// The headers are read this many files at a time.
inline constexpr std::size_t kEntetesParBloc = 2048;

// Lists the records of a folder in the search's order; stops at the first failure and keeps
// the rows read before it.
CatalogueKRP ListerKRP(const std::string& repertoire);

// A row as the listing reads it; its texts last until the next row.
struct VueLigneKRP {
    std::string_view Auteur;
    std::string_view NomNiveau;
    std::int16_t Niveau = 0;
    std::int32_t Taille = 0;
    std::string_view Fichier;
};

// Takes the rows of a listing as they come, for a caller that keeps them its own way.
class RecepteurLignesKRP {
  public:
    virtual ~RecepteurLignesKRP() = default;
    // Before the first row: how many rows there will be at most.
    virtual void Prevoir(std::size_t nombre) = 0;
    virtual void Ajouter(const VueLigneKRP& ligne) = 0;
    // A record that cannot be read, with what LireKRP said: true goes on to the next one.
    // The window's list stops there.
    virtual bool PasserOutre(std::string_view nom, const std::string& description) {
        (void)nom;
        (void)description;
        return false;
    }
};

struct ParcoursKRP {
    Dossier CheminKRP;  // the folder listed
    std::optional<std::string> echec;
    // What RegarderDossier would have seen of the folder, from the listing's own reads,
    // when they could tell it and the listing went to its end.
    std::optional<EtatDossier> etat;
};

// The same listing as ListerKRP, each row handed over as it is read.
ParcoursKRP ParcourirKRP(const std::string& repertoire, RecepteurLignesKRP& recepteur);

// What the name box becomes after a refresh, if anything: the first row's author without
// its outer blanks, only when the box is empty.
std::optional<std::string> AuteurPourNomVide(const std::vector<LigneKRP>& lignes,
                                             const std::string& texteNom);

}  // namespace krp
