#pragma once

#include <QCollator>
#include <QString>
#include <vector>

#include "records/lignes_compactes.h"

namespace krp {

// The rows in the order of one text column (author, level name or file name): as a French
// reader orders them, without regard to case or accents (SansAccents), "niveau 2" before
// "niveau 10". Rows whose texts compare equal keep the folder's order.
std::vector<int> OrdreDesTextes(const LignesCompactes& lignes, int colonne);

// The same order by collating the texts two by two: what a system without sort keys does,
// and the order the keys must give.
std::vector<int> OrdreDesTextesCompares(const LignesCompactes& lignes, int colonne);

// Shared by the two ways: the column's text as the list shows it, and the collator.
QString TexteDeLaColonne(const VueLigneKRP& ligne, int colonne);
QCollator CollateurDuTri();

}  // namespace krp
