#include "platform/dossier_ouvert.h"

#include <algorithm>

#include "platform/noms_fichiers.h"

namespace krp {

void DossierOuvert::Trier() {
    noms_.append(8, '\0');  // room for the 8-byte loads of the sort
    const char* const noms = noms_.data();
    for (Nom& n : ordre_) CleDeTri(noms + n.debut, n.longueur, n.cle);
    std::sort(ordre_.begin(), ordre_.end(), [noms](const Nom& a, const Nom& b) {
        if (a.cle[0] != b.cle[0]) return a.cle[0] < b.cle[0];
        if (a.cle[1] != b.cle[1]) return a.cle[1] < b.cle[1];
        return AvantDansLaRechercheParHuit(noms + a.debut, a.longueur, noms + b.debut, b.longueur);
    });
}

}  // namespace krp
