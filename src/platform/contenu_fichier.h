#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/fichiers.h"
#include "platform/resultat.h"

namespace krp {

// A file's whole content, and which file it was.
struct ContenuFichier {
    std::vector<std::uint8_t> octets;
    IdentiteFichier identite;
};

// Why no copy of the file at chemin can be kept: it is longer than a copy may be.
std::string TropGrandPourUneCopie(const std::string& chemin);

// Reads the regular file at chemin whole; fails beyond `maximum` bytes.
Resultat<ContenuFichier> LireContenu(const std::string& chemin, std::uint64_t maximum,
                                     Liens liens = Liens::Suivis);

}  // namespace krp
