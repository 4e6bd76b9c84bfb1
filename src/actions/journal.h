#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/fichiers.h"
#include "platform/resultat.h"

namespace krp {

// The journal of previous bytes: before an action rewrites records, the whole content each
// file had, so that the action can be undone. It lives in the user's state folder, never in
// the record folder.
//
// One action is one entry, one file <state folder>journal/<number>-<16 hex>.entree, where
// the number (10 digits) orders the entries and the hex part keeps two programs apart. An
// entry is written whole through the safe write (temporary file, flushed, renamed). It is a
// list of fields, each written as its length in decimal, ":", its bytes, "\n":
//   "explorateur-krp journal 1", the action's name ("Modifier"...), the time (seconds since
//   1970, UTC), the record folder (with its final separator), the number of records N;
//   then for each of the N records: its file name, its whole content before the action,
//   the size of the content the action writes, and that content's FNV-1a 64 in 16 hex.
// The journal keeps the last kActionsGardees entries and at most kOctetsGardes bytes.

inline constexpr std::size_t kActionsGardees = 50;
inline constexpr std::uint64_t kOctetsGardes = std::uint64_t{64} << 20;

std::uint64_t Empreinte(std::span<const std::uint8_t> octets);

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
    std::string dossier;
    std::vector<CopieEnregistrement> enregistrements;

    friend bool operator==(const EntreeJournal&, const EntreeJournal&) = default;
};

// An entry as listed: its file and what the undo question names.
struct ResumeEntree {
    std::string fichier;
    std::string action;
    std::int64_t heure = 0;
    std::string dossier;
    std::size_t nombre = 0;
};

std::vector<std::uint8_t> EncoderEntree(const EntreeJournal& entree);
Resultat<EntreeJournal> DecoderEntree(std::span<const std::uint8_t> octets);

// The journal in a state folder. It holds no state of its own: every call reads the disk.
class Journal {
  public:
    // The user's state folder, with its final separator; none when it is unknown, and then
    // nothing can be kept.
    explicit Journal(std::optional<std::string> repertoireEtat);

    // Writes the entry whole and flushed, then drops the oldest entries beyond the limits.
    // Returns the entry's file.
    Resultat<std::string> Ajouter(const EntreeJournal& entree) const;
    // Rewrites an entry, with the same safety.
    Statut Remplacer(const std::string& fichier, const EntreeJournal& entree) const;
    void Retirer(const std::string& fichier) const;

    // The entries that can be read, oldest first.
    std::vector<ResumeEntree> Entrees() const;
    // The newest entry for the record folder.
    std::optional<ResumeEntree> Derniere(const std::string& dossier) const;
    Resultat<EntreeJournal> Lire(const std::string& fichier) const;

  private:
    std::optional<std::string> repertoire_;  // the journal's own folder
};

// A file's whole content, and which file it was.
struct ContenuFichier {
    std::vector<std::uint8_t> octets;
    IdentiteFichier identite;
};

// Fails beyond `maximum` bytes.
Resultat<ContenuFichier> LireContenu(const std::string& chemin,
                                     std::uint64_t maximum = kOctetsGardes);

}  // namespace krp
