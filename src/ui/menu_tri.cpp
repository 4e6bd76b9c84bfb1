/*
 * Drives the view's sorting from a menu and holds no sort state of its own. Before the menu opens,
 * the ticks are read from the header's sort indicator; a choice calls sortByColumn, which moves
 * that indicator. An action carries its column number or sort order as its data. The view needs
 * its model before the menu is built, since the column entries are made once, in the constructor.
 */
#include "ui/menu_tri.h"

#include <QActionGroup>
#include <QHeaderView>
#include <QTreeView>

#include "ui/police.h"

namespace krp {
namespace {

QAction* Article(QMenu& menu, QActionGroup& groupe, const QString& nom, const QString& legende,
                 int valeur) {
    QAction* action = menu.addAction(legende);
    action->setObjectName(nom);
    action->setCheckable(true);
    action->setData(valeur);
    // A QActionGroup is exclusive by default, so choosing one action unticks the others of its
    // group.
    groupe.addAction(action);
    return action;
}

}  // namespace

MenuTri::MenuTri(QTreeView& liste, QWidget* parent)
    : QMenu(QStringLiteral("&Trier par"), parent), liste_(liste) {
    setObjectName(QStringLiteral("mnuTrierPar"));
    menuAction()->setObjectName(QStringLiteral("mnuTrierPar"));
    HabillerBoite(*this);
    colonnes_ = new QActionGroup(this);
    ordres_ = new QActionGroup(this);
    static const char* const noms[] = {"mnuTriAuteur", "mnuTriNomNiveau", "mnuTriNiveau",
                                       "mnuTriTaille", "mnuTriFichier"};
    const QAbstractItemModel& modele = *liste_.model();
    for (int colonne = 0; colonne < modele.columnCount(); ++colonne) {
        Article(*this, *colonnes_, QString::fromLatin1(noms[colonne]),
                modele.headerData(colonne, Qt::Horizontal).toString(), colonne);
    }
    addSeparator();
    Article(*this, *ordres_, QStringLiteral("mnuTriCroissant"), QStringLiteral("Croissant"),
            Qt::AscendingOrder);
    Article(*this, *ordres_, QStringLiteral("mnuTriDecroissant"), QStringLiteral("Décroissant"),
            Qt::DescendingOrder);
    connect(this, &QMenu::aboutToShow, this, &MenuTri::cocher);
    // triggered follows a user's choice and not setChecked, so the ticks set by cocher do not
    // start a sort.
    connect(colonnes_, &QActionGroup::triggered, this, &MenuTri::colonneChoisie);
    connect(ordres_, &QActionGroup::triggered, this, &MenuTri::ordreChoisi);
}

void MenuTri::cocher() {
    const QHeaderView& entete = *liste_.header();
    const int colonne = entete.sortIndicatorSection();
    const bool triee = colonne >= 0 && colonne < liste_.model()->columnCount();
    // In the folder's order the section is -1, which matches no action's data, so no column is
    // ticked.
    for (QAction* action : colonnes_->actions()) action->setChecked(action->data() == colonne);
    // In the folder's order no order is ticked.
    for (QAction* action : ordres_->actions()) {
        action->setChecked(triee && action->data() == int(entete.sortIndicatorOrder()));
    }
}

void MenuTri::colonneChoisie(QAction* action) {
    const QHeaderView& entete = *liste_.header();
    // The order ticked stays; the first sort is ascending, as the header's first click.
    const bool triee = entete.sortIndicatorSection() >= 0 &&
                       entete.sortIndicatorSection() < liste_.model()->columnCount();
    // With column 2 sorted descending, choosing column 0 sorts column 0 descending.
    liste_.sortByColumn(action->data().toInt(),
                        triee ? entete.sortIndicatorOrder() : Qt::AscendingOrder);
}

void MenuTri::ordreChoisi(QAction* action) {
    const QHeaderView& entete = *liste_.header();
    const int colonne = entete.sortIndicatorSection();
    const bool triee = colonne >= 0 && colonne < liste_.model()->columnCount();
    // An order needs a column: when none is sorted, choosing the descending order sorts column 0
    // descending.
    liste_.sortByColumn(triee ? colonne : 0, static_cast<Qt::SortOrder>(action->data().toInt()));
}

}  // namespace krp
