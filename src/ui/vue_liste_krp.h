#pragma once

#include <QTreeView>

namespace krp {

// The list's view: the keyboard reaches what the mouse does, and a cell cut short shows its
// whole text as a tool tip.
class VueListeKRP : public QTreeView {
    Q_OBJECT

  public:
    using QTreeView::QTreeView;

  Q_SIGNALS:
    // The arrows, Page keys, Home, End or a typed letter made another row the current one.
    void ligneChoisieAuClavier();

  protected:
    // Coming in by the keyboard, the current row is selected when nothing is, so that the
    // list's keys have a row to work on.
    void focusInEvent(QFocusEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    bool viewportEvent(QEvent* evenement) override;
};

}  // namespace krp
