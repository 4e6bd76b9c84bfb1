#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "actions/entree_journal.h"
#include "actions/marque_ecriture.h"
#include "platform/dossier.h"
#include "platform/dossier_resolu.h"
#include "platform/fichiers_prives.h"
#include "platform/resultat.h"

namespace krp {

// The journal of previous bytes: before an action rewrites records, the whole content each
// file had, so that the action can be undone. It lives in the user's state folder, never in
// the record folder, in a folder of the user's alone (fichiers_prives.h), as is the state
// folder above it: nothing is kept in or read from any other, and an entry is read only when
// it is a file of the user's alone.
//
// One action is one entry (entree_journal.h), one file <state folder>journal/<number>-<16
// hex>.entree, where the number (10 digits or more, read as a number) orders the entries and
// the hex part keeps two programs apart. An entry is written whole through the safe write
// (temporary file, flushed, renamed). An entry whose fields or prints do not hold is
// unreadable; the undo sets it aside as <number>-<16 hex>.illisible, kept for the user.
// While an action or an undo writes the records of an entry, <number>-<16 hex>.en-cours
// stands beside it (marque_ecriture.h), held by its writer: one left by a stopped program
// names the one record that may be half-written. The journal keeps the last kActionsGardees
// entries and at most kOctetsGardes bytes, marks included.

// An entry as listed: its file and what the undo question names, as its first fields say;
// only Journal::Lire checks the whole entry. An entry of version 2 has the identity of its
// folder's text when that text is absolute and names a folder now.
struct ResumeEntree {
    std::string fichier;
    std::uint64_t numero = 0;
    std::string action;
    std::int64_t heure = 0;
    std::string dossier;
    std::optional<IdentiteDossier> identite;
    std::size_t nombre = 0;
};

// An entry whose writes a stopped program left under way, its mark taken over.
struct EntreeInterrompue {
    std::string fichier;
    MarqueEnCours marque;
    std::optional<ContenuMarque> contenu;  // none: a mark that does not say what it was doing
};

// An entry being written, and its mark.
struct EntreeOuverte {
    std::string fichier;
    MarqueEnCours marque;
};

// The journal in a state folder. It holds no state of its own: every call reads the disk.
class Journal {
  public:
    // The user's state folder, with its final separator; none when it is unknown, and then
    // nothing can be kept.
    explicit Journal(std::optional<std::string> repertoireEtat);

    // Writes the entry whole and flushed, its folder resolved (dossier_resolu.h), then drops
    // the oldest entries beyond the limits. Returns the entry's file.
    Resultat<std::string> Ajouter(const EntreeJournal& entree) const;
    // The same for an action about to write the entry's records: its mark is made first, so
    // that no entry stands without the mark while its records may be written.
    Resultat<EntreeOuverte> Ouvrir(const EntreeJournal& entree) const;
    // Rewrites an entry, with the same safety.
    Statut Remplacer(const std::string& fichier, const EntreeJournal& entree) const;
    Statut Retirer(const std::string& fichier) const;
    // Renames an unreadable entry so that it is never read again, and keeps it; returns its
    // new file.
    Resultat<std::string> MettreDeCote(const std::string& fichier) const;

    // The entries that can be listed, oldest first by their number.
    std::vector<ResumeEntree> Entrees() const;
    // The newest entry for the folder, however its entries spell it.
    std::optional<ResumeEntree> Derniere(const Dossier& dossier) const;
    Resultat<EntreeJournal> Lire(const std::string& fichier) const;
    // The journal's own folder, with its final separator; none when it is unknown.
    const std::optional<std::string>& repertoire() const { return repertoire_; }

    // Marks the writes of an entry as under way, until the mark goes.
    Resultat<MarqueEnCours> Commencer(const std::string& fichier, GenreEcritures genre) const;
    // Whether the entry's mark is there, held or left.
    bool EnCours(const std::string& fichier) const;
    // What the entry's mark says its writer does, when it can be read.
    std::optional<GenreEcritures> GenreEnCours(const std::string& fichier) const;
    // The entries whose mark a stopped program left.
    std::vector<EntreeInterrompue> Interrompues() const;

  private:
    Resultat<std::string> Ecrire(const EntreeJournal& entree,
                                 std::optional<MarqueEnCours>* marque) const;
    std::optional<std::string> etat_;        // the state folder
    std::optional<std::string> repertoire_;  // the journal's own folder
};

// The entry's folder as the system resolved it: its own, or for an entry of version 2 that
// of its text, when that text is absolute and names a folder now.
std::optional<DossierResolu> DossierDe(const std::string& dossier,
                                       const std::optional<IdentiteDossier>& identite);

// Whether the entry's folder is the folder resolu: the same identity at the same resolved
// path, so that a new folder given a removed one's number elsewhere is not taken for it.
bool DossierDeLEntree(const std::string& dossier, const std::optional<IdentiteDossier>& identite,
                      const DossierResolu& resolu);

}  // namespace krp
