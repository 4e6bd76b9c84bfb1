#include "ui/modele_liste_krp.h"

#include <QHeaderView>
#include <QTreeView>

#include "ui/conversions.h"
#include "ui/twips.h"

namespace krp {
namespace {

constexpr int kColonnes = 5;
constexpr int kLargeursEnTwips[kColonnes] = {750, 2000, 800, 800, 5000};

}  // namespace

void ModeleListeKRP::remplacer(std::vector<LigneKRP> lignes) {
    beginResetModel();
    lignes_ = std::move(lignes);
    endResetModel();
}

int ModeleListeKRP::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lignes_.size());
}

int ModeleListeKRP::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColonnes;
}

QVariant ModeleListeKRP::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const LigneKRP& ligne = lignes_[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
        case 0:
            return VersQt(ligne.Auteur);
        case 1:
            return VersQt(ligne.NomNiveau);
        case 2:
            return QString::number(ligne.Niveau);
        case 3:
            return QString::number(ligne.Taille);
        // Shown as well as it can be; the bytes themselves stay in the row.
        default:
            return CheminVersQt(ligne.Fichier);
    }
}

QVariant ModeleListeKRP::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    static const char* const entetes[kColonnes] = {"Auteur", "Nom du niveau", "Niveau", "Taille",
                                                   "Fichier"};
    return QString::fromUtf8(entetes[section]);
}

QTreeView* CreerListeKRP(QWidget* parent, ModeleListeKRP* modele) {
    auto* liste = new QTreeView(parent);
    liste->setModel(modele);
    for (int colonne = 0; colonne < kColonnes; ++colonne) {
        liste->setColumnWidth(colonne, EnPixels(kLargeursEnTwips[colonne]));
    }
    liste->header()->setStretchLastSection(false);
    liste->header()->setSectionsMovable(false);
    liste->setRootIsDecorated(false);
    liste->setItemsExpandable(false);
    liste->setUniformRowHeights(true);
    liste->setAllColumnsShowFocus(true);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setSortingEnabled(false);
    return liste;
}

}  // namespace krp
