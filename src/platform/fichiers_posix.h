#pragma once

// What the POSIX file functions share (fichiers_posix.cpp, fichier_lu_posix.cpp): for
// platform/ alone.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/descriptions.h"
#include "platform/fichiers.h"
#include "platform/resultat.h"

namespace krp::posix {

// A descriptor, closed when the object goes.
class Descripteur {
  public:
    Descripteur() = default;
    explicit Descripteur(int valeur) : valeur_(valeur) {}
    Descripteur(Descripteur&& autre) noexcept : valeur_(std::exchange(autre.valeur_, -1)) {}
    Descripteur& operator=(Descripteur&& autre) noexcept {
        std::swap(valeur_, autre.valeur_);
        return *this;
    }
    ~Descripteur() {
        if (valeur_ >= 0) ::close(valeur_);
    }
    int valeur() const { return valeur_; }
    bool ouvert() const { return valeur_ >= 0; }
    int liberer() { return std::exchange(valeur_, -1); }

  private:
    int valeur_ = -1;
};

// The process's file-creation mask, read without changing it.
mode_t MasqueDeCreation();

// The system's failure, in the words the user reads.
Echec EchecSysteme(const std::string& chemin, int numero = errno);
Echec EchecCause(CauseFichier cause, const std::string& chemin);

// Enough to tell whether a path names an open file.
IdentiteFichier Identite(const struct stat& infos);
// What the file open at the descriptor is, in one call, with its identity.
bool Etat(int descripteur, struct stat& infos, IdentiteFichier& identite);

// A path as its folder (with its final separator) and its name.
struct Emplacement {
    std::string dossier;
    std::string nom;
};
Emplacement Decouper(const std::string& chemin);

// The writers' lock, waiting a while for another writer.
bool Verrouiller(int descripteur);
// Gives a new file the old one's rights and group (or a new file's rights).
bool ReprendreLesDroits(int temporaire, const struct stat* ancien);
// Flushes the folder, so that a rename in it stays.
void SynchroniserDossier(const std::string& dossier);

}  // namespace krp::posix
