#include "ui/barre_filtre.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

#include "actions/annonces.h"
#include "ui/conversions.h"
#include "ui/filtre_lignes.h"
#include "ui/modele_liste_krp.h"
#include "ui/selection_liste.h"
#include "ui/twips.h"

namespace krp {

BarreFiltre::BarreFiltre(QWidget* fenetre, QTreeView* liste, ModeleListeKRP* lignes)
    : QWidget(fenetre), liste_(liste), lignes_(lignes), placeDeLaListe_(liste->geometry()) {
    setObjectName(QStringLiteral("barreFiltre"));
    setAccessibleName(QStringLiteral("Filtre de la liste"));
    // At the foot of the list's own place, as high as a one-line text box.
    const int hauteur = EnPixels(285);
    setGeometry(placeDeLaListe_.x(), placeDeLaListe_.bottom() + 1 - hauteur,
                placeDeLaListe_.width(), hauteur);
    const int largeurEtiquette = EnPixels(750), largeurCompte = EnPixels(1500);
    lblFiltre_ = new QLabel(QStringLiteral("Filtrer\u00a0:"), this);
    lblFiltre_->setObjectName(QStringLiteral("lblFiltre"));
    lblFiltre_->setGeometry(0, 0, largeurEtiquette, hauteur);
    txtFiltre_ = new QLineEdit(this);
    txtFiltre_->setObjectName(QStringLiteral("txtFiltre"));
    txtFiltre_->setGeometry(largeurEtiquette, 0, width() - largeurEtiquette - largeurCompte,
                            hauteur);
    txtFiltre_->setAccessibleName(QStringLiteral("Filtrer la liste"));
    txtFiltre_->setToolTip(QStringLiteral(
        "Auteur, nom du niveau ou nom de fichier qui contient ce texte, ou niveau ou taille égal "
        "à ce nombre (Échap efface)"));
    lblFiltre_->setBuddy(txtFiltre_);
    lblCompteFiltre_ = new QLabel(this);
    lblCompteFiltre_->setObjectName(QStringLiteral("lblCompteFiltre"));
    lblCompteFiltre_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCompteFiltre_->setGeometry(width() - largeurCompte, 0, largeurCompte, hauteur);
    hide();

    connect(txtFiltre_, &QLineEdit::textChanged, this, &BarreFiltre::appliquer);
    // Escape and Enter in the line, its own keys (below); Escape in the list while the line
    // shows is one of the window's keys (ui/table_actions.cpp).
    txtFiltre_->installEventFilter(this);
}

bool BarreFiltre::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == txtFiltre_ && evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        if (touche == Qt::Key_Escape) {
            fermer();
            return true;
        }
        // Who typed a filter wants the rows it kept, not the window closed by "Quitter".
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            allerALaPremiereLigne();
            return true;
        }
    }
    return QWidget::eventFilter(objet, evenement);
}

void BarreFiltre::allerALaPremiereLigne() {
    if (lignes_->rowCount() == 0) return;
    const QModelIndex premiere = lignes_->index(0, 0);
    liste_->selectionModel()->setCurrentIndex(
        premiere, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    liste_->scrollTo(premiere);
    liste_->setFocus(Qt::OtherFocusReason);
}

int BarreFiltre::lignesCachees() const {
    return isHidden() ? 0 : lignes_->nombreTotal() - lignes_->rowCount();
}

// Defined here, where IndexFiltre is complete: the unique_ptr could not delete it from the
// header's forward declaration.
BarreFiltre::~BarreFiltre() = default;

void BarreFiltre::ouvrir() {
    if (isHidden()) {
        liste_->setGeometry(placeDeLaListe_.x(), placeDeLaListe_.y(), placeDeLaListe_.width(),
                            y() - EnPixels(60) - placeDeLaListe_.y());
        show();
        Q_EMIT montreeOuCachee();
        // Made now, so that typing only searches.
        index_ = std::make_unique<IndexFiltre>(lignes_->lignes());
        compter();
    }
    txtFiltre_->setFocus(Qt::ShortcutFocusReason);
    txtFiltre_->selectAll();
}

void BarreFiltre::fermer() {
    if (isHidden()) return;
    const bool focusIci = txtFiltre_->hasFocus();
    txtFiltre_->clear();
    hide();
    Q_EMIT montreeOuCachee();
    liste_->setGeometry(placeDeLaListe_);
    index_.reset();
    if (focusIci) liste_->setFocus(Qt::OtherFocusReason);
}

void BarreFiltre::appliquer() {
    // Taken before the model changes its rows and put back after, since the row numbers no longer
    // match.
    const SelectionRetenue selection = RetenirLaSelection(*liste_, *lignes_);
    const QString texte = txtFiltre_->text();
    if (texte.isEmpty()) {
        lignes_->filtrer({});
    } else {
        if (!index_) index_ = std::make_unique<IndexFiltre>(lignes_->lignes());
        lignes_->filtrer(index_->Retenues(texte));
    }
    RetablirLaSelection(*liste_, *lignes_, selection, false);
    compter();
}

void BarreFiltre::lignesRemplacees() {
    // Dropped even when the bar is hidden, because it describes the old rows; ouvrir then builds a
    // new one.
    index_.reset();
    if (isHidden()) return;
    index_ = std::make_unique<IndexFiltre>(lignes_->lignes());
    const QString texte = txtFiltre_->text();
    if (!texte.isEmpty()) lignes_->filtrer(index_->Retenues(texte));
    compter();
}

void BarreFiltre::compter() {
    lblCompteFiltre_->setText(VersQt(EnChiffres(static_cast<std::size_t>(lignes_->rowCount())) +
                                     " sur " +
                                     EnChiffres(static_cast<std::size_t>(lignes_->nombreTotal()))));
}

}  // namespace krp
