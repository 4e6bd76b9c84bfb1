#pragma once

#include <QDialog>
#include <string>

class QFileSystemModel;
class QLabel;
class QTreeView;

namespace krp {

// The folder browser: an instruction, the status line, a tree of folders, OK and Annuler.
class NavigateurDossiers : public QDialog {
    Q_OBJECT

  public:
    NavigateurDossiers(QWidget* owner, const std::string& instruction);

    // When the browser is created: the title if any, then the initial folder selected and
    // shown in the status line.
    void initialiser(const std::string& titre, const std::string& cheminInitial);
    // The selected folder with its final separator; empty when none.
    std::string dossierChoisi() const;

  private:
    void selectionChangee();

    QFileSystemModel* modele_;
    QTreeView* arbre_;
    QLabel* statut_;
    bool garderEnVue_ = false;
};

}  // namespace krp
