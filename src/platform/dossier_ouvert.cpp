/*
 * Holds the parts of an open folder that do not depend on the system: handing it over by move and
 * sorting its names. The searches fill noms_ and ordre_, then call Trier last.
 */
#include "platform/dossier_ouvert.h"

#include <algorithm>
#include <utility>

#include "platform/noms_fichiers.h"

namespace krp {

DossierOuvert::DossierOuvert(DossierOuvert&& autre) noexcept
    : repertoire_(std::move(autre.repertoire_)),
      descripteur_(autre.descripteur_),
      noms_(std::move(autre.noms_)),
      ordre_(std::move(autre.ordre_)) {
    // Two owners would both close the same descriptor.
    autre.descripteur_ = -1;
}

void DossierOuvert::Trier() {
    noms_.append(8, '\0');  // room for the 8-byte loads of the sort
    // Taken after the append, which may move the buffer.
    const char* const noms = noms_.data();
    for (Nom& n : ordre_) CleDeTri(noms + n.debut, n.longueur, n.cle);
    std::sort(ordre_.begin(), ordre_.end(), [noms](const Nom& a, const Nom& b) {
        if (a.cle[0] != b.cle[0]) return a.cle[0] < b.cle[0];
        if (a.cle[1] != b.cle[1]) return a.cle[1] < b.cle[1];
        return AvantDansLaRechercheParHuit(noms + a.debut, a.longueur, noms + b.debut, b.longueur);
    });
}

}  // namespace krp
