#include "cli/demande.h"

#include "cli/table_commandes.h"

namespace krp::cli {
namespace {

std::string Attendus(const CommandeCli& commande, std::size_t maximum) {
    if (commande.minimum == maximum) return std::to_string(maximum);
    if (maximum == kSansLimite) return "au moins " + std::to_string(commande.minimum);
    return std::to_string(commande.minimum) + " ou " + std::to_string(maximum);
}

}  // namespace

Resultat<Demande> LireDemande(const std::vector<std::string>& arguments) {
    Demande demande;
    std::vector<const OptionCli*> options;
    bool finDesOptions = false, aide = false, version = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (finDesOptions || argument == "-" || !argument.starts_with("-")) {
            if (demande.commande.empty()) {
                demande.commande = argument;
            } else {
                demande.arguments.push_back(argument);
            }
            continue;
        }
        if (argument == "--") {
            finDesOptions = true;
            continue;
        }
        const std::size_t egal =
            argument.starts_with("--") ? argument.find('=') : std::string::npos;
        const OptionCli* option = OptionNommee(argument.substr(0, egal));
        if (!option) {
            return Echec{"option inconnue «\u00A0" + argument +
                         "\u00A0». Un nom qui commence par «\u00A0-\u00A0» se donne après "
                         "«\u00A0--\u00A0»"};
        }
        if (!option->valeur.empty()) {
            if (egal != std::string::npos) {
                demande.sortie = argument.substr(egal + 1);
            } else if (i + 1 < arguments.size()) {
                demande.sortie = arguments[++i];
            } else {
                return Echec{"l'option «\u00A0" + argument + "\u00A0» attend un nom de fichier"};
            }
        } else if (egal != std::string::npos) {
            return Echec{"l'option «\u00A0" + std::string(option->longue) +
                         "\u00A0» ne prend pas de valeur"};
        }
        aide |= option->longue == "--help";
        version |= option->longue == "--version";
        options.push_back(option);
    }
    const CommandeCli* commande = CommandeNommee(demande.commande);
    if (aide || version) {
        // They answer alone; after a command, the help is that command's.
        Demande seule;
        seule.commande = aide ? "--help" : "--version";
        if (aide && !demande.commande.empty()) {
            if (!commande) return Echec{"commande inconnue «\u00A0" + demande.commande + "\u00A0»"};
            seule.commande = demande.commande;
            seule.definition = commande;
            seule.aide = true;
        }
        return seule;
    }
    if (demande.commande.empty()) return Echec{"aucune commande"};
    if (!commande) return Echec{"commande inconnue «\u00A0" + demande.commande + "\u00A0»"};
    demande.definition = commande;
    for (const OptionCli* option : options) {
        if (!Accepte(*commande, *option)) {
            return Echec{"la commande " + demande.commande + " ne prend pas l'option «\u00A0" +
                         std::string(option->courte.empty() ? option->longue : option->courte) +
                         "\u00A0»"};
        }
        const std::string_view nom = option->longue;
        demande.json |= nom == "--json";
        demande.csv |= nom == "--csv";
        demande.nul |= nom == "--null";
        demande.essai |= nom == "--dry-run";
        demande.oui |= nom == "--yes";
        demande.sansJournal |= nom == "--sans-journal";
        demande.tous |= nom == "--all";
        demande.force |= nom == "--force";
        demande.silencieux |= nom == "--quiet";
    }
    if (demande.json && demande.csv) return Echec{"--json et --csv ne vont pas ensemble"};
    if (demande.nul && (demande.json || demande.csv))
        return Echec{"-0 ne va ni avec --json ni avec --csv"};
    const std::size_t nombre = demande.arguments.size();
    const std::size_t maximum = demande.tous ? 2 : commande->maximum;
    if (nombre < commande->minimum || nombre > maximum) {
        return Echec{"la commande " + demande.commande + " attend " + Attendus(*commande, maximum) +
                     (maximum > 1 ? " arguments" : " argument") + ", pas " +
                     std::to_string(nombre)};
    }
    return demande;
}

}  // namespace krp::cli
