#include "ui/tri_lignes.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <numeric>

#include "ui/conversions.h"

namespace krp {
namespace {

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

QString TexteDeLaColonne(const VueLigneKRP& ligne, int colonne) {
    switch (colonne) {
        case 0:
            return VersQt(std::string(ligne.Auteur));
        case 1:
            return VersQt(std::string(ligne.NomNiveau));
        default:
            return CheminVersQt(std::string(ligne.Fichier));
    }
}

}  // namespace

std::vector<int> OrdreDesLignes(const LignesCompactes& lignes, int colonne, bool decroissant) {
    std::vector<int> ordre(lignes.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    const auto ligne = [&lignes](int rang) { return lignes[static_cast<std::size_t>(rang)]; };
    if (colonne == 2) {
        std::stable_sort(ordre.begin(), ordre.end(),
                         [&](int a, int b) { return ligne(a).Niveau < ligne(b).Niveau; });
    } else if (colonne == 3) {
        std::stable_sort(ordre.begin(), ordre.end(),
                         [&](int a, int b) { return ligne(a).Taille < ligne(b).Taille; });
    } else {
        QCollator collation{QLocale(QLocale::French, QLocale::France)};
        collation.setCaseSensitivity(Qt::CaseInsensitive);
        collation.setNumericMode(true);  // "niveau 2" before "niveau 10"
#ifdef _WIN32
        // Qt 6.4's sort keys on Windows hold unset bytes past the key, so that equal texts
        // get unequal keys: the texts themselves are collated there.
        std::vector<QString> textes;
        textes.reserve(lignes.size());
        for (std::size_t rang = 0; rang < lignes.size(); ++rang)
            textes.push_back(SansAccents(TexteDeLaColonne(lignes[rang], colonne)));
        std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) {
            return collation.compare(textes[static_cast<std::size_t>(a)],
                                     textes[static_cast<std::size_t>(b)]) < 0;
        });
#else
        // One key a row, made once: comparing keys is far cheaper than collating texts.
        std::vector<QCollatorSortKey> cles;
        cles.reserve(lignes.size());
        for (std::size_t rang = 0; rang < lignes.size(); ++rang) {
            cles.push_back(collation.sortKey(SansAccents(TexteDeLaColonne(lignes[rang], colonne))));
        }
        std::stable_sort(ordre.begin(), ordre.end(), [&cles](int a, int b) {
            return cles[static_cast<std::size_t>(a)].compare(cles[static_cast<std::size_t>(b)]) < 0;
        });
#endif
    }
    if (decroissant) std::reverse(ordre.begin(), ordre.end());
    return ordre;
}

}  // namespace krp
