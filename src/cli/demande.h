#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/resultat.h"

namespace krp::cli {

struct CommandeCli;

// The exit codes, the same for every command; each means one thing.
enum CodeSortie : int {
    kFait = 0,         // also a question answered no: nothing is written, and it says so
    kDifferences = 1,  // check found problems, compare found a difference
    kUsage = 2,        // nothing read or written: the command line is wrong or a slip
    kEchec = 3,        // nothing written, or the output could not be written
    kPartiel = 4,      // some records not handled, each named on standard error
};

// What the command line asks for.
struct Demande {
    std::string commande;  // "list", "show"...; "--help" and "--version" as themselves
    const CommandeCli* definition = nullptr;  // none for "--help" and "--version"
    bool aide = false;                        // COMMANDE --help
    std::vector<std::string> arguments;
    bool json = false;
    bool csv = false;
    bool nul = false;                   // -0
    bool essai = false;                 // --dry-run
    bool oui = false;                   // --yes
    bool sansJournal = false;           // --sans-journal
    bool tous = false;                  // --all
    bool force = false;                 // --force
    bool silencieux = false;            // --quiet
    std::optional<std::string> sortie;  // -o; "-" is standard output
};

// Reads the arguments; a usage error is a failure whose description says what is wrong.
Resultat<Demande> LireDemande(const std::vector<std::string>& arguments);

}  // namespace krp::cli
