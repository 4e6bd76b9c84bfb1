#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/etat_dossier.h"
#include "platform/resultat.h"

namespace krp {

// What the start of a file read gave: how many bytes came, and the file's whole length.
struct DebutDeFichier {
    std::size_t lus = 0;
    std::uint64_t longueur = 0;
    // Its modification time and number, where the system gives them with the read (0 else).
    std::uint64_t modification = 0;
    std::uint64_t numero = 0;
};

// The files that ChercherFichiers finds, in its order, with the folder kept open so that each
// file is read by its name alone rather than by walking its full path again.
class DossierOuvert {
  public:
    // Same files, order and failures as ChercherFichiers.
    static Resultat<DossierOuvert> Chercher(const std::string& repertoire,
                                            std::string_view extension);

    DossierOuvert(DossierOuvert&& autre) noexcept;
    DossierOuvert& operator=(DossierOuvert&&) = delete;
    DossierOuvert(const DossierOuvert&) = delete;
    ~DossierOuvert();

    std::size_t nombre() const { return ordre_.size(); }
    std::string_view nom(std::size_t rang) const {
        const Nom& n = ordre_[rang];
        return std::string_view(noms_.data() + n.debut, n.longueur);
    }

    // For each of the `nombre` files from `premier` on: opens it without blocking, checks
    // that it is a regular file, and reads its first bytes, at most `taille`, into its own
    // `taille` bytes of tampons. Nothing for a file where any of it fails: the caller's
    // ordinary read of the same file then tells why, in its own words. The files are
    // closed before it returns.
    void LireDebuts(std::size_t premier, std::size_t nombre, std::uint8_t* tampons,
                    std::size_t taille, std::optional<DebutDeFichier>* debuts) const;
    // Adds to `etat` what RegarderDossier sees of those files, from what LireDebuts gave them;
    // false where the reads cannot tell it (the folder must then be looked at).
    bool AjouterALEtat(std::size_t premier, std::size_t nombre,
                       const std::optional<DebutDeFichier>* debuts, std::uint64_t tailleMinimale,
                       EtatDossier& etat) const;
    // How many threads LireDebuts reads `nombre` files with.
    static std::size_t FilsDeLecture(std::size_t nombre);

  private:
    // The same, in this thread only.
    void LireDebutsALaSuite(std::size_t premier, std::size_t nombre, std::uint8_t* tampons,
                            std::size_t taille, std::optional<DebutDeFichier>* debuts) const;

    struct Nom {
        std::uint64_t cle[2];  // the first 16 bytes upper-cased, to sort without the names
        std::uint32_t debut;
        std::uint32_t longueur;
    };
    explicit DossierOuvert(std::string repertoire) : repertoire_(std::move(repertoire)) {}
    // Puts the names found in the search's order, the same on every system.
    void Trier();

    std::string repertoire_;
    int descripteur_ = -1;    // the open folder; -1 when it does not exist
    std::string noms_;        // every name, each followed by a NUL byte; 8 more at the end
    std::vector<Nom> ordre_;  // in the search's order
};

}  // namespace krp
