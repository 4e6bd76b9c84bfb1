#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dossier_resolu.h"
#include "platform/resultat.h"

namespace krp {

// One entry of the journal: what one action found in the records it rewrote. Its bytes are a
// list of fields (champs_journal.h):
//   "explorateur-krp journal 3", the action's name (one of kActionsConnues), the time
//   (seconds since 1970, UTC), the record folder as the system resolved it (absolute, with
//   its final separator), the folder's device and number (dossier_resolu.h) in decimal, the
//   number of records N; then for each of the N records: its file name, its whole content
//   before the action, that content's FNV-1a 64 in 16 hex, the size of the content the
//   action writes and that content's FNV-1a 64; last, the FNV-1a 64 of every byte before
//   that field.
// An entry of version 2, written before, has no device and number: its folder is the text
// the user typed, resolved when it is read, if it can be.

// The journal keeps the last kActionsGardees entries and at most kOctetsGardes bytes.
inline constexpr std::size_t kActionsGardees = 50;
inline constexpr std::uint64_t kOctetsGardes = std::uint64_t{64} << 20;
// The actions that keep a copy; an entry naming another is unreadable.
inline constexpr std::array<std::string_view, 9> kActionsConnues = {
    "Renommer l'auteur",
    "Renommer le niveau",
    "Coller les mouvements",
    "Modifier",
    "Lire les mouvements d'un fichier",
    "Modifier la sélection",
    "Renommer l'auteur de la sélection",
    "Renommer le niveau de la sélection",
    "Importer des enregistrements"};

// Whether the action's records are files it created: no copy before, and the undo removes
// each that still holds what the action left.
bool CreeSesFichiers(std::string_view action);

// One record as the action found it, and the size and print of what it leaves there.
struct CopieEnregistrement {
    std::string nom;
    std::vector<std::uint8_t> avant;
    std::uint64_t tailleApres = 0;
    std::uint64_t empreinteApres = 0;

    friend bool operator==(const CopieEnregistrement&, const CopieEnregistrement&) = default;
};

// The copy of a file whose start the action overwrites with debut; the write keeps the old
// bytes beyond it.
CopieEnregistrement CopieAvantEcriture(std::string nom, std::vector<std::uint8_t> avant,
                                       std::span<const std::uint8_t> debut);

// Whether octets are what the action left in the file.
bool LaissePar(const CopieEnregistrement& copie, std::span<const std::uint8_t> octets);

struct EntreeJournal {
    std::string action;
    std::int64_t heure = 0;
    // As the action named it until the journal resolves it; then absolute, with its identity.
    std::string dossier;
    std::vector<CopieEnregistrement> enregistrements;
    // None in an entry of version 2.
    std::optional<IdentiteDossier> identite;

    friend bool operator==(const EntreeJournal&, const EntreeJournal&) = default;
};

// The fields before the copies, as the list shows them without reading the whole entry.
struct DebutEntree {
    std::string action;
    std::int64_t heure = 0;
    std::string dossier;
    std::optional<IdentiteDossier> identite;
    std::size_t nombre = 0;
};

// The most bytes the fields before the copies take.
std::size_t TailleDebutMaximale();

// An entry with its folder's identity is written in version 3; one without, in version 2.
std::vector<std::uint8_t> EncoderEntree(const EntreeJournal& entree);
// The same with its folder given apart (as the journal resolves it), the copies read in place.
std::vector<std::uint8_t> EncoderEntree(const EntreeJournal& entree, const std::string& dossier,
                                        const std::optional<IdentiteDossier>& identite);
// Fails, "Entrée du journal illisible : " and what is wrong, unless every field is within
// its bounds and every print matches.
Resultat<EntreeJournal> DecoderEntree(std::span<const std::uint8_t> octets);
Resultat<DebutEntree> DecoderDebut(std::span<const std::uint8_t> octets);

// Whether a record's name may be written by the undo or the mending: a name of the folder
// itself that ends with ".krp".
bool NomDEnregistrement(const std::string& nom);

}  // namespace krp
