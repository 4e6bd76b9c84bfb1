#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <string>
#include <vector>

#include "records/lignes_compactes.h"
#include "ui/vue_liste_krp.h"

class QWidget;

namespace krp {

// The rows of the list, kept as the catalogue made them: a text is made only when a row is
// shown, so a large folder costs little more than its catalogue. A sort orders the ranks
// shown, never the rows themselves, and holds across every new set of rows.
class ModeleListeKRP : public QAbstractTableModel {
    Q_OBJECT

  public:
    using QAbstractTableModel::QAbstractTableModel;

    void remplacer(LignesCompactes lignes);
    // Shows only the rows kept (one flag a row, in the folder's order); empty shows all.
    void filtrer(std::vector<std::uint8_t> retenues);
    const LignesCompactes& lignes() const { return lignes_; }
    // Every row, shown or not.
    int nombreTotal() const { return static_cast<int>(lignes_.size()); }
    // The row shown at that rank.
    VueLigneKRP ligne(int rang) const;
    // The rank of the row of that file; -1 when it is not listed.
    int rangDuFichier(const std::string& fichier) const;

    // Column -1 shows the rows in the folder's order.
    void sort(int colonne, Qt::SortOrder ordre = Qt::AscendingOrder) override;

    // The view asks both of every row at each layout: answered without the general checks.
    QModelIndex index(int rangee, int colonne, const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    std::size_t indiceDuRang(int rang) const;
    // The row at that rank of the sorted order, before the filter.
    std::size_t indiceTrie(std::size_t rang) const;

    LignesCompactes lignes_;
    // Ranks in the folder's order, or sorted, then filtered into visibles_.
    void montrer();

    std::vector<int> ordre_;              // the rows in the column's ascending order; empty in
                                          // the folder's order
    std::vector<std::uint8_t> retenues_;  // empty: no filter
    std::vector<int> visibles_;           // the row of each rank shown, under a filter
    int colonneTri_ = -1;
    Qt::SortOrder ordreTri_ = Qt::AscendingOrder;
};

// The list in report style: five columns, whole rows selected, no editing; a click on a
// header sorts by that column, starting in the folder's order.
VueListeKRP* CreerListeKRP(QWidget* parent, ModeleListeKRP* modele);

}  // namespace krp
