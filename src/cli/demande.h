#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/resultat.h"

namespace krp::cli {

// The exit codes, the same for every command.
enum CodeSortie : int {
    kFait = 0,
    kDifferences = 1,  // check found problems, compare found a difference
    kUsage = 2,
    kEchec = 3,    // nothing written
    kPartiel = 4,  // some records written, some not
};

// What the command line asks for.
struct Demande {
    std::string commande;  // "list", "show"...; "--help" and "--version" as themselves
    std::vector<std::string> arguments;
    bool json = false;
    bool csv = false;
    bool essai = false;                 // --dry-run
    bool oui = false;                   // --yes
    bool sansJournal = false;           // --sans-journal
    bool tous = false;                  // --all
    std::optional<std::string> sortie;  // -o
};

// Reads the arguments; a usage error is a failure whose description says what is wrong.
Resultat<Demande> LireDemande(const std::vector<std::string>& arguments);

}  // namespace krp::cli
