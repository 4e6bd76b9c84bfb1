// What FichierEnLecture does the same way on every system.
#include <utility>

#include "platform/fichiers.h"

namespace krp {

FichierEnLecture::FichierEnLecture(int descripteur, std::string chemin, IdentiteFichier identite)
    : descripteur_(descripteur), chemin_(std::move(chemin)), identite_(identite) {}

// The source is left with -1, so the descriptor has a single owner after the move.
FichierEnLecture::FichierEnLecture(FichierEnLecture&& autre) noexcept
    : descripteur_(std::exchange(autre.descripteur_, -1)),
      chemin_(std::move(autre.chemin_)),
      identite_(autre.identite_) {}

Resultat<std::vector<std::uint8_t>> FichierEnLecture::Lire(std::size_t n) {
    std::vector<std::uint8_t> octets(n);
    // Minimum and maximum are both n, so a smaller count means the file ended, and the resize
    // below drops the unused zero bytes.
    auto lus = Lire(octets.data(), n, n);
    if (!lus) return lus.echec();
    octets.resize(lus.valeur());
    return octets;
}

}  // namespace krp
