#include "ui/frm_exporer_krp.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include "actions/annonces.h"
#include "actions/annulation.h"
#include "actions/editions.h"
#include "actions/reprise.h"
#include "platform/chemins.h"
#include "records/catalogue.h"
#include "ui/accessibilite.h"
#include "ui/barre_filtre.h"
#include "ui/browse_dialog.h"
#include "ui/chemin_tape.h"
#include "ui/conversions.h"
#include "ui/emplacements.h"
#include "ui/icone.h"
#include "ui/marque_dossier.h"
#include "ui/note_fugace.h"
#include "ui/police.h"
#include "ui/selection_liste.h"
#include "ui/suivi_dossier.h"
#include "ui/twips.h"
#include "version.h"

namespace krp {
namespace {

// Returns the control with its own type, so creating, naming and placing it fit in one expression.
// The name is read as Latin-1, so it must stay plain ASCII to come out the same from a UTF-8
// source.
template <typename Controle>
Controle* Placer(Controle* controle, const char* nom, const QRect& rectangle) {
    controle->setObjectName(QString::fromLatin1(nom));
    controle->setGeometry(rectangle);
    return controle;
}

// Captions are read as UTF-8, unlike object names, because some carry accents ("Rafraîchir").
QPushButton* Bouton(QWidget* parent, const char* nom, const char* legende, const QRect& rectangle) {
    auto* bouton = Placer(new QPushButton(QString::fromUtf8(legende), parent), nom, rectangle);
    bouton->setAutoDefault(true);  // Enter presses the button that has the focus
    return bouton;
}

int NombreSelectionne(const QTreeView& liste) {
    int nombre = 0;
    for (const QItemSelectionRange& plage : liste.selectionModel()->selection())
        nombre += plage.height();
    return nombre;
}

std::string QuestionLignesCachees(std::size_t caches, std::size_t total) {
    const std::string ceux = caches > 1 ? "les " + EnChiffres(caches) + " cachés compris"
                                        : "celui qui est caché compris";
    return "Le filtre cache " + EnChiffres(caches) + " des " + EnChiffres(total) +
           " enregistrements de la liste\u00a0: «\u00a0Modifier\u00a0» écrit le nom dans tous, " +
           ceux + ".";
}

}  // namespace

frmExporerKRP::frmExporerKRP(SourcesConfig sources, ServiceDialogues& dialogues, QWidget* parent)
    : QWidget(parent),
      sources_(std::move(sources)),
      dialogues_(dialogues),
      journal_(sources_.repertoireEtat) {
    InstallerAccessibilite();
    setObjectName(QStringLiteral("frmExporerKRP"));
    setWindowTitle(QStringLiteral("Korvane - Traitement des fichiers KRP"));
    setFixedSize(EnPixels(6810), EnPixels(4185));
    setFont(PoliceDeLaFenetre());
    setWindowIcon(IconeKRP());
    setAcceptDrops(true);
    construireControles();
    construireMenu();
    suivi_ = new SuiviDossier(this, [this] { rafraichirDeLuiMeme(); });
}

void frmExporerKRP::construireControles() {
    Label1_ = Placer(new QLabel(QStringLiteral("Chemin des KRP:"), this), "Label1",
                     EnPixels(240, 240, 3855, 255));
    txtPath_ = Placer(new QLineEdit(QStringLiteral("C:\\Temp"), this), "txtPath",
                      EnPixels(240, 480, 3135, 285));
    cmdSelectPath_ = Bouton(this, "cmdSelectPath", "...", EnPixels(3480, 480, 375, 255));
    lignes_ = new ModeleListeKRP(this);
    lstvNoms_ = Placer(CreerListeKRP(this, lignes_), "lstvNoms", EnPixels(240, 840, 6375, 2535));
    filtre_ = new BarreFiltre(this, lstvNoms_, lignes_);
    Label2_ = Placer(new QLabel(QStringLiteral("Nouveau nom à inscrire :"), this), "Label2",
                     EnPixels(240, 3360, 1935, 255));
    txtNom_ = Placer(new QLineEdit(this), "txtNom", EnPixels(240, 3600, 1695, 285));
    cmdModifier_ = Bouton(this, "cmdModifier", "Modifier", EnPixels(2160, 3600, 1455, 375));
    cmdRefresh_ = Bouton(this, "cmdRefresh", "Rafraîchir", EnPixels(3720, 3600, 1335, 375));
    cmdQuitter_ = Bouton(this, "cmdQuitter", "Quitter", EnPixels(5280, 3600, 1335, 375));
    cmdQuitter_->setDefault(true);
    marqueDossier_ = Placer(new MarqueDossier(*txtPath_, this), "lblDossierAbsent",
                            EnPixels(3900, 480, 255, 255));
    new NoteFugace(*lstvNoms_, this);  // where the dialog service tells what was done

    nommerPourLAccessibilite();

    setTabOrder(cmdModifier_, txtPath_);
    setTabOrder(txtPath_, cmdQuitter_);
    setTabOrder(cmdQuitter_, txtNom_);
    setTabOrder(txtNom_, cmdRefresh_);
    setTabOrder(cmdRefresh_, lstvNoms_);
    setTabOrder(lstvNoms_, cmdSelectPath_);
    cmdModifier_->setFocus();

    connect(cmdRefresh_, &QPushButton::clicked, this, &frmExporerKRP::cmdRefresh_Click);
    connect(cmdQuitter_, &QPushButton::clicked, this, &frmExporerKRP::cmdQuitter_Click);
    connect(cmdModifier_, &QPushButton::clicked, this, &frmExporerKRP::cmdModifier_Click);
    connect(cmdSelectPath_, &QPushButton::clicked, this, &frmExporerKRP::cmdSelectPath_Click);
    connect(lstvNoms_->header(), &QHeaderView::sortIndicatorChanged, this,
            &frmExporerKRP::lstvNoms_ColumnClick);
    connect(lstvNoms_, &VueListeKRP::ligneChoisieAuClavier, this,
            &frmExporerKRP::lstvNoms_LigneChoisie);
    lstvNoms_->viewport()->installEventFilter(this);
    lstvNoms_->installEventFilter(this);
    // A folder dropped on a text box opens like one dropped anywhere else.
    txtPath_->installEventFilter(this);
    txtNom_->installEventFilter(this);
}

void frmExporerKRP::nommerPourLAccessibilite() {
    // What a screen reader says of each control; the labels also name their boxes.
    const struct {
        QWidget* controle;
        const char* nom;
    } noms[] = {
        {Label1_, "Chemin des KRP"},
        {txtPath_, "Chemin des KRP"},
        {cmdSelectPath_, "Choisir le dossier"},
        {lstvNoms_, "Enregistrements du dossier"},
        {Label2_, "Nouveau nom à inscrire"},
        {txtNom_, "Nouveau nom à inscrire"},
        {cmdModifier_, "Modifier"},
        {cmdRefresh_, "Rafraîchir"},
        {cmdQuitter_, "Quitter"},
    };
    for (const auto& nom : noms) nom.controle->setAccessibleName(QString::fromUtf8(nom.nom));
    Label1_->setBuddy(txtPath_);
    Label2_->setBuddy(txtNom_);
    cmdSelectPath_->setToolTip(QStringLiteral("Choisir le dossier des enregistrements"));
    cmdModifier_->setAccessibleDescription(QStringLiteral(
        "Inscrire le nouveau nom comme auteur de tous les enregistrements du dossier"));
    cmdRefresh_->setToolTip(QStringLiteral("Relire le dossier (F5)"));
    const struct {
        QWidget* controle;
        const char* description;
    } descriptions[] = {
        {this, "F1\u00a0: à propos du programme"},
        {Label1_, "Le dossier dont les enregistrements sont listés"},
        {cmdSelectPath_, "Choisir le dossier des enregistrements"},
        {lstvNoms_,
         "Un enregistrement par ligne. F2 renomme l'auteur, Ctrl+C copie les mouvements, Ctrl+V "
         "les colle, Ctrl+Z annule la dernière modification, Maj+F10 ouvre le menu"},
        {Label2_,
         "L'auteur que «\u00a0Modifier\u00a0» inscrit dans tous les enregistrements du dossier"},
        {txtNom_,
         "L'auteur que «\u00a0Modifier\u00a0» inscrit dans tous les enregistrements du dossier"},
        {cmdRefresh_, "Relire le dossier (F5)"},
        {cmdQuitter_, "Garder le dossier pour la prochaine fois et fermer le programme"},
    };
    for (const auto& [controle, description] : descriptions)
        controle->setAccessibleDescription(QString::fromUtf8(description));
}

void frmExporerKRP::construireMenu() {
    mnuEdition_ = new QMenu(QStringLiteral("&Edition"), this);
    mnuEdition_->setObjectName(QStringLiteral("mnuEdition"));
    HabillerBoite(*mnuEdition_);
    actions_ = ConstruireActions(*this, *mnuEdition_, *lstvNoms_);
    connect(mnuEdition_, &QMenu::aboutToShow, this, &frmExporerKRP::griser);
    connect(txtPath_, &QLineEdit::textChanged, this, &frmExporerKRP::griser);
    connect(filtre_, &BarreFiltre::montreeOuCachee, this,
            [this] { griserSelon(Activation::FiltreMontre); });
    griser();
}

void frmExporerKRP::Form_Load(const std::optional<Depot>& ouverture) {
    const Configuration configuration = ChargerConfig(sources_);
    fichierIni_ = configuration.FichierIni;
    dossier_ = Dossier(configuration.CheminKRP);
    txtPath_->setText(
        CheminVersQt(ouverture ? ouverture->dossier.chemin() : configuration.CheminKRP));
    triSauve_ = ChargerTriListe(fichierIni_);
    lstvNoms_->sortByColumn(triSauve_.colonne,
                            triSauve_.decroissant ? Qt::DescendingOrder : Qt::AscendingOrder);
    setWindowTitle(windowTitle() + QStringLiteral(" - V ") + QString::number(version::majeur) +
                   QLatin1Char('.') + QString::number(version::mineur) + QLatin1Char('.') +
                   QString::number(version::revision));
    // Before anything is listed or written: a record left half-written by a kill is mended.
    ReprendreEcrituresInterrompues(journal_, dialogues_);
    cmdRefresh_Click();
    if (ouverture && !ouverture->fichier.empty()) selectionnerFichier(ouverture->fichier);
}

void frmExporerKRP::Form_QueryUnload() {
    if (configurationSauvee_) return;
    configurationSauvee_ = true;
    // A file that the next start could not read is not written: the user is told so.
    if (const auto sauvee = EnregistrerConfig(aSauver()); !sauvee) {
        InformerErreur(dialogues_, sauvee.description());
    }
}

// The flag comes first so that a folder change arriving while the boxes close no longer starts a
// refresh. Hiding sends no close event, so nothing is saved here.
void frmExporerKRP::demanderFermeture() {
    fermetureDemandee_ = true;
    hide();
    // Boxes may be open inside one another; each one closed uncovers the next.
    for (int ouvertes = 0; ouvertes < 32; ++ouvertes) {
        // A menu is looked for before a modal box, because it can be open on top of one. The bound
        // of 32 turns ends the loop even if a box refuses to close.
        if (QWidget* menu = QApplication::activePopupWidget()) {
            menu->close();
        } else if (QWidget* boite = QApplication::activeModalWidget()) {
            if (auto* dialogue = qobject_cast<QDialog*>(boite)) {
                // Rejecting makes the dialog's exec() return its cancelled result, so the code
                // waiting on it takes its cancel path.
                dialogue->reject();
            } else {
                boite->close();
            }
        } else {
            break;
        }
    }
    // Ends every event loop running, and makes any later one return at once.
    QCoreApplication::exit(0);
}

void frmExporerKRP::sauverPourLaSession() { SauverConfig(aSauver()); }

void frmExporerKRP::cmdRefresh_Click() { rafraichir(dossierTape(), false); }

void frmExporerKRP::rafraichir(const std::string& dossier, bool automatique) {
    // The rows selected are selected again when their files are still listed in the same
    // folder, and the filter holds.
    const SelectionRetenue selection = RetenirLaSelection(*lstvNoms_, *lignes_);
    const Dossier avant = dossier_;
    suivi_->commencerLeSuivi(Dossier(dossier).chemin());
    lignes_->remplacer({});
    // The rows go straight into the list's own compact store.
    LignesCompactes lignes;
    const ParcoursKRP catalogue = ParcourirKRP(dossier, lignes);
    suivi_->dossierLu(catalogue.etat);
    dossier_ = catalogue.CheminKRP;
    const auto nom = AuteurPourNomVide(lignes, DepuisQt(txtNom_->text()));
    lignes_->remplacer(std::move(lignes));
    filtre_->lignesRemplacees();
    if (MemeDossier(dossier_.chemin(), avant.chemin()))
        RetablirLaSelection(*lstvNoms_, *lignes_, selection, automatique);
    if (nom) txtNom_->setText(VersQt(*nom));
    marqueDossier_->verifier(dossier_.chemin());
    if (catalogue.echec && !automatique) InformerErreur(dialogues_, *catalogue.echec);
    if (catalogue.echec && automatique) dialogues_.Annoncer(AnnonceListeArretee(*catalogue.echec));
}

void frmExporerKRP::rafraichirDeLuiMeme() {
    if (fermetureDemandee_) return;
    rafraichir(dossier_.chemin(), true);
}

// close() runs first, since its close event saves the folder; quit() then ends the event loop.
// Should a further close event follow, configurationSauvee_ keeps it from saving twice.
void frmExporerKRP::cmdQuitter_Click() {
    close();
    QCoreApplication::quit();
}

// The right button picks the record the menu works on; the left and middle ones only fill the name
// box and leave fichierSelectionne_ as it was.
void frmExporerKRP::lstvNoms_MouseUp(Qt::MouseButton bouton, const QPoint& positionGlobale) {
    const int rang = RangCourantChoisi(*lstvNoms_);
    if (rang < 0) return;
    const VueLigneKRP ligne = lignes_->ligne(rang);
    if (bouton == Qt::RightButton) {
        // The name is copied before the menu opens: exec() returns only once the menu has closed,
        // and an item may have replaced the rows by then, so the row's view must not be read after
        // it.
        fichierSelectionne_ = ligne.Fichier;
        mnuEdition_->exec(positionGlobale);
    } else if (bouton == Qt::LeftButton || bouton == Qt::MiddleButton) {
        txtNom_->setText(VersQt(std::string(ligne.Auteur)));
    }
}

// The point is only used to open the menu, which a left button never does, so an empty one will
// do.
void frmExporerKRP::lstvNoms_LigneChoisie() { lstvNoms_MouseUp(Qt::LeftButton, QPoint()); }

void frmExporerKRP::lstvNoms_MenuAuClavier() {
    // A menu open takes the keys, as the system's menus do.
    if (QApplication::activePopupWidget() == nullptr) ouvrirMenuSurLaSelection();
}

void frmExporerKRP::toucheSurLaLigneChoisie(void (frmExporerKRP::*traitement)()) {
    if (QApplication::activePopupWidget() == nullptr && retenirLaSelection()) (this->*traitement)();
}

void frmExporerKRP::lstvNoms_ColumnClick(int colonne, Qt::SortOrder ordre) {
    const TriListe tri{colonne, ordre == Qt::DescendingOrder};
    if (tri == triSauve_) return;
    triSauve_ = tri;
    (void)SauverTriListe(fichierIni_, tri);
}

bool frmExporerKRP::retenirLaSelection() {
    const int rang = RangConcerne(*lstvNoms_);
    if (rang < 0) return false;
    fichierSelectionne_ = lignes_->ligne(rang).Fichier;
    return true;
}

// The row is scrolled into view before its rectangle is asked for, since that rectangle depends on
// the scroll position and would otherwise lie outside the visible part.
void frmExporerKRP::ouvrirMenuSurLaSelection() {
    if (!retenirLaSelection()) return;
    const QModelIndex index = lignes_->index(RangConcerne(*lstvNoms_), 0);
    lstvNoms_->scrollTo(index);
    const QRect ligne = lstvNoms_->visualRect(index);
    // Opened from the keyboard, it starts on its first item, as the system's menus do: Return
    // then picks it.
    connect(mnuEdition_, &QMenu::aboutToShow, this, &frmExporerKRP::activerPremierItem,
            Qt::SingleShotConnection);
    // The first item is hooked up before this call because exec() blocks until the menu closes.
    // The connection drops after one showing, so a later right click opens the menu with no item
    // active.
    mnuEdition_->exec(lstvNoms_->viewport()->mapToGlobal(ligne.bottomLeft()));
}

void frmExporerKRP::activerPremierItem() {
    mnuEdition_->setActiveAction(mnuEdition_->actions().value(0));
}

// ClearAndSelect with Rows leaves exactly this one row selected, across all its columns. When the
// file is not listed, the old selection is cleared so that it cannot pass for the file asked for.
void frmExporerKRP::selectionnerFichier(const std::string& fichier) {
    const int rang = lignes_->rangDuFichier(fichier);
    if (rang < 0) {
        lstvNoms_->selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = lignes_->index(rang, 0);
    lstvNoms_->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lstvNoms_->scrollTo(index);
}

void frmExporerKRP::cmdModifier_Click() {
    // The filter hides rows that "Modifier" writes too: said first, the specified question
    // follows as ever.
    if (const int caches = filtre_->lignesCachees();
        caches > 0 && !txtNom_->text().isEmpty() && tapeEstListe() &&
        !dialogues_.Choisir(QuestionLignesCachees(static_cast<std::size_t>(caches),
                                                  static_cast<std::size_t>(lignes_->nombreTotal())),
                            "Modifier", "Les écrire tous", "Annuler")) {
        return;
    }
    rafraichirSi(
        ModifierTousLesAuteurs(DepuisQt(txtNom_->text()), dossierTape(), dialogues_, journal_));
}

void frmExporerKRP::cmdSelectPath_Click() {
    // The picker opens on the folder typed, not on the one listed.
    if (const auto choisi = demander_path(dossierTape())) txtPath_->setText(CheminVersQt(*choisi));
    cmdRefresh_Click();
}

std::optional<std::string> frmExporerKRP::demander_path(const std::string& initial) {
    BrowseDialog dialogue;
    dialogue.setEmplacements(EmplacementsDesKRP(
        CheminDepuisQt(QDir::homePath()), initial,
        [](const std::string& chemin) { return QFileInfo(CheminVersQt(chemin)).isDir(); }));
    if (dialogue.SelectFolder(this, "Rechercher le répertoire des fichiers KRP",
                              "Chemin sélectionné :", initial) != 1) {
        return std::nullopt;
    }
    return dialogue.Path();
}

void frmExporerKRP::Form_OLEDragDrop(const Depot& depot) {
    txtPath_->setText(CheminVersQt(depot.dossier.chemin()));
    cmdRefresh_Click();
    if (!depot.fichier.empty()) selectionnerFichier(depot.fichier);
}

std::string frmExporerKRP::dossierTape() const {
    return DossierDuTexte(texteDuChemin(), CheminDepuisQt(QDir::homePath()));
}

std::string frmExporerKRP::texteDuChemin() const { return CheminDepuisQt(txtPath_->text()); }

bool frmExporerKRP::tapeEstListe() const { return Dossier(dossierTape()) == dossier_; }

Configuration frmExporerKRP::configuration() const { return {fichierIni_, dossier_.chemin()}; }

Configuration frmExporerKRP::aSauver() const { return {fichierIni_, texteDuChemin()}; }

std::string frmExporerKRP::cheminSelectionne() const {
    return dossier_.fichier(fichierSelectionne_);
}

void frmExporerKRP::rafraichirSi(bool demande) {
    if (demande) cmdRefresh_Click();
    griser();
}

void frmExporerKRP::griser() {
    for (const Activation activation : {Activation::DeuxLignesAuMoins, Activation::DeuxLignes,
                                        Activation::Annulable, Activation::FiltreMontre}) {
        griserSelon(activation);
    }
}

void frmExporerKRP::griserSelon(Activation activation) {
    const bool oui = permis(activation);
    // A key follows its item; a key alone is greyed itself.
    for (const ActionConstruite& action : actions_) {
        QAction* cible = action.article ? action.article : action.touche;
        if (cible && action.ligne->activation == activation) cible->setEnabled(oui);
    }
}

bool frmExporerKRP::permis(Activation activation) const {
    switch (activation) {
        case Activation::Toujours:
            return true;
        case Activation::DeuxLignesAuMoins:
            return NombreSelectionne(*lstvNoms_) >= 2;
        case Activation::DeuxLignes:
            return NombreSelectionne(*lstvNoms_) == 2;
        case Activation::Annulable:
            return PeutAnnuler(dossierTape(), journal_);
        case Activation::FiltreMontre:
            return !filtre_->isHidden();
    }
    return true;
}

void frmExporerKRP::closeEvent(QCloseEvent* evenement) {
    Form_QueryUnload();
    // Accepted even when the save failed, so a settings file that cannot be written does not keep
    // the window open.
    evenement->accept();
}

void frmExporerKRP::keyPressEvent(QKeyEvent* evenement) {
    // Keys that no button took: Enter presses the default button, Escape does nothing.
    if (evenement->key() == Qt::Key_Return || evenement->key() == Qt::Key_Enter) {
        // A text box passes Enter on to its parent, so Enter typed in the path or name box quits
        // the program too.
        cmdQuitter_->click();
        return;
    }
    QWidget::keyPressEvent(evenement);
}

// Qt sends moves and the drop only to a widget that accepted the entry, so both events share one
// test.
void frmExporerKRP::dragEnterEvent(QDragEnterEvent* evenement) { dragMoveEvent(evenement); }

void frmExporerKRP::dragMoveEvent(QDragMoveEvent* evenement) {
    if (LireDepot(*evenement->mimeData())) evenement->acceptProposedAction();
}

void frmExporerKRP::dropEvent(QDropEvent* evenement) {
    const auto depot = LireDepot(*evenement->mimeData());
    if (!depot) return;
    // The deposit is copied into the delayed call, because the event and its data no longer exist
    // when that call runs. With the window as context, the call is dropped if the window is
    // destroyed first.
    evenement->acceptProposedAction();
    // Once the drop is over, so that the program the drag came from is not kept waiting on
    // a message of the refresh.
    QTimer::singleShot(0, this, [this, depot = *depot] { Form_OLEDragDrop(depot); });
}

bool frmExporerKRP::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == txtPath_ || objet == txtNom_) return depotSurUneBoite(*evenement);
    if (objet == lstvNoms_) return demandeDeMenuAuClavier(*evenement);
    if (objet == lstvNoms_->viewport()) return sourisSurLaListe(*evenement);
    return QWidget::eventFilter(objet, evenement);
}

bool frmExporerKRP::depotSurUneBoite(QEvent& evenement) {
    const auto genre = evenement.type();
    if (genre != QEvent::DragEnter && genre != QEvent::DragMove && genre != QEvent::Drop)
        return false;
    auto& glisser = static_cast<QDropEvent&>(evenement);
    if (!LireDepot(*glisser.mimeData())) return false;
    if (genre == QEvent::Drop) {
        dropEvent(&glisser);
    } else {
        glisser.acceptProposedAction();
    }
    return true;
}

bool frmExporerKRP::demandeDeMenuAuClavier(QEvent& evenement) {
    // Windows turns Shift+F10 into this request, and X11 the Menu key; a mouse's request is
    // the release on the list.
    if (evenement.type() != QEvent::ContextMenu ||
        static_cast<QContextMenuEvent&>(evenement).reason() != QContextMenuEvent::Keyboard) {
        return false;
    }
    ouvrirMenuSurLaSelection();
    return true;
}

bool frmExporerKRP::sourisSurLaListe(QEvent& evenement) {
    const auto genre = evenement.type();
    if (genre == QEvent::MouseButtonRelease) {
        const auto& souris = static_cast<QMouseEvent&>(evenement);
        lstvNoms_MouseUp(souris.button(), souris.globalPosition().toPoint());
        return false;
    }
    if (genre != QEvent::MouseButtonPress ||
        static_cast<QMouseEvent&>(evenement).button() != Qt::RightButton) {
        return false;
    }
    // The row under a right click becomes the current one, and the other rows keep their
    // selection: the menu's items on several rows work on them.
    const QModelIndex index =
        lstvNoms_->indexAt(static_cast<QMouseEvent&>(evenement).position().toPoint());
    if (index.isValid()) {
        const bool choisie = lstvNoms_->selectionModel()->isRowSelected(index.row());
        lstvNoms_->selectionModel()->setCurrentIndex(
            index, choisie ? QItemSelectionModel::NoUpdate
                           : QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    return true;
}

}  // namespace krp
