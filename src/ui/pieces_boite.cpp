#include "ui/pieces_boite.h"

#include <QDialog>
#include <QLabel>

#include "ui/police.h"
#include "ui/texte_long.h"

namespace krp {

void PreparerBoite(QDialog& boite, const char* nom, const char* titre) {
    boite.setObjectName(QString::fromLatin1(nom));
    boite.setWindowTitle(QString::fromUtf8(titre));
    boite.setFont(PoliceDeLaFenetre());
}

QLabel* TexteDeBoite(QDialog& boite, const QString& texte, const char* nom, bool gras,
                     int largeur) {
    auto* etiquette = new QLabel(Coupable(texte), &boite);
    etiquette->setObjectName(QString::fromLatin1(nom));
    etiquette->setTextFormat(Qt::PlainText);
    etiquette->setWordWrap(true);
    etiquette->setFixedWidth(largeur);
    etiquette->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (gras) {
        QFont police = etiquette->font();
        police.setBold(true);
        etiquette->setFont(police);
    }
    etiquette->setFixedHeight(etiquette->heightForWidth(etiquette->width()));
    return etiquette;
}

}  // namespace krp
