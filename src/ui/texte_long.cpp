#include "ui/texte_long.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "ui/largeur_boite.h"

namespace krp {
namespace {

// A run of this many characters with no break is cut.
constexpr qsizetype kRunMaximum = 60;
constexpr qsizetype kPas = 40;
constexpr QChar kCoupure(0x200B);
// The box's frame, margins and buttons around its text.
constexpr int kAutourDuTexte = 200;
constexpr int kMargesDuTexte = 60;

// An existing break ends a run too, so the pieces of a text already cut are measured one by one.
bool EstUnBlanc(QChar c) { return c.isSpace() || c == kCoupure; }

QScreen* EcranDe(const QDialog& boite) {
    if (boite.parentWidget() != nullptr && boite.parentWidget()->screen() != nullptr)
        return boite.parentWidget()->screen();
    return QGuiApplication::primaryScreen();
}

}  // namespace

QString Coupable(const QString& texte) {
    QString resultat;
    resultat.reserve(texte.size() + texte.size() / kPas + 1);
    qsizetype debut = 0;
    while (debut < texte.size()) {
        qsizetype fin = debut;
        while (fin < texte.size() && !EstUnBlanc(texte[fin])) ++fin;
        if (fin - debut <= kRunMaximum) {
            resultat += QStringView(texte).mid(debut, fin - debut);
        } else {
            qsizetype depuis = 0;
            // `depuis` counts the characters since the last break. A run of 100 letters is cut
            // before its letters 41 and 81, into 40, 40 and 20; a separator starts the count
            // again.
            for (qsizetype i = debut; i < fin; ++i) {
                const QChar c = texte[i];
                // Never inside a pair of UTF-16 units, nor before a combining mark.
                const bool coupable = depuis >= kPas && !c.isLowSurrogate() && !c.isMark();
                if (coupable) {
                    resultat += kCoupure;
                    depuis = 0;
                }
                resultat += c;
                ++depuis;
                // A separator that ends the run gets no break: a blank or the end of the text
                // follows it.
                if ((c == QLatin1Char('/') || c == QLatin1Char('\\')) && i + 1 < fin) {
                    resultat += kCoupure;
                    depuis = 0;
                }
            }
        }
        // A text that begins with a blank gives an empty first run; passing the blanks here is
        // what moves the outer loop on.
        for (; fin < texte.size() && EstUnBlanc(texte[fin]); ++fin) resultat += texte[fin];
        debut = fin;
    }
    return resultat;
}

void AjusterALEcran(QDialog& boite, const QString& texte) {
    const QScreen* ecran = EcranDe(boite);
    if (ecran == nullptr) return;
    const QRect place = ecran->availableGeometry();
    // Qt's message boxes start at this width.
    const int depart = std::min(place.width() / 2, 500);
    const int largeurMaximum = std::max(depart, place.width() - kAutourDuTexte);
    const int hauteurMaximum = std::max(100, place.height() - kAutourDuTexte);
    const QFontMetrics mesure(boite.font());
    const auto hauteur = [&](int l) {
        return mesure
            .boundingRect(QRect(0, 0, l - kMargesDuTexte, 1 << 20), Qt::TextWordWrap, texte)
            .height();
    };
    int largeur = depart;
    while (largeur < largeurMaximum && hauteur(largeur) > hauteurMaximum)
        largeur = std::min(largeurMaximum, largeur + 100);
    boite.setMaximumWidth(place.width());
    if (largeur <= depart) return;
    (void)ElargirLaMiseEnPage(boite, largeur);
}

}  // namespace krp
