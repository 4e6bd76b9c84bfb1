#include "ui/ordre_textes.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <numeric>

#include "ui/conversions.h"
#include "ui/tri_lignes.h"

namespace krp {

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

QCollator CollateurDuTri() {
    QCollator collation{QLocale(QLocale::French, QLocale::France)};
    collation.setCaseSensitivity(Qt::CaseInsensitive);
    collation.setNumericMode(true);  // "niveau 2" before "niveau 10"
    return collation;
}

std::vector<int> OrdreDesTextesCompares(const LignesCompactes& lignes, int colonne) {
    const QCollator collation = CollateurDuTri();
    std::vector<QString> textes;
    textes.reserve(lignes.size());
    for (std::size_t rang = 0; rang < lignes.size(); ++rang)
        textes.push_back(SansAccents(TexteDeLaColonne(lignes[rang], colonne)));
    std::vector<int> ordre(lignes.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) {
        return collation.compare(textes[static_cast<std::size_t>(a)],
                                 textes[static_cast<std::size_t>(b)]) < 0;
    });
    return ordre;
}

}  // namespace krp
