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

// Reads the regular file at chemin whole; fails beyond `maximum` bytes.
Resultat<ContenuFichier> LireContenu(const std::string& chemin, std::uint64_t maximum,
                                     Liens liens = Liens::Suivis);

}  // namespace krp
