#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/resultat.h"

namespace krp {

// A file open for reading only; closed when the object goes.
class FichierEnLecture {
  public:
    static Resultat<FichierEnLecture> Ouvrir(const std::string& chemin);

    FichierEnLecture(FichierEnLecture&& autre) noexcept;
    FichierEnLecture& operator=(FichierEnLecture&&) = delete;
    FichierEnLecture(const FichierEnLecture&) = delete;
    ~FichierEnLecture();

    // Up to n bytes from where the last read stopped; fewer only at the end of the file.
    Resultat<std::vector<std::uint8_t>> Lire(std::size_t n);
    // Reads into tampon at least `minimum` bytes, more if they come in the same calls, at
    // most `maximum`; fewer than `minimum` only at the end of the file. Returns the count.
    Resultat<std::size_t> Lire(std::uint8_t* tampon, std::size_t minimum, std::size_t maximum);

  private:
    FichierEnLecture(int descripteur, std::string chemin);
    int descripteur_;
    std::string chemin_;
};

// Replaces the file's start with debut and never leaves it half-written: the new content
// goes to the file's own temporary file, ".<name>.ecriture" in the same folder, followed,
// when garderSuite is set, by the old file's bytes beyond debut; it is flushed and renamed
// over the file, which keeps its permissions. The temporary file is locked while written, so
// one left by a killed writer is simply taken over. On failure the file is as it was and no
// temporary file is left.
Statut RemplacerFichier(const std::string& chemin, std::span<const std::uint8_t> debut,
                        bool garderSuite);

// Whether anything (file, folder, link) stands at the path.
bool Existe(const std::string& chemin);

// Whether the user may create files in the folder.
bool RepertoireInscriptible(const std::string& chemin);

// Creates the folder and its missing parents.
Statut CreerRepertoires(const std::string& chemin);

}  // namespace krp
