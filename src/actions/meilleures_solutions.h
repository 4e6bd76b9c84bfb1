#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogues.h"
#include "platform/dossier.h"

namespace krp {

// The best solution of each level: the records of the level with the fewest moves. A level is
// its number; its name is as its best record gives it.

// "Within a few moves" of the best: at most this many more.
inline constexpr std::int32_t kEcartProche = 5;

struct SolutionKRP {
    std::string fichier;  // as the folder gives it, maybe not UTF-8
    std::string auteur;
    std::string nomNiveau;
    std::int32_t mouvements = 0;
    friend bool operator==(const SolutionKRP&, const SolutionKRP&) = default;
};

struct MeilleureDuNiveau {
    std::int16_t niveau = 0;
    std::vector<SolutionKRP> meilleures;  // the fewest moves; more than one is a tie
    std::vector<SolutionKRP> proches;     // the others within kEcartProche, fewest first
    std::size_t enregistrements = 0;      // the level's records that take part
};

struct EnregistrementLaisse {
    std::string fichier;
    std::string raison;
};

struct MeilleuresSolutions {
    Dossier CheminKRP;
    std::vector<MeilleureDuNiveau> niveaux;  // by level number
    std::size_t examines = 0;                // the records that take part
    std::vector<std::string> sansMouvement;  // records without moves take no part
    std::vector<EnregistrementLaisse> illisibles;
    std::optional<std::string> echec;  // the folder could not be searched
};

// Reads the headers of the folder's records, going on past those it cannot read. Writes
// nothing; keeps only each level's best records and those near them.
MeilleuresSolutions ChercherMeilleuresSolutions(const std::string& repertoire);

// The box's table.
TableMeilleures TableDesMeilleures(const MeilleuresSolutions& solutions);

// The table as the list's export writes it: UTF-8 with its byte-order mark, ';', CR LF, a
// header line, the guard against formulas; one line a level, then the record's full path.
std::string TexteCSVMeilleures(const MeilleuresSolutions& solutions);

// Shows the box for the folder typed in textePath; "Exporter…" writes the table where the
// user says and comes back to the box. Returns the records to select in the list when the
// user asked "Afficher": the level's best one, or all those of a tie.
std::vector<std::string> MontrerLesMeilleuresSolutions(const std::string& textePath,
                                                       ServiceDialogues& dialogues);

}  // namespace krp
