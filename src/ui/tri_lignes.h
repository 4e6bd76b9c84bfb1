#pragma once

#include <QString>
#include <vector>

#include "records/lignes_compactes.h"

namespace krp {

// The text without its accents, as the sort and the filter compare it.
QString SansAccents(const QString& texte);

// The list's rows in the order of one column: numbers as numbers, texts as a French reader
// orders them, without regard to case or accents. Rows that compare equal keep the folder's
// order, which is that of their file names. The result holds indices into `lignes`.
std::vector<int> OrdreCroissant(const LignesCompactes& lignes, int colonne);
// Descending is the exact reverse.
std::vector<int> OrdreDesLignes(const LignesCompactes& lignes, int colonne, bool decroissant);

}  // namespace krp
