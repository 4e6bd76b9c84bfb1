/*
 * Builds the extra items of the list's pop-up menu and runs them. Each item is an action tied to a
 * handler, which takes the selected files or path at the moment of the click, hands them to a
 * function of the actions folder with the dialogs, and passes the answer to rafraichirSi where the
 * files may have changed. The menu greys items by a quick count of rows, and the handlers that
 * need several files count them again for themselves.
 */
#include "ui/actions_liste.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeView>

#include "actions/comparaison_enregistrements.h"
#include "actions/editions_selection.h"
#include "actions/export_liste.h"
#include "actions/fichier_mouvements.h"
#include "ui/barre_filtre.h"
#include "ui/conversions.h"
#include "ui/modele_liste_krp.h"
#include "ui/selection_liste.h"

namespace krp {
namespace {

// Adds up the heights of the selected ranges without reading any row: rows 2 to 4 and row 7 give 3
// + 1 = 4. This counts rows correctly as long as whole rows are selected, since a row split over
// two ranges would count twice.
int NombreSelectionne(const QTreeView& liste) {
    int nombre = 0;
    for (const QItemSelectionRange& plage : liste.selectionModel()->selection())
        nombre += plage.height();
    return nombre;
}

}  // namespace

// The window becomes the parent and so deletes this object. The base is initialised first, so the
// window pointer is read before sources is moved from.
ActionsListe::ActionsListe(SourcesActionsListe sources)
    : QObject(sources.fenetre), sources_(std::move(sources)) {
    mnuModifierSelection_ = article("mnuModifierSelection", "Modifier la sélection…",
                                    &ActionsListe::mnuModifierSelection_Click);
    mnuNommerAuteurSelection_ =
        article("mnuNommerAuteurSelection", "Renommer l'auteur de la sélection…",
                &ActionsListe::mnuNommerAuteurSelection_Click);
    mnuNommerNiveauSelection_ =
        article("mnuNommerNiveauSelection", "Renommer le niveau de la sélection…",
                &ActionsListe::mnuNommerNiveauSelection_Click);
    mnuComparer_ = article("mnuComparer", "Comparer…", &ActionsListe::mnuComparer_Click);
    mnuEnregistrerMouvements_ = article("mnuEnregistrerMouvements", "Enregistrer les mouvements…",
                                        &ActionsListe::mnuEnregistrerMouvements_Click);
    mnuLireMouvements_ = article("mnuLireMouvements", "Lire les mouvements d'un fichier…",
                                 &ActionsListe::mnuLireMouvements_Click);
    mnuFiltrer_ = article("mnuFiltrer", "Filtrer…", &ActionsListe::mnuFiltrer_Click);
    mnuExporter_ = article("mnuExporter", "Exporter la liste…", &ActionsListe::mnuExporter_Click);
    // Ctrl+F anywhere in the window, as the menu shows it.
    mnuFiltrer_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // A shortcut works only through a widget that holds its action. With the window holding it,
    // Ctrl+F needs neither the menu open nor the focus in the list.
    sources_.fenetre->addAction(mnuFiltrer_);
}

QAction* ActionsListe::article(const char* nom, const char* legende,
                               void (ActionsListe::*action)()) {
    // The captions hold accents and an ellipsis, hence UTF-8; the object names are plain ASCII.
    auto* article = new QAction(QString::fromUtf8(legende), this);
    article->setObjectName(QString::fromLatin1(nom));
    connect(article, &QAction::triggered, this, action);
    return article;
}

void ActionsListe::ajouterAuMenu(QMenu& menu, QAction* avant) {
    // Before the separator of `avant`, which stays last.
    const QList<QAction*> articles = menu.actions();
    const qsizetype rang = articles.indexOf(avant);
    // With A, B, a separator and `avant`, rang is 3 and `ici` the separator at 2: the new items go
    // between B and that separator, behind one of their own. The test rang > 0 also covers an
    // `avant` that comes first or is not in the menu, where rang - 1 would be no valid index.
    QAction* ici = rang > 0 && articles[rang - 1]->isSeparator() ? articles[rang - 1] : avant;
    menu.insertSeparator(ici)->setObjectName(QStringLiteral("mnuTirretSelection"));
    menu.insertActions(ici, {mnuModifierSelection_, mnuNommerAuteurSelection_,
                             mnuNommerNiveauSelection_, mnuComparer_});
    menu.insertSeparator(ici)->setObjectName(QStringLiteral("mnuTirretFichiers"));
    menu.insertActions(ici,
                       {mnuEnregistrerMouvements_, mnuLireMouvements_, mnuFiltrer_, mnuExporter_});
    connect(&menu, &QMenu::aboutToShow, this, &ActionsListe::griser);
    // Sets the right state at once, before the menu has ever opened.
    griser();
}

// The items for moves, filter and export are left enabled whatever the selection.
void ActionsListe::griser() {
    const int nombre = NombreSelectionne(*sources_.liste);
    mnuModifierSelection_->setEnabled(nombre >= 2);
    mnuNommerAuteurSelection_->setEnabled(nombre >= 2);
    mnuNommerNiveauSelection_->setEnabled(nombre >= 2);
    mnuComparer_->setEnabled(nombre == 2);
}

void ActionsListe::mnuModifierSelection_Click() {
    const auto fichiers = FichiersSelectionnes(*sources_.liste, *sources_.lignes);
    // Checked here too, because the handler is public and can run without the menu having greyed
    // its item.
    if (fichiers.size() < 2) return;
    // The edit runs first, as the argument, and its answer then decides on the refresh. The folder
    // is asked for at each click, so a change of folder needs no notice here.
    sources_.rafraichirSi(ModifierLaSelection(DepuisQt(sources_.txtNom->text()), sources_.dossier(),
                                              fichiers, sources_.dialogues, sources_.journal));
}

void ActionsListe::mnuNommerAuteurSelection_Click() {
    const auto fichiers = FichiersSelectionnes(*sources_.liste, *sources_.lignes);
    if (fichiers.size() < 2) return;
    sources_.rafraichirSi(RenommerAuteurDeLaSelection(sources_.dossier(), fichiers,
                                                      sources_.dialogues, sources_.journal));
}

void ActionsListe::mnuNommerNiveauSelection_Click() {
    const auto fichiers = FichiersSelectionnes(*sources_.liste, *sources_.lignes);
    if (fichiers.size() < 2) return;
    sources_.rafraichirSi(RenommerNiveauDeLaSelection(sources_.dossier(), fichiers,
                                                      sources_.dialogues, sources_.journal));
}

void ActionsListe::mnuComparer_Click() {
    const auto fichiers = FichiersSelectionnes(*sources_.liste, *sources_.lignes);
    if (fichiers.size() != 2) return;
    const std::string dossier = sources_.dossier();
    // The folder and the name are joined with nothing between them, so dossier() has to end with a
    // separator. Comparing asks for no refresh.
    ComparerLesEnregistrements(dossier + fichiers[0], dossier + fichiers[1], sources_.dialogues);
}

void ActionsListe::mnuEnregistrerMouvements_Click() {
    (void)EnregistrerLesMouvements(sources_.cheminSelectionne(), sources_.dialogues);
}

void ActionsListe::mnuLireMouvements_Click() {
    // Unlike saving the moves, reading them can ask for a refresh, so its answer goes to
    // rafraichirSi.
    sources_.rafraichirSi(LireLesMouvementsDUnFichier(sources_.cheminSelectionne(),
                                                      sources_.dialogues, sources_.journal));
}

void ActionsListe::mnuFiltrer_Click() { sources_.filtre->ouvrir(); }

void ActionsListe::mnuExporter_Click() {
    // The export gets a row count and a function that fetches the row at a given rank, so no copy
    // of the list is made here. The function holds the model by reference and is valid only while
    // the model lives.
    const ModeleListeKRP& lignes = *sources_.lignes;
    (void)ExporterLaListe(
        sources_.dossier(),
        {static_cast<std::size_t>(lignes.rowCount()),
         [&lignes](std::size_t rang) { return lignes.ligne(static_cast<int>(rang)); }},
        sources_.dialogues);
}

}  // namespace krp
