#include "ui/largeur_boite.h"

#include <QGridLayout>
#include <QLayout>
#include <QSizePolicy>
#include <QSpacerItem>
#include <QWidget>

namespace krp {

bool ElargirLaMiseEnPage(QWidget& boite, int largeur) {
    QLayout* miseEnPage = boite.layout();
    if (miseEnPage == nullptr) return false;
    auto* etai = new QSpacerItem(largeur, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    if (auto* grille = qobject_cast<QGridLayout*>(miseEnPage)) {
        grille->addItem(etai, grille->rowCount(), 0, 1, grille->columnCount());
    } else {
        miseEnPage->addItem(etai);
    }
    return true;
}

}  // namespace krp
