/*
 * Turns the command line into a Demande, or into a failure that says what is wrong. A first pass
 * sorts words from options without knowing the command, so options may come before or after it.
 * The command's row in kRegles then decides which options and how many arguments are accepted. The
 * command handlers rely on that count when they index their arguments.
 */
#include "cli/demande.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace krp::cli {
namespace {

// Each command with its options and how many arguments it takes.
struct Regle {
    std::string_view nom;
    // The blank at both ends is part of the format: the search is for the option with a blank on
    // each side, so it matches whole names only.
    std::string_view options;  // the long options it accepts, between blanks
    std::size_t minimum;
    std::size_t maximum;
};

// The largest size_t, which no argument count can exceed.
constexpr std::size_t kSansLimite = static_cast<std::size_t>(-1);

constexpr std::array kRegles{
    Regle{"list", " --json --csv ", 1, 1},
    Regle{"show", " --json ", 1, 1},
    Regle{"check", " --json ", 1, 1},
    Regle{"export", " -o --dry-run ", 1, 1},
    Regle{"import", " --dry-run --yes --sans-journal ", 1, 2},
    Regle{"set-author", " --all --dry-run --yes --sans-journal ", 2, kSansLimite},
    Regle{"set-level", " --dry-run --yes --sans-journal ", 2, kSansLimite},
    Regle{"compare", " --json ", 2, 2},
    Regle{"undo", " --dry-run --yes ", 1, 1},
};

const Regle* RegleDe(std::string_view commande) {
    for (const Regle& regle : kRegles) {
        if (regle.nom == commande) return &regle;
    }
    return nullptr;
}

}  // namespace

Resultat<Demande> LireDemande(const std::vector<std::string>& arguments) {
    Demande demande;
    std::vector<std::string> options;
    bool finDesOptions = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" is an ordinary word here. The first word becomes the command and the later
        // ones its arguments.
        if (finDesOptions || argument == "-" || !argument.starts_with("-")) {
            if (demande.commande.empty()) {
                demande.commande = argument;
            } else {
                demande.arguments.push_back(argument);
            }
            continue;
        }
        if (argument == "--") {
            // From here on even a word such as "-x.krp" is taken as an argument.
            finDesOptions = true;
        } else if (argument == "--help" || argument == "-h" || argument == "--version" ||
                   argument == "-V") {
            // Asked anywhere, they answer alone.
            Demande seule;
            // A length of 2 means the short form, which is replaced by the long one so that
            // callers test a single spelling.
            seule.commande =
                argument.size() == 2 ? (argument == "-h" ? "--help" : "--version") : argument;
            return seule;
        } else if (argument == "-o" || argument == "--output") {
            if (i + 1 == arguments.size()) return Echec{"l'option -o attend un nom de fichier"};
            // The next word is taken whatever it looks like, even with a leading dash. When -o is
            // repeated, the last name wins.
            demande.sortie = arguments[++i];
            options.push_back("-o");
        } else if (argument.starts_with("--output=")) {
            // "--output=" has 9 characters. With nothing after it the name is empty but present,
            // and Exporter's path check refuses it.
            demande.sortie = argument.substr(9);
            options.push_back("-o");
        } else if (argument == "--json" || argument == "--csv" || argument == "--dry-run" ||
                   argument == "--sans-journal" || argument == "--all") {
            options.push_back(argument);
        } else if (argument == "--yes" || argument == "-y") {
            // Both spellings are stored under the one name that the table lists.
            options.push_back("--yes");
        } else {
            return Echec{"option inconnue : " + argument};
        }
    }
    if (demande.commande.empty()) return Echec{"aucune commande"};
    const Regle* regle = RegleDe(demande.commande);
    if (!regle) return Echec{"commande inconnue : " + demande.commande};
    for (const std::string& option : options) {
        // For list, " --json " is found in " --json --csv "; for compare, " --csv " is not found
        // and the option is refused.
        if (regle->options.find(" " + option + " ") == std::string_view::npos) {
            return Echec{"la commande " + demande.commande + " n'a pas d'option " + option};
        }
        demande.json |= option == "--json";
        demande.csv |= option == "--csv";
        demande.essai |= option == "--dry-run";
        demande.oui |= option == "--yes";
        demande.sansJournal |= option == "--sans-journal";
        demande.tous |= option == "--all";
    }
    if (demande.json && demande.csv) return Echec{"--json et --csv ne vont pas ensemble"};
    const std::size_t nombre = demande.arguments.size();
    // With --all, set-author takes exactly 2 arguments instead of 2 or more; no other command
    // accepts that option.
    const std::size_t maximum = demande.tous ? 2 : regle->maximum;
    if (nombre < regle->minimum || nombre > maximum) {
        // The wording follows the bounds: "1 argument" for list, "1 ou 2 arguments" for import,
        // "au moins 2 arguments" for set-level.
        return Echec{"la commande " + demande.commande + " attend " +
                     (regle->minimum == maximum ? std::to_string(maximum)
                      : maximum == kSansLimite
                          ? "au moins " + std::to_string(regle->minimum)
                          : std::to_string(regle->minimum) + " ou " + std::to_string(maximum)) +
                     (maximum > 1 ? " arguments" : " argument") + ", pas " +
                     std::to_string(nombre)};
    }
    return demande;
}

}  // namespace krp::cli
