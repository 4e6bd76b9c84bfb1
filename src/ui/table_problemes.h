#pragma once

#include <QTableWidget>
#include <cstddef>
#include <optional>

namespace krp {

// The folder check's problems, one row each: a double click or Enter on a row closes the
// box with that row's result (LigneOuverte), to show its record in the list.
class TableProblemes : public QTableWidget {
    Q_OBJECT

  public:
    using QTableWidget::QTableWidget;

    // Closes the box with that row's result, as Enter on it does.
    void ouvrirLigne(int ligne) { ouvrir(ligne); }

  protected:
    void keyPressEvent(QKeyEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;

  private:
    void ouvrir(int ligne);
};

// The row a box's result opened, if any.
std::optional<std::size_t> LigneOuverte(int resultat);

}  // namespace krp
