#pragma once

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QTreeView;

namespace krp {

class IndexFiltre;
class ModeleListeKRP;

// The one-line filter under the list: while shown, the list is shorter by its height and
// shows only the rows that match what is typed; hidden, it leaves the list as it was.
class BarreFiltre : public QWidget {
    Q_OBJECT

  public:
    BarreFiltre(QWidget* fenetre, QTreeView* liste, ModeleListeKRP* lignes);
    ~BarreFiltre() override;

    // Ctrl+F: shows the line and puts the focus in it.
    void ouvrir();
    // Escape: clears and hides the line; every row shows again.
    void fermer();
    // After each new set of rows: the filter applies to them too.
    void lignesRemplacees();
    // What is typed, again, after a change of text.
    void appliquer();
    // How many rows the filter hides now; 0 while the line is hidden.
    int lignesCachees() const;

  Q_SIGNALS:
    // The line was shown or hidden: the window's key that clears it follows.
    void montreeOuCachee();

  protected:
    // Escape in the line, wherever the focus is said to be.
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    void compter();
    // Enter in the line: the first row kept, selected, takes the focus.
    void allerALaPremiereLigne();

    QTreeView* liste_;
    ModeleListeKRP* lignes_;
    QRect placeDeLaListe_;  // the list's own place, while the line is hidden
    QLabel* lblFiltre_;
    QLineEdit* txtFiltre_;
    QLabel* lblCompteFiltre_;
    std::unique_ptr<IndexFiltre> index_;  // made when first needed for the rows
};

}  // namespace krp
