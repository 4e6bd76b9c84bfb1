// What FichierLu does the same way on every system.
#include "platform/fichier_lu.h"

#include <utility>

namespace krp {

FichierLu::FichierLu(FichierLu&& autre) noexcept
    : poignee_(std::exchange(autre.poignee_, -1)),
      verrouille_(std::exchange(autre.verrouille_, false)),
      octets_(std::move(autre.octets_)),
      relu_(std::move(autre.relu_)),
      taille_(autre.taille_),
      identite_(autre.identite_),
      complet_(autre.complet_),
      mode_(autre.mode_),
      groupe_(autre.groupe_),
      proprietaire_(autre.proprietaire_),
      liens_(autre.liens_) {}

FichierLu& FichierLu::operator=(FichierLu&& autre) noexcept {
    if (this != &autre) {
        Lacher();
        poignee_ = std::exchange(autre.poignee_, -1);
        verrouille_ = std::exchange(autre.verrouille_, false);
        octets_ = std::move(autre.octets_);
        relu_ = std::move(autre.relu_);
        taille_ = autre.taille_;
        identite_ = autre.identite_;
        complet_ = autre.complet_;
        mode_ = autre.mode_;
        groupe_ = autre.groupe_;
        proprietaire_ = autre.proprietaire_;
        liens_ = autre.liens_;
    }
    return *this;
}

FichierLu::~FichierLu() { Lacher(); }

Resultat<FichierLu> FichierLu::LireSansPoignee(const std::string& chemin, std::uint64_t maximum) {
    auto fichier = FichierEnLecture::Ouvrir(chemin);
    if (!fichier) return fichier.echec();
    FichierLu lu;
    lu.identite_ = fichier.valeur().identite();
    for (;;) {
        auto morceau = fichier.valeur().Lire(std::size_t{1} << 16);
        if (!morceau) return morceau.echec();
        if (morceau.valeur().empty()) break;
        lu.octets_.insert(lu.octets_.end(), morceau.valeur().begin(), morceau.valeur().end());
        if (lu.octets_.size() > maximum) {
            lu.octets_.resize(static_cast<std::size_t>(maximum) + 1);
            lu.complet_ = false;
            break;
        }
    }
    lu.taille_ = lu.octets_.size();
    return lu;
}

Statut RemplacerLu(FichierLu& lu, const std::string& chemin, std::span<const std::uint8_t> debut,
                   bool garderSuite, std::size_t tailleMaximale, const VerifierContenu& verifier,
                   const DossierTenu* dossier) {
    auto relu = lu.Relire(chemin, tailleMaximale);
    // Another writer's lock held past the wait fails at once, as the write by the path would
    // after waiting again; without a check, the write by the path takes a file of any size.
    if (!relu && (verifier || !lu.verrouille())) return relu.echec();
    if (relu && relu.valeur() && (!verifier || verifier(lu.relu()))) {
        auto fait = RemplacerRelu(lu, chemin, debut, garderSuite, dossier);
        if (!fait) return fait.echec();
        if (fait.valeur()) return Reussite();
    }
    // By the path, which tells in its own words what does not fit.
    lu.Lacher();
    if (!verifier) return RemplacerFichier(chemin, debut, garderSuite, lu.identite());
    return RemplacerFichierSi(chemin, debut, garderSuite, lu.identite(), tailleMaximale, verifier);
}

}  // namespace krp
