#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "actions/journal.h"
#include "platform/dialogues.h"
#include "platform/dossier.h"
#include "settings/config.h"
#include "settings/tri_liste.h"
#include "ui/depot.h"
#include "ui/modele_liste_krp.h"
#include "ui/table_actions.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QAction;

namespace krp {

class BarreFiltre;
class SuiviDossier;
class MarqueDossier;

// The tool's only window: the record folder, its list, the name to write, and the list's
// pop-up menu. Every question to the user goes through the dialog service. Its menu and its
// keys come from the table of ui/table_actions.cpp; the handlers that table names are in
// ui/traitements_fenetre.cpp.
class frmExporerKRP : public QWidget {
    Q_OBJECT

  public:
    frmExporerKRP(SourcesConfig sources, ServiceDialogues& dialogues, QWidget* parent = nullptr);

    // Before the window is first shown: settings, path box, caption, list. A folder or a
    // record given on the command line takes the saved folder's place, as a drop would.
    void Form_Load(const std::optional<Depot>& ouverture = std::nullopt);
    // Whatever closes the window: saves the path box's text, once.
    void Form_QueryUnload();
    // A close request from outside (a signal), possibly while a box is open: the window hides
    // for good, every box and menu returns as if cancelled, and the event loop ends once the
    // event that opened them is over; main() then saves, once.
    void demanderFermeture();
    bool fermetureDemandee() const { return fermetureDemandee_; }
    // The desktop session saves its programs' state: the path box's text is saved, and saved
    // again at the closing.
    void sauverPourLaSession();

    void cmdRefresh_Click();
    void cmdQuitter_Click();
    void lstvNoms_MouseUp(Qt::MouseButton bouton, const QPoint& positionGlobale);
    // A row chosen with the keys fills the name box as a left click does.
    void lstvNoms_LigneChoisie();
    // The menu key and Shift+F10 in the list: the pop-up menu on the selected row.
    void lstvNoms_MenuAuClavier();
    // Escape in the list while the filter shows: the filter is cleared and hidden.
    void lstvNoms_EffacerLeFiltre();
    // A key of the list's items on one record: the selected row becomes FichierSelectionne,
    // then the item's handler runs; nothing without a row, nor while a menu is open.
    void toucheSurLaLigneChoisie(void (frmExporerKRP::*traitement)());
    // A click on a header sorted the list: the sort is remembered.
    void lstvNoms_ColumnClick(int colonne, Qt::SortOrder ordre);
    void cmdModifier_Click();
    void cmdSelectPath_Click();
    // The folder picker for the record folder, opened on `initial`: the folder chosen, with its
    // final separator, or none; the refresh then makes it the window's folder.
    std::optional<std::string> demander_path(const std::string& initial);
    void mnuNommerAuteur_Click();
    void mnuNommerNiveau_Click();
    void mnuCopier_Click();
    void mnuColler_Click();
    void mnuAnnuler_Click();
    // A folder or a record dropped on the window: it becomes the path box's folder, the list
    // is refreshed and the record's row selected.
    void Form_OLEDragDrop(const Depot& depot);
    // Beyond the five: the paste told first, a record's details, the folder check (F6).
    void mnuCollerApercu_Click();
    void mnuDetails_Click();
    void mnuVerifier_Click();
    // For curators: the best solution of each level (F7), records brought in from another
    // folder (F8).
    void mnuMeilleures_Click();
    void mnuImporter_Click();
    // On the selected rows (two or more; the comparison, exactly two), a record's moves to
    // and from a file, the filter (Ctrl+F) and the export of the list.
    void mnuModifierSelection_Click();
    void mnuNommerAuteurSelection_Click();
    void mnuNommerNiveauSelection_Click();
    void mnuComparer_Click();
    void mnuEnregistrerMouvements_Click();
    void mnuLireMouvements_Click();
    void mnuFiltrer_Click();
    void mnuExporter_Click();
    // F1: the version, the licence and where the settings and the journal are kept.
    void aPropos_Click();

    // FichierIni, and CheminKRP: the folder listed.
    Configuration configuration() const;
    const std::string& FichierSelectionne() const { return fichierSelectionne_; }

  protected:
    void closeEvent(QCloseEvent* evenement) override;
    // Enter presses the default button wherever no control takes it.
    void keyPressEvent(QKeyEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void dragEnterEvent(QDragEnterEvent* evenement) override;
    void dragMoveEvent(QDragMoveEvent* evenement) override;
    void dropEvent(QDropEvent* evenement) override;

  private:
    void construireControles();
    void nommerPourLAccessibilite();
    void construireMenu();
    // The folder typed in the path box, as the actions on "this folder" take it.
    std::string dossierTape() const;
    // The path box's text exactly as typed, as the closing saves it.
    std::string texteDuChemin() const;
    // Whether the path box names the folder listed.
    bool tapeEstListe() const;
    // The settings the closing saves: the path box's text as typed.
    Configuration aSauver() const;
    // The record last right-clicked.
    std::string cheminSelectionne() const;
    // The refresh of that folder. One of the folder's own changes keeps the list's scroll and
    // tells nothing: a record half-written by another program is read again at its next change.
    void rafraichir(const std::string& dossier, bool automatique);
    // The listed folder changed.
    void rafraichirDeLuiMeme();
    // Runs the refresh when the action asks for it.
    void rafraichirSi(bool demande);
    // FichierSelectionne becomes the selected row's file; false when no row is selected.
    bool retenirLaSelection();
    // The pop-up menu for the selected row, at that row.
    void ouvrirMenuSurLaSelection();
    void activerPremierItem();
    // Selects and shows the row of that file; nothing is selected when it is not listed.
    void selectionnerFichier(const std::string& fichier);
    // Each item greyed or not by its row's Activation: the items of several rows by the
    // selection, the undo when the journal holds nothing for the folder in the path box.
    void griser();
    void griserSelon(Activation activation);
    bool permis(Activation activation) const;
    // The events the window takes from its controls: a drop on a text box, the system's
    // request for the list's menu from the keyboard, the mouse on the list.
    bool depotSurUneBoite(QEvent& evenement);
    bool demandeDeMenuAuClavier(QEvent& evenement);
    bool sourisSurLaListe(QEvent& evenement);

    SourcesConfig sources_;
    ServiceDialogues& dialogues_;
    Journal journal_;
    std::string fichierIni_;
    std::string fichierSelectionne_;
    bool configurationSauvee_ = false;
    TriListe triSauve_;
    // The window's folder, CheminKRP: the folder listed, where the menu's actions work, set at
    // the start from the settings and then by each refresh alone. The path box's text is the
    // folder as the user types it, which need not be this one until the next refresh
    // (dossierTape, tapeEstListe); the closing saves that text as typed (aSauver).
    Dossier dossier_;
    bool fermetureDemandee_ = false;

    QLabel* Label1_;
    QLineEdit* txtPath_;
    QPushButton* cmdSelectPath_;
    VueListeKRP* lstvNoms_;
    ModeleListeKRP* lignes_;
    QLabel* Label2_;
    QLineEdit* txtNom_;
    QPushButton* cmdModifier_;
    QPushButton* cmdRefresh_;
    QPushButton* cmdQuitter_;
    QMenu* mnuEdition_;
    std::vector<ActionConstruite> actions_;  // made from ActionsDeLaFenetre()
    BarreFiltre* filtre_;
    SuiviDossier* suivi_;
    MarqueDossier* marqueDossier_;
};

}  // namespace krp
