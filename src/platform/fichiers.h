#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/resultat.h"

namespace krp {

// Which file a path named: the same device and file number mean the same file, and the
// creation time tells it from a new file that was given the number of a removed one (0 where
// the file system keeps none).
struct IdentiteFichier {
    std::uint64_t peripherique = 0;
    std::uint64_t numero = 0;
    std::uint64_t naissance = 0;
    friend bool operator==(const IdentiteFichier&, const IdentiteFichier&) = default;
};

// Whether a path's final link is followed (the undo never writes through one).
enum class Liens { Suivis, Refuses };

// A regular file open for reading only; closed when the object goes. The open never waits:
// a FIFO, a device or a folder is a failure at once.
class FichierEnLecture {
  public:
    static Resultat<FichierEnLecture> Ouvrir(const std::string& chemin,
                                             Liens liens = Liens::Suivis);

    FichierEnLecture(FichierEnLecture&& autre) noexcept;
    FichierEnLecture& operator=(FichierEnLecture&&) = delete;
    FichierEnLecture(const FichierEnLecture&) = delete;
    ~FichierEnLecture();

    const IdentiteFichier& identite() const { return identite_; }
    // Fails unless the file is the user's alone: owned by the user, with no other name
    // (fichiers_prives.h).
    Statut VerifierPrive() const;

    // Up to n bytes from where the last read stopped; fewer only at the end of the file.
    Resultat<std::vector<std::uint8_t>> Lire(std::size_t n);
    // Reads into tampon at least `minimum` bytes, more if they come in the same calls, at
    // most `maximum`; fewer than `minimum` only at the end of the file. Returns the count.
    Resultat<std::size_t> Lire(std::uint8_t* tampon, std::size_t minimum, std::size_t maximum);

  private:
    FichierEnLecture(int descripteur, std::string chemin, IdentiteFichier identite);
    int descripteur_;
    std::string chemin_;
    IdentiteFichier identite_;
};

// Replaces the start of the file with debut (and, unless garderSuite, drops the rest); a
// missing file is created. The file is locked from before the write until after it, so that
// two writers, in one program or two, never mix. It goes to a temporary file of this write's
// own beside it, flushed and renamed over the file, so that a write never leaves it
// half-written; where a rename would change what must be kept (other hard links, another
// owner, a folder the user may not write) it is written in place instead, then flushed.
// A link is followed only when it and the file it leads to belong to the user (CibleDUneEcriture).
// With `attendu`, the file must still be that one (the one read), else nothing is written.
// With Liens::Refuses, a link at the path is never followed and nothing is written.
// On failure the file is as it was and no temporary file is left.
Statut RemplacerFichier(const std::string& chemin, std::span<const std::uint8_t> debut,
                        bool garderSuite, const std::optional<IdentiteFichier>& attendu = {},
                        Liens liens = Liens::Suivis);

// What a write made in pieces hands each piece to, in order: false when it failed, and the
// write then stops.
using EcrireMorceau = std::function<bool(std::span<const std::uint8_t> morceau)>;
// Makes a file's content by handing its pieces to `ecrire`; false stops the write.
using ProduireContenu = std::function<bool(const EcrireMorceau& ecrire)>;

// RemplacerFichier(chemin, the pieces, false), each piece written as it is made, so that the
// content is never held whole. On failure the file is as it was, as for RemplacerFichier.
Statut RemplacerFichierEnFlux(const std::string& chemin, const ProduireContenu& produire);

// The file that a write of the path goes to: the path itself, or where its links lead when
// each link and the file at their end belong to the user who runs the program (on Windows,
// where links need rights players seldom have, wherever they lead); else a failure that says
// whose they are ("Lien d'un autre utilisateur…").
Resultat<std::string> CibleDUneEcriture(const std::string& chemin);

// What a write must find in the file under its lock to go on, given the file's whole
// content: a failure stops the write and leaves the file as it was.
using VerifierContenu = std::function<Statut(std::span<const std::uint8_t> actuel)>;

// RemplacerFichier, once `verifier` accepts the file's content (at most tailleMaximale bytes,
// a missing file being empty), read under the same lock as the write: what it checked is
// what the write replaces, whatever another program does meanwhile.
Statut RemplacerFichierSi(const std::string& chemin, std::span<const std::uint8_t> debut,
                          bool garderSuite, const std::optional<IdentiteFichier>& attendu,
                          std::size_t tailleMaximale, const VerifierContenu& verifier);

// What a file's new content is, from its content read under the write's lock (nothing when
// the file does not exist yet).
using NouveauContenu =
    std::function<Resultat<std::string>(const std::optional<std::string>& ancien)>;

// Rewrites the whole file from its current content, with RemplacerFichier's guarantees: two
// rewrites at once each see what the other wrote. A file longer than tailleMaximale bytes is
// a failure and stays as it is.
Statut ReecrireFichier(const std::string& chemin, std::size_t tailleMaximale,
                       const NouveauContenu& nouveau);

// Removes from the folder the temporary files of this tool's writes that no running program
// holds: what a killed write left there. Only regular files of the user's, with no other name.
void NettoyerTemporaires(const std::string& repertoire);
// The same for one file at chemin, named as a temporary file; false when it stays.
bool RetirerTemporaireLaisse(const std::string& chemin);

// Creates a file holding exactly octets, through a temporary file of its own, flushed and
// renamed: the file appears whole or not at all. Never written over anything that stands at
// the path (a file, a link, a folder), even one that another program puts there meanwhile:
// false then, and nothing is written.
Resultat<bool> CreerFichier(const std::string& chemin, std::span<const std::uint8_t> octets);

// Whether anything (file, folder, link) stands at the path.
bool Existe(const std::string& chemin);

// Whether the path leads to a folder (through links).
bool EstUnRepertoire(const std::string& chemin);

// What stands at the path, a link followed: so that a folder given where a file is expected,
// or the reverse, is told as such rather than as an empty folder or an unreadable file.
enum class NatureChemin { Absent, Fichier, Repertoire, Autre };
NatureChemin NatureDe(const std::string& chemin);

// Whether the user may create files in the folder.
bool RepertoireInscriptible(const std::string& chemin);

// Whether the user may open the file for writing, as a write of the record would.
bool FichierInscriptible(const std::string& chemin);

// Creates the folder and its missing parents.
Statut CreerRepertoires(const std::string& chemin);

// A file's size in bytes; none when it is missing, a folder, or cannot be looked at.
std::optional<std::uint64_t> TailleFichier(const std::string& chemin);

// Removes a file (never a folder); false when it is still there.
bool SupprimerFichier(const std::string& chemin);

// Leaves a folder to its owner alone. On POSIX its rights become 0700; on Windows a folder
// of the user's profile is already the user's by the access lists it inherits.
void ReserverAuProprietaire(const std::string& dossier);

}  // namespace krp
