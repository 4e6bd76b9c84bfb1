#include "ui/tri_lignes.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "ui/conversions.h"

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

namespace {

QString TexteDeLaColonne(const VueLigneKRP& ligne, int colonne) {
    switch (colonne) {
        case kColonneAuteur:
            return VersQt(std::string(ligne.Auteur));
        case kColonneNomNiveau:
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
    if (colonne == kColonneNiveau) {
        std::stable_sort(ordre.begin(), ordre.end(),
                         [&](int a, int b) { return ligne(a).Niveau < ligne(b).Niveau; });
    } else if (colonne == kColonneTaille) {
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
        // One key a distinct text, made once: a folder's rows share few authors and levels,
        // and comparing keys is far cheaper than collating texts. The texts are then ranked,
        // and the rows sorted by the rank of their text.
        std::unordered_map<std::string_view, std::size_t> textes;
        std::vector<QCollatorSortKey> cles;
        std::vector<std::size_t> texteDeLaLigne(lignes.size());
        for (std::size_t rang = 0; rang < lignes.size(); ++rang) {
            const VueLigneKRP une = lignes[rang];
            const std::string_view texte = colonne == kColonneAuteur      ? une.Auteur
                                           : colonne == kColonneNomNiveau ? une.NomNiveau
                                                                          : une.Fichier;
            const auto [place, nouveau] = textes.try_emplace(texte, cles.size());
            if (nouveau)
                cles.push_back(collation.sortKey(SansAccents(TexteDeLaColonne(une, colonne))));
            texteDeLaLigne[rang] = place->second;
        }
        std::vector<std::size_t> parCle(cles.size());
        std::iota(parCle.begin(), parCle.end(), std::size_t{0});
        std::sort(parCle.begin(), parCle.end(),
                  [&cles](std::size_t a, std::size_t b) { return cles[a].compare(cles[b]) < 0; });
        std::vector<std::size_t> rangDuTexte(cles.size());
        for (std::size_t k = 0; k < parCle.size(); ++k) {
            const bool egal = k > 0 && cles[parCle[k]].compare(cles[parCle[k - 1]]) == 0;
            rangDuTexte[parCle[k]] = egal ? rangDuTexte[parCle[k - 1]] : k;
        }
        std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) {
            return rangDuTexte[texteDeLaLigne[static_cast<std::size_t>(a)]] <
                   rangDuTexte[texteDeLaLigne[static_cast<std::size_t>(b)]];
        });
#endif
    }
    if (decroissant) std::reverse(ordre.begin(), ordre.end());
    return ordre;
}

}  // namespace krp
