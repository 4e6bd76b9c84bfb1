/*
 * Adds three behaviours to the tree view: focus gained by keyboard can select a row, a key that
 * moves the current row is reported by a signal, and a tool tip request shows the text of a cell
 * too narrow for it. The base class does the moving itself, so the key handler compares the
 * current row before and after it.
 */
#include "ui/vue_liste_krp.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QToolTip>

namespace krp {

void VueListeKRP::focusInEvent(QFocusEvent* evenement) {
    const bool parLeClavier =
        evenement->reason() != Qt::MouseFocusReason && evenement->reason() != Qt::PopupFocusReason;
    if (parLeClavier && model() != nullptr && model()->rowCount() > 0 &&
        !selectionModel()->hasSelection()) {
        QModelIndex courant = currentIndex();
        if (!courant.isValid()) courant = model()->index(0, 0);
        selectionModel()->setCurrentIndex(
            courant, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(courant);
    }
    QTreeView::focusInEvent(evenement);
}

void VueListeKRP::keyPressEvent(QKeyEvent* evenement) {
    // Persistent, so that the row stays right if handling the key inserts or removes rows.
    const QPersistentModelIndex avant = currentIndex();
    QTreeView::keyPressEvent(evenement);
    const QModelIndex apres = currentIndex();
    if (apres.isValid() && apres.row() != avant.row()) Q_EMIT ligneChoisieAuClavier();
}

bool VueListeKRP::viewportEvent(QEvent* evenement) {
    if (evenement->type() != QEvent::ToolTip) return QTreeView::viewportEvent(evenement);
    const auto* aide = static_cast<QHelpEvent*>(evenement);
    const QModelIndex index = indexAt(aide->pos());
    const QString texte = index.data().toString();
    const QRect cellule = visualRect(index);
    // The text's margins in the cell, on each side.
    constexpr int kMarges = 8;
    // A text 95 wide needs 103 with its margins: a cell of 100 gets the tip, one of 103 does not.
    if (index.isValid() && fontMetrics().horizontalAdvance(texte) + kMarges > cellule.width()) {
        QToolTip::showText(aide->globalPos(), texte, viewport(), cellule);
    } else {
        QToolTip::hideText();
    }
    return true;
}

}  // namespace krp
