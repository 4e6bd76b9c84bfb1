#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "ui/emplacements.h"

class QCheckBox;
class QFileSystemModel;
class QHBoxLayout;
class QPushButton;
class QTreeView;

namespace krp {

class LigneDeChemin;

// The folder browser: an instruction, the status line, a row of places, a tree of folders,
// a box for the hidden folders, OK and Annuler.
class NavigateurDossiers : public QDialog {
    Q_OBJECT

  public:
    NavigateurDossiers(QWidget* owner, const std::string& instruction);

    // The places offered above the tree; none unless given.
    void definirEmplacements(const std::vector<Emplacement>& emplacements);
    // When the browser is created: the title if any, then the initial folder selected and
    // shown in the status line.
    void initialiser(const std::string& titre, const std::string& cheminInitial);
    // The selected folder with its final separator; empty when none.
    std::string dossierChoisi() const;

  private:
    void selectionChangee();
    void afficherLesCaches(bool afficher);
    // Selects the folder in the tree, showing the hidden folders if it lies in one; false
    // when it is not in the tree.
    bool selectionner(const QString& chemin);

    QFileSystemModel* modele_;
    QTreeView* arbre_;
    LigneDeChemin* statut_;
    QPushButton* ok_;
    QHBoxLayout* emplacements_;
    QCheckBox* caches_;
    bool garderEnVue_ = false;
};

}  // namespace krp
