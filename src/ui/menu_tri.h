#pragma once

#include <QMenu>

class QActionGroup;
class QTreeView;

namespace krp {

// "Trier par": the list's columns, the one it is sorted by ticked, then the two orders.
// A choice sorts the list exactly as a click on the header does, so it is remembered the
// same way.
class MenuTri : public QMenu {
    Q_OBJECT

  public:
    MenuTri(QTreeView& liste, QWidget* parent);

  private:
    void cocher();
    void colonneChoisie(QAction* action);
    void ordreChoisi(QAction* action);

    QTreeView& liste_;
    QActionGroup* colonnes_;
    QActionGroup* ordres_;
};

}  // namespace krp
