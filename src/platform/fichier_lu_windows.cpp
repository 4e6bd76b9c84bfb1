// FichierLu's Windows half.
#include <utility>

#include "platform/fichier_lu.h"

namespace krp {

// Windows renames over no file that is open, and its writers' lock is a file beside the
// record: a file read keeps no handle, and its write back goes by the path, checking there
// the identity and the bytes the read gave.
DossierTenu DossierTenu::Ouvrir(const std::string& repertoire) { return DossierTenu(repertoire); }

DossierTenu::DossierTenu(DossierTenu&& autre) noexcept
    : poignee_(std::exchange(autre.poignee_, -1)),
      repertoire_(std::move(autre.repertoire_)),
      tirage_(autre.tirage_) {}

DossierTenu::~DossierTenu() = default;

bool DossierTenu::Tient(const std::string&) const { return false; }

Resultat<FichierLu> FichierLu::Lire(const std::string& chemin, std::uint64_t maximum) {
    return LireSansPoignee(chemin, maximum);
}

bool FichierLu::NommeToujours(const std::string& chemin) const {
    const auto ouvert = FichierEnLecture::Ouvrir(chemin);
    return ouvert && ouvert.valeur().identite() == identite_;
}

void FichierLu::Lacher() {
    poignee_ = -1;
    verrouille_ = false;
}

Resultat<bool> FichierLu::Relire(const std::string&, std::size_t) { return false; }

Resultat<bool> RemplacerRelu(FichierLu& lu, const std::string&, std::span<const std::uint8_t>, bool,
                             const DossierTenu*) {
    lu.Lacher();
    return false;
}

// Nothing is kept open on Windows.
std::size_t PoigneesAGarder() { return 0; }

}  // namespace krp
