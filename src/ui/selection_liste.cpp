/*
 * Reads the selected rows of the list and carries the selection over when its rows are replaced.
 * The selection is kept by file rather than by row number, since rows may move or vanish:
 * RetenirLaSelection() has to run before the rows change, and RetablirLaSelection() once the new
 * ones are in. The other functions give the row or the files that an action works on.
 */
#include "ui/selection_liste.h"

#include <QItemSelection>
#include <QScrollBar>
#include <QTreeView>

#include "ui/modele_liste_krp.h"

namespace krp {

int RangCourantChoisi(const QTreeView& liste) {
    const QModelIndex courant = liste.currentIndex();
    if (courant.isValid() && liste.selectionModel()->isRowSelected(courant.row()))
        return courant.row();
    return -1;
}

int RangConcerne(const QTreeView& liste) {
    if (const int courant = RangCourantChoisi(liste); courant >= 0) return courant;
    const QModelIndexList rangees = liste.selectionModel()->selectedRows();
    if (rangees.isEmpty()) return -1;
    int premier = rangees.front().row();
    // selectedRows() promises no order, so the smallest row is sought: 7 then 3 gives 3.
    for (const QModelIndex& index : rangees) premier = std::min(premier, index.row());
    return premier;
}

std::vector<std::string> FichiersSelectionnes(const QTreeView& liste,
                                              const ModeleListeKRP& lignes) {
    std::vector<int> rangs;
    for (const QItemSelectionRange& plage : liste.selectionModel()->selection()) {
        for (int rang = plage.top(); rang <= plage.bottom(); ++rang) rangs.push_back(rang);
    }
    // The ranges come in no set order. Sorting gives the order shown, and a row met twice counts
    // once: 5, 2, 3, 2 becomes 2, 3, 5.
    std::sort(rangs.begin(), rangs.end());
    rangs.erase(std::unique(rangs.begin(), rangs.end()), rangs.end());
    std::vector<std::string> fichiers;
    fichiers.reserve(rangs.size());
    for (const int rang : rangs) fichiers.emplace_back(lignes.ligne(rang).Fichier);
    return fichiers;
}

SelectionRetenue RetenirLaSelection(const QTreeView& liste, const ModeleListeKRP& lignes) {
    SelectionRetenue retenue;
    for (const QItemSelectionRange& plage : liste.selectionModel()->selection()) {
        for (int rang = plage.top(); rang <= plage.bottom(); ++rang)
            retenue.fichiers.emplace(lignes.ligne(rang).Fichier);
    }
    const QModelIndex courant = liste.currentIndex();
    // Kept even when the current row is not selected: the two states are restored separately.
    if (courant.isValid()) retenue.courant = lignes.ligne(courant.row()).Fichier;
    retenue.defilement = liste.verticalScrollBar()->value();
    return retenue;
}

void RetablirLaSelection(QTreeView& liste, const ModeleListeKRP& lignes,
                         const SelectionRetenue& retenue, bool garderDefilement) {
    QItemSelectionModel* selection = liste.selectionModel();
    QItemSelection choisies;
    int courant = -1;
    if (!retenue.fichiers.empty() || !retenue.courant.empty()) {
        // Runs of neighbouring rows make one range each.
        int debut = -1;
        const int colonnes = lignes.columnCount() - 1;
        // Ends the open run at row `fin`, or does nothing when none is open. With rows 2, 3 and 5
        // chosen out of 8, row 4 closes the run 2 to 3 and row 6 closes the run 5 to 5.
        const auto fermer = [&](int fin) {
            if (debut >= 0) choisies.select(lignes.index(debut, 0), lignes.index(fin, colonnes));
            debut = -1;
        };
        for (int rang = 0; rang < lignes.rowCount(); ++rang) {
            const std::string_view fichier = lignes.ligne(rang).Fichier;
            if (fichier == retenue.courant) courant = rang;
            if (!retenue.fichiers.empty() &&
                retenue.fichiers.find(fichier) != retenue.fichiers.end()) {
                if (debut < 0) debut = rang;
            } else {
                fermer(rang - 1);
            }
        }
        // A run that reaches the last row has met no unchosen row to close it.
        fermer(lignes.rowCount() - 1);
    }
    if (courant >= 0) {
        // NoUpdate moves the current row alone; the selection is replaced as a whole just below.
        selection->setCurrentIndex(lignes.index(courant, 0), QItemSelectionModel::NoUpdate);
    }
    selection->select(choisies, QItemSelectionModel::ClearAndSelect);
    // The scroll comes last, since a change of current row can itself scroll the view.
    if (garderDefilement) {
        liste.verticalScrollBar()->setValue(retenue.defilement);
    } else if (courant >= 0) {
        liste.scrollTo(lignes.index(courant, 0));
    }
}

}  // namespace krp
