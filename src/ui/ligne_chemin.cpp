/*
 * Keeps the full path apart from the text displayed, and works the shortened text out again when
 * the path or the label's size changes.
 */
#include "ui/ligne_chemin.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace krp {

LigneDeChemin::LigneDeChemin(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // Ignored, together with the zero hint widths below, stops a long path from pushing the layout
    // wider.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void LigneDeChemin::definirChemin(const QString& chemin) {
    chemin_ = chemin;
    afficher();
}

QSize LigneDeChemin::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

QSize LigneDeChemin::sizeHint() const { return {0, QLabel::sizeHint().height()}; }

void LigneDeChemin::resizeEvent(QResizeEvent* evenement) {
    QLabel::resizeEvent(evenement);
    afficher();
}

void LigneDeChemin::afficher() {
    const QString montre =
        fontMetrics().elidedText(chemin_, Qt::ElideMiddle, contentsRect().width());
    setText(montre);
    // Equal strings mean nothing was cut, so an earlier tip is cleared.
    setToolTip(montre == chemin_ ? QString() : chemin_);
    setAccessibleDescription(toolTip());
}

}  // namespace krp
