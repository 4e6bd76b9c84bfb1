#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/depot.h"

namespace krp {

// What the window's command line asks for.
struct ArgumentsFenetre {
    enum class Demande { Ouvrir, Aide, Version, Erreur };
    Demande demande = Demande::Ouvrir;
    // To open: the names given, as given (after "--" even those that begin with "-").
    std::vector<std::string> chemins;
    // For an error: the French sentence that says it.
    std::string erreur;
};

// "--help" (-h) and "--version" answer alone wherever they stand before "--"; any other
// option is an error, so that a mistyped one never opens the window on a wrong folder.
ArgumentsFenetre LireArgumentsFenetre(const std::vector<std::string>& arguments);

std::string AideFenetre();
std::string VersionFenetre();

// What opens: the first folder or ".krp" file among the names, as a drop takes it, a
// relative name taken from the current folder.
std::optional<Depot> DepotDesArguments(const std::vector<std::string>& chemins);

// What the window says when none of the names given can be opened.
std::string RienAOuvrir(const std::vector<std::string>& chemins);

}  // namespace krp
