#include "ui/police.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QString>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "ui/largeur_boite.h"

namespace krp {
namespace {

// Window managers draw titles larger than the system's font, often bold, and keep room for
// an icon and three buttons.
constexpr double kTaillePointsTitre = 11.0;
constexpr int kMargesDuTitre = 160;

constexpr int kTailleDeLaDisposition = 11;  // pixels: 8 points at 96 dots per inch
constexpr int kTailleLaPlusPetite = 9;

QFont Police(const QString& famille, int taille) {
    QFont police(famille);
    police.setStyleHint(QFont::SansSerif);
    police.setPixelSize(taille);
    return police;
}

}  // namespace

bool LegendesTiennent(const QFont& police) {
    // The window's captions and their controls' widths in pixels; a button's frame takes 4.
    const struct {
        const char* legende;
        int largeur;
        bool bouton;
    } legendes[] = {
        {"Chemin des KRP:", 257, false},
        {"Nouveau nom à inscrire :", 129, false},
        {"...", 25, true},
        {"Modifier", 97, true},
        {"Rafraîchir", 89, true},
        {"Quitter", 89, true},
        {"Filtrer\u00a0:", 50, false},
    };
    const QFontMetrics mesures(police);
    if (mesures.height() > 17) return false;
    for (const auto& [legende, largeur, bouton] : legendes) {
        const QString texte = QString::fromUtf8(legende);
        // A label draws from its left edge: its ink must end inside it.
        const QRect encre = mesures.boundingRect(texte);
        const int besoin =
            bouton ? mesures.horizontalAdvance(texte) + 4 : encre.x() + encre.width();
        if (besoin > largeur || encre.x() < 0) return false;
    }
    return true;
}

QFont ChoisirPolice(const QStringList& familles) {
    if (familles.isEmpty()) return Police(QString(), kTailleDeLaDisposition);
    for (const QString& famille : familles) {
        const QFont police = Police(famille, kTailleDeLaDisposition);
        if (LegendesTiennent(police)) return police;
    }
    for (int taille = kTailleDeLaDisposition - 1; taille > kTailleLaPlusPetite; --taille) {
        const QFont police = Police(familles.front(), taille);
        if (LegendesTiennent(police)) return police;
    }
    return Police(familles.front(), kTailleLaPlusPetite);
}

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
    if (ElargirLaMiseEnPage(boite, largeur)) return;
    // An input box makes its layout only when shown: widen its field instead.
    const int marges = boite.style()->pixelMetric(QStyle::PM_LayoutLeftMargin) +
                       boite.style()->pixelMetric(QStyle::PM_LayoutRightMargin);
    for (auto* champ : boite.findChildren<QLineEdit*>()) champ->setMinimumWidth(largeur - marges);
}

}  // namespace krp
