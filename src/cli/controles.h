#pragma once

#include <optional>
#include <string>

#include "platform/resultat.h"

namespace krp::cli {

// The checks of what the command line names, made before anything is read or written, so
// that bad input is told plainly and leaves every file as it was.

inline constexpr std::size_t kCheminMaximum = 4096;

// A path the system would refuse or cut: empty, or longer than kCheminMaximum bytes.
Statut CheminAcceptable(const std::string& chemin);

// A name a record's text field can hold on one line: not empty, UTF-8, no line end.
Statut NomAcceptable(const std::string& nom);

// A NOM that looks like a file (it ends with ".krp", or names something that exists): most
// likely a file name given where the name was forgotten, so refused unless forced.
Statut NomPasUnFichier(const std::string& nom);

// A record's file ends with ".krp", letter case aside as the folder search compares it.
Statut FinitParKrp(const std::string& chemin);

// The path names a regular file (a link to one counts); else why not.
Statut EstUnFichier(const std::string& chemin);
// The path names a folder; else why not.
Statut EstUnDossier(const std::string& chemin);

// What a record's text field will hold of nom, when that is not nom itself: cut to 31
// characters, characters Windows-1252 has not written as "?".
std::optional<std::string> NomTelQuEcrit(const std::string& nom);

}  // namespace krp::cli
