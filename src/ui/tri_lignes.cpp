#include "ui/tri_lignes.h"

#include <QString>
#include <algorithm>
#include <cstdint>

#include "ui/ordre_textes.h"

namespace krp {

// Case is ignored by the collator; accents are taken off first, so that "é" and "e" tie
// instead of merely coming one after the other.
QString SansAccents(const QString& texte) {
    const QString decompose = texte.normalized(QString::NormalizationForm_D);
    QString resultat;
    resultat.reserve(decompose.size());
    for (const QChar caractere : decompose) {
        if (caractere.category() != QChar::Mark_NonSpacing) resultat.append(caractere);
    }
    return resultat;
}

std::vector<int> OrdreCroissant(const LignesCompactes& lignes, int colonne) {
    if (colonne != kColonneNiveau && colonne != kColonneTaille)
        return OrdreDesTextes(lignes, colonne);
    // The number and the row in one word: equal numbers keep the folder's order.
    std::vector<std::uint64_t> cles(lignes.size());
    for (std::size_t rang = 0; rang < lignes.size(); ++rang) {
        const VueLigneKRP ligne = lignes[rang];
        const std::int64_t nombre = colonne == kColonneNiveau ? ligne.Niveau : ligne.Taille;
        cles[rang] = (static_cast<std::uint64_t>(nombre + (std::int64_t{1} << 31)) << 32) | rang;
    }
    std::sort(cles.begin(), cles.end());
    std::vector<int> ordre(lignes.size());
    for (std::size_t k = 0; k < cles.size(); ++k)
        ordre[k] = static_cast<int>(cles[k] & 0xFFFFFFFFu);
    return ordre;
}

std::vector<int> OrdreDesLignes(const LignesCompactes& lignes, int colonne, bool decroissant) {
    std::vector<int> ordre = OrdreCroissant(lignes, colonne);
    if (decroissant) std::reverse(ordre.begin(), ordre.end());
    return ordre;
}

}  // namespace krp
