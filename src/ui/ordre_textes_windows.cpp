#include "ui/ordre_textes.h"

namespace krp {

// Qt 6.4's sort keys on Windows hold unset bytes past the key, so that equal texts get
// unequal keys: the texts themselves are collated there.
std::vector<int> OrdreDesTextes(const LignesCompactes& lignes, int colonne) {
    return OrdreDesTextesCompares(lignes, colonne);
}

}  // namespace krp
