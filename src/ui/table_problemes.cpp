/*
 * Passes the chosen row out of a dialog through its result code. ouvrir() ends the dialog with the
 * row plus an offset, and LigneOuverte() takes the offset off again: row 3 closes it with 5, and 5
 * gives back 3, while 0 and 1 give no row.
 */
#include "ui/table_problemes.h"

#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>

namespace krp {
namespace {

// Past Rejected (0) and Accepted (1): the row opened.
constexpr int kPremiereLigne = 2;

}  // namespace

std::optional<std::size_t> LigneOuverte(int resultat) {
    if (resultat < kPremiereLigne) return std::nullopt;
    return static_cast<std::size_t>(resultat - kPremiereLigne);
}

void TableProblemes::ouvrir(int ligne) {
    auto* boite = qobject_cast<QDialog*>(window());
    if (ligne >= 0 && boite != nullptr) boite->done(kPremiereLigne + ligne);
}

void TableProblemes::keyPressEvent(QKeyEvent* evenement) {
    if ((evenement->key() == Qt::Key_Return || evenement->key() == Qt::Key_Enter) &&
        currentIndex().isValid()) {
        // The key stops here: passed on, it could also reach the dialog's default button.
        ouvrir(currentIndex().row());
        return;
    }
    QTableWidget::keyPressEvent(evenement);
}

void TableProblemes::mouseDoubleClickEvent(QMouseEvent* evenement) {
    const QModelIndex index = indexAt(evenement->position().toPoint());
    if (index.isValid()) {
        ouvrir(index.row());
        return;
    }
    QTableWidget::mouseDoubleClickEvent(evenement);
}

}  // namespace krp
