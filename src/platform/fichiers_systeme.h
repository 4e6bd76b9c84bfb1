#pragma once

// What each system's file functions give the ones both share (fichiers.cpp): one write under
// the system's lock, and the file being written read whole. For platform/ alone.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/fichiers.h"
#include "platform/resultat.h"

namespace krp {

// What goes into the file: its first bytes, and whether the old bytes beyond them stay.
struct Contenu {
    std::vector<std::uint8_t> debut;
    bool garderSuite = true;
};

// The file being written, as the system holds it meanwhile.
struct FichierEcrit;

// The content to write, from the file as it is under the lock (none when missing).
using PreparerContenu = std::function<Resultat<Contenu>(const FichierEcrit* ancien)>;

Statut EcrireSousVerrou(const std::string& chemin, const std::optional<IdentiteFichier>& attendu,
                        const PreparerContenu& preparer, Liens liens = Liens::Suivis);

// The whole file being written; a failure beyond tailleMaximale bytes.
Resultat<std::string> LireTout(const FichierEcrit& fichier, std::size_t tailleMaximale,
                               const std::string& chemin);

// The system's failure for a file that is there already.
Echec EchecDejaLa(const std::string& chemin);

}  // namespace krp
