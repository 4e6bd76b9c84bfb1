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

// Files of the user's alone, such as the journal's: another user must not be able to read
// them, plant one among them or put a link in their place.

// Makes the folder when missing (its parents as CreerRepertoires does, itself 0700). It must
// then be a folder, not a link, owned by the user, that no one else may write, else a failure
// says which it is not; it is then set to 0700, so that what it holds is the user's alone.
// On Windows, where a folder of the user's profile is the user's by its access lists, it
// must be a folder and not a link.
Statut PreparerRepertoirePrive(const std::string& chemin);

// The same checks, making and changing nothing: a missing folder is a failure.
Statut VerifierRepertoirePrive(const std::string& chemin);

// Opens a file of the user's alone for reading: a regular file at the path itself (not
// through a link), owned by the user, with no other name.
Resultat<FichierEnLecture> OuvrirFichierPrive(const std::string& chemin);

// Gives a file of the user's alone a new name in its folder, never over another file.
Statut RenommerFichierPrive(const std::string& chemin, const std::string& nouveau);

// Removes a file of the user's alone; anything else at the path stays as it is.
Statut RetirerFichierPrive(const std::string& chemin);

// A small file that says that some work is under way: made and flushed by Poser, held locked
// by its maker while the work lasts and removed when the object goes. A program killed
// meanwhile leaves it behind, unlocked: Reprendre then takes it, for the work to be finished.
class MarqueEnCours {
  public:
    // Fails when the mark cannot be made and flushed, or one is already there.
    static Resultat<MarqueEnCours> Poser(const std::string& chemin);
    // The mark at chemin when no live program holds it; none when one does, or it is not a
    // file of the user's alone.
    static Resultat<MarqueEnCours> Reprendre(const std::string& chemin);

    // Adds the bytes at the mark's end and flushes them; on failure the mark is as it was.
    Statut Ajouter(std::span<const std::uint8_t> octets) const;
    // What the mark holds, at most `maximum` bytes.
    Resultat<std::vector<std::uint8_t>> Lire(std::size_t maximum) const;

    // Lets the mark go without removing it: the work is still to be done.
    void Laisser();

    MarqueEnCours(MarqueEnCours&& autre) noexcept;
    MarqueEnCours& operator=(MarqueEnCours&&) = delete;
    MarqueEnCours(const MarqueEnCours&) = delete;
    ~MarqueEnCours();

  private:
    MarqueEnCours(std::intptr_t poignee, std::string chemin);
    std::intptr_t poignee_;  // a descriptor on POSIX, a handle on Windows
    std::string chemin_;
    // Where its end is, once an addition found it: its maker alone writes it.
    mutable std::optional<std::uint64_t> fin_;
};

}  // namespace krp
