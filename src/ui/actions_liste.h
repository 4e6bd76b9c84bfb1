#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "actions/journal.h"
#include "platform/dialogues.h"

class QAction;
class QLineEdit;
class QMenu;
class QTreeView;
class QWidget;

namespace krp {

class BarreFiltre;
class ModeleListeKRP;

// What the window hands to the items that work on several rows, or on files the user names.
struct SourcesActionsListe {
    QWidget* fenetre;
    QTreeView* liste;
    ModeleListeKRP* lignes;
    BarreFiltre* filtre;
    QLineEdit* txtNom;
    ServiceDialogues& dialogues;
    const Journal& journal;
    std::function<std::string()> dossier;            // CheminKRP
    std::function<std::string()> cheminSelectionne;  // CheminKRP + FichierSelectionne
    std::function<void(bool demande)> rafraichirSi;  // the refresh, when an action asks for it
};

// The pop-up menu's items beyond the five that work on one record: the edits of the
// selection (two rows or more), the comparison (exactly two), a record's moves to and from a
// file, the filter (Ctrl+F) and the export of the list.
class ActionsListe : public QObject {
    Q_OBJECT

  public:
    explicit ActionsListe(SourcesActionsListe sources);

    // Adds the items to the menu before the item `avant` and its separator.
    void ajouterAuMenu(QMenu& menu, QAction* avant);
    // Greys what the selection does not allow; run as the menu opens.
    void griser();

    void mnuModifierSelection_Click();
    void mnuNommerAuteurSelection_Click();
    void mnuNommerNiveauSelection_Click();
    void mnuComparer_Click();
    void mnuEnregistrerMouvements_Click();
    void mnuLireMouvements_Click();
    void mnuFiltrer_Click();
    void mnuExporter_Click();

  private:
    QAction* article(const char* nom, const char* legende, void (ActionsListe::*action)());

    SourcesActionsListe sources_;
    QAction* mnuModifierSelection_;
    QAction* mnuNommerAuteurSelection_;
    QAction* mnuNommerNiveauSelection_;
    QAction* mnuComparer_;
    QAction* mnuEnregistrerMouvements_;
    QAction* mnuLireMouvements_;
    QAction* mnuFiltrer_;
    QAction* mnuExporter_;
};

}  // namespace krp
