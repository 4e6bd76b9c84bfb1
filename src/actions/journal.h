#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fichiers.h"
#include "platform/fichiers_prives.h"
#include "platform/resultat.h"

namespace krp {

// The journal of previous bytes: before an action rewrites records, the whole content each
// file had, so that the action can be undone. It lives in the user's state folder, never in
// the record folder, in a folder of the user's alone (fichiers_prives.h): nothing is kept in
// or read from any other, and an entry is read only when it is a file of the user's alone.
//
// One action is one entry, one file <state folder>journal/<number>-<16 hex>.entree, where
// the number (10 digits or more, read as a number) orders the entries and the hex part keeps
// two programs apart. An entry is written whole through the safe write (temporary file,
// flushed, renamed). It is a list of fields, each written as its length in decimal, ":", its
// bytes, "\n":
//   "explorateur-krp journal 2", the action's name (one of kActionsConnues), the time
//   (seconds since 1970, UTC), the record folder (with its final separator), the number of
//   records N; then for each of the N records: its file name, its whole content before the
//   action, that content's FNV-1a 64 in 16 hex, the size of the content the action writes
//   and that content's FNV-1a 64; last, the FNV-1a 64 of every byte before that field.
// An entry whose fields or prints do not hold is unreadable; the undo sets it aside as
// <number>-<16 hex>.illisible, kept for the user. While an action or an undo writes the
// records of an entry, <number>-<16 hex>.en-cours stands beside it (MarqueEnCours): one left
// by a killed program tells the next start which records may be half-written.
// The journal keeps the last kActionsGardees entries and at most kOctetsGardes bytes.

inline constexpr std::size_t kActionsGardees = 50;
inline constexpr std::uint64_t kOctetsGardes = std::uint64_t{64} << 20;
// The actions that keep a copy; an entry naming another is unreadable.
inline constexpr std::array<std::string_view, 8> kActionsConnues = {
    "Renommer l'auteur",
    "Renommer le niveau",
    "Coller les mouvements",
    "Modifier",
    "Lire les mouvements d'un fichier",
    "Modifier la sélection",
    "Renommer l'auteur de la sélection",
    "Renommer le niveau de la sélection"};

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

// An entry as listed: its file and what the undo question names, as its first fields say;
// only Journal::Lire checks the whole entry.
struct ResumeEntree {
    std::string fichier;
    std::uint64_t numero = 0;
    std::string action;
    std::int64_t heure = 0;
    std::string dossier;
    std::size_t nombre = 0;
};

std::vector<std::uint8_t> EncoderEntree(const EntreeJournal& entree);
// Fails, "Entrée du journal illisible : " and what is wrong, unless every field is within
// its bounds and every print matches.
Resultat<EntreeJournal> DecoderEntree(std::span<const std::uint8_t> octets);

// An entry whose writes a killed program left under way, its mark taken over.
struct EntreeInterrompue {
    std::string fichier;
    MarqueEnCours marque;
};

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
    Statut Retirer(const std::string& fichier) const;
    // Renames an unreadable entry so that it is never read again, and keeps it; returns its
    // new file.
    Resultat<std::string> MettreDeCote(const std::string& fichier) const;

    // The entries that can be listed, oldest first by their number.
    std::vector<ResumeEntree> Entrees() const;
    // The newest entry for the record folder.
    std::optional<ResumeEntree> Derniere(const std::string& dossier) const;
    Resultat<EntreeJournal> Lire(const std::string& fichier) const;
    // The journal's own folder, with its final separator; none when it is unknown.
    const std::optional<std::string>& repertoire() const { return repertoire_; }

    // Marks the writes of an entry as under way, until the mark goes.
    Resultat<MarqueEnCours> Commencer(const std::string& fichier) const;
    // Whether the entry's mark is there, held or left.
    bool EnCours(const std::string& fichier) const;
    // The entries whose mark a killed program left.
    std::vector<EntreeInterrompue> Interrompues() const;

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
                                     std::uint64_t maximum = kOctetsGardes,
                                     Liens liens = Liens::Suivis);

}  // namespace krp
