#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "records/catalogue.h"

class QTreeView;
class QWidget;

namespace krp {

// The rows of the list, kept as the catalogue made them: a text is made only when a row is
// shown, so a large folder costs little more than its catalogue.
class ModeleListeKRP : public QAbstractTableModel {
    Q_OBJECT

  public:
    using QAbstractTableModel::QAbstractTableModel;

    void remplacer(std::vector<LigneKRP> lignes);
    const LigneKRP& ligne(int rang) const { return lignes_[static_cast<std::size_t>(rang)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    std::vector<LigneKRP> lignes_;
};

// The list in report style: five columns, whole rows selected, no editing.
QTreeView* CreerListeKRP(QWidget* parent, ModeleListeKRP* modele);

}  // namespace krp
