#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/fichiers.h"
#include "platform/nom_temporaire.h"
#include "platform/resultat.h"

namespace krp {

class FichierLu;

// A folder held open while an action writes its records, so that each write flushes it
// through this one handle rather than opening it again, with what the files made there get
// (nothing is held on Windows).
class DossierTenu {
  public:
    // The folder of the records; one that cannot be opened holds nothing, and each write
    // then opens its own as it always does.
    static DossierTenu Ouvrir(const std::string& repertoire);

    DossierTenu(DossierTenu&& autre) noexcept;
    DossierTenu& operator=(DossierTenu&&) = delete;
    DossierTenu(const DossierTenu&) = delete;
    ~DossierTenu();

    // Whether it holds the folder of the file at chemin, as the write splits its path.
    bool Tient(const std::string& chemin) const;

  private:
    friend Resultat<bool> RemplacerRelu(FichierLu& lu, const std::string& chemin,
                                        std::span<const std::uint8_t> debut, bool garderSuite,
                                        const DossierTenu* dossier);
    explicit DossierTenu(std::string repertoire) : repertoire_(std::move(repertoire)) {}
    std::intptr_t poignee_ = -1;
    std::string repertoire_;  // with its final separator, as the write splits a path
    // On POSIX: who writes, the group and the rights' mask a file made there gets.
    std::uint32_t utilisateur_ = 0;
    std::uint32_t groupe_ = 0;
    std::uint32_t masque_ = 0;
    // Draws the temporary files' names of all the writes there.
    mutable TirageDeNoms tirage_;
};

// A file read whole through one open: its bytes and its identity come from the same handle.
// On POSIX the handle of a regular file at the path itself (not through a link) is kept: the
// write back (RemplacerLu) locks that very file, checks its bytes there and, for a file of the
// user's alone (no other name), replaces it without looking the path up again. Anything else
// (a link, other names, another owner, Windows) is written by the path, checking the same
// things in the same words.
class FichierLu {
  public:
    // The regular file at chemin, read whole: the same failures, in the same words, as
    // LireContenu. A file longer than `maximum` bytes is read as far as maximum + 1 bytes and
    // is not complete(): a copy of it cannot be kept, but its start can still be read.
    static Resultat<FichierLu> Lire(const std::string& chemin, std::uint64_t maximum);

    // Nothing read, no handle.
    FichierLu() = default;
    FichierLu(FichierLu&& autre) noexcept;
    FichierLu& operator=(FichierLu&& autre) noexcept;
    FichierLu(const FichierLu&) = delete;
    ~FichierLu();

    const std::vector<std::uint8_t>& octets() const { return octets_; }
    // The bytes, taken: the handle stays, for the write back.
    std::vector<std::uint8_t> PrendreOctets() { return std::move(octets_); }
    bool complet() const { return complet_; }
    const IdentiteFichier& identite() const { return identite_; }

    // Whether the path, its links followed, still names the file read (not another file put
    // in its place, nor nothing), as an open of it would tell.
    bool NommeToujours(const std::string& chemin) const;

    // Whether the handle is kept for the write back.
    bool tenu() const { return poignee_ >= 0; }
    // Lets the handle go (and its lock): the write back then goes by the path.
    void Lacher();

    // Locks the file read, waiting a while for another writer as every write does, and reads
    // it whole again under the lock (a failure beyond tailleMaximale bytes): relu() then
    // holds it. False when the handle is not kept: the caller then goes by the path.
    Resultat<bool> Relire(const std::string& chemin, std::size_t tailleMaximale);
    const std::vector<std::uint8_t>& relu() const { return relu_; }
    // Whether Relire holds the lock: a failure of Relire without it is another writer's lock
    // held past the wait.
    bool verrouille() const { return verrouille_; }

  private:
    friend Resultat<bool> RemplacerRelu(FichierLu& lu, const std::string& chemin,
                                        std::span<const std::uint8_t> debut, bool garderSuite,
                                        const DossierTenu* dossier);
    // The read of a file whose handle is not kept, by FichierEnLecture.
    static Resultat<FichierLu> LireSansPoignee(const std::string& chemin, std::uint64_t maximum);

    std::intptr_t poignee_ = -1;  // a descriptor, on POSIX only
    bool verrouille_ = false;
    std::vector<std::uint8_t> octets_;
    std::vector<std::uint8_t> relu_;
    std::uint64_t taille_ = 0;  // of the first read, to read it again in one call
    IdentiteFichier identite_;
    bool complet_ = true;
    // What the write back keeps or decides on: rights, group, owner, names.
    std::uint32_t mode_ = 0;
    std::uint32_t groupe_ = 0;
    std::uint32_t proprietaire_ = 0;
    std::uint64_t liens_ = 0;
};

// Replaces the file read and locked by Relire with debut (and, with garderSuite, its bytes
// beyond), with RemplacerFichier's guarantees: through a temporary file of this write's own,
// flushed, exchanged with the file read, the folder flushed (through `dossier` when it holds
// it). False when that way does not fit or the path no longer names the file read: nothing
// is written then and the handle is let go, for the caller to write by the path instead.
Resultat<bool> RemplacerRelu(FichierLu& lu, const std::string& chemin,
                             std::span<const std::uint8_t> debut, bool garderSuite,
                             const DossierTenu* dossier);

// RemplacerFichierSi over the file read, `attendu` being it: through its kept handle when
// there is one, else by the path.
Statut RemplacerLu(FichierLu& lu, const std::string& chemin, std::span<const std::uint8_t> debut,
                   bool garderSuite, std::size_t tailleMaximale, const VerifierContenu& verifier,
                   const DossierTenu* dossier = nullptr);

// How many files an action may keep open for their writes back, leaving the program room
// for all else it opens meanwhile.
std::size_t PoigneesAGarder();

}  // namespace krp
