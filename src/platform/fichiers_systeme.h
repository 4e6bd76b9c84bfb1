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

// What goes into the file: its first bytes (or what makes them, piece by piece), and whether
// the old bytes beyond them stay.
struct Contenu {
    std::vector<std::uint8_t> debut;
    bool garderSuite = true;
    ProduireContenu produire = {};  // when set, the first bytes instead of `debut`
};

// The system's whole write of bytes at an offset of the file; false on failure, with the
// system's error.
using EcrireA =
    std::function<bool(const std::uint8_t* octets, std::size_t taille, std::uint64_t position)>;

// Writes the content's first bytes from offset 0 through `ecrire`; how many, or none when a
// write failed.
std::optional<std::uint64_t> EcrireLeDebut(const Contenu& contenu, const EcrireA& ecrire);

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
