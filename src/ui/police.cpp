#include "ui/police.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QSpacerItem>
#include <QString>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace krp {
namespace {

// Window managers draw titles larger than the system's font, often bold, and keep room for
// an icon and three buttons.
constexpr double kTaillePointsTitre = 11.0;
constexpr int kMargesDuTitre = 160;

}  // namespace

int LargeurPourLeTitre(const QString& titre) {
    QFont police = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    if (police.pointSizeF() > 0)
        police.setPointSizeF(std::max(police.pointSizeF(), kTaillePointsTitre));
    police.setBold(true);
    return QFontMetrics(police).horizontalAdvance(titre) + kMargesDuTitre;
}

void HabillerBoite(QWidget& boite) {
    boite.setFont(PoliceDeLaFenetre());
    if (qobject_cast<QMenu*>(&boite) != nullptr || boite.windowTitle().isEmpty()) return;
    const int largeur = LargeurPourLeTitre(boite.windowTitle());
    boite.setMinimumWidth(largeur);
    // Message and input boxes size themselves from their layout's least size: widen that.
    auto* etai = new QSpacerItem(largeur, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    if (auto* grille = qobject_cast<QGridLayout*>(boite.layout())) {
        grille->addItem(etai, grille->rowCount(), 0, 1, grille->columnCount());
    } else if (boite.layout() != nullptr) {
        boite.layout()->addItem(etai);
    } else {
        delete etai;
        // An input box makes its layout only when shown: widen its field instead.
        const int marges = boite.style()->pixelMetric(QStyle::PM_LayoutLeftMargin) +
                           boite.style()->pixelMetric(QStyle::PM_LayoutRightMargin);
        for (auto* champ : boite.findChildren<QLineEdit*>())
            champ->setMinimumWidth(largeur - marges);
    }
}

}  // namespace krp
