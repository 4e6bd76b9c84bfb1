#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace krp::cli {

struct Demande;
class SortieTamponnee;

// What runs a command: its exit code; data goes to sortie, whose failure the caller tells.
using Traitement = int (*)(const Demande& demande, SortieTamponnee& sortie);

struct OptionCli {
    std::string_view longue;  // "--json"
    std::string_view courte;  // "-y", or empty
    std::string_view valeur;  // what follows it ("FICHIER"), empty for a switch
    std::string_view aide;
};

inline constexpr std::size_t kSansLimite = static_cast<std::size_t>(-1);

// One command, as the parsing, the dispatch and the help all read it.
struct CommandeCli {
    std::string_view nom;
    // Its forms, one a line ("FICHIER.krp... NOM\n--all DOSSIER NOM"), each with the line of
    // aide at the same rank.
    std::string_view arguments;
    std::size_t minimum, maximum;
    std::string_view options;  // the long options it accepts, between blanks
    std::string_view aide;
    Traitement traitement;
    bool ecrit = false;  // it may write records: stopped runs are taken over first
};

std::span<const OptionCli> Options();
std::span<const CommandeCli> Commandes();

const CommandeCli* CommandeNommee(std::string_view nom);
// By its long or short form; a long one may carry its value after "=".
const OptionCli* OptionNommee(std::string_view nom);

bool Accepte(const CommandeCli& commande, const OptionCli& option);

// The program's help, and one command's.
std::string Aide();
std::string AideDe(const CommandeCli& commande);
std::string Version();

}  // namespace krp::cli
