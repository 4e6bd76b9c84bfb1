#pragma once

#include <string>
#include <vector>

#include "records/catalogue.h"

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace krp {

// The list of records: report style, five columns, whole rows selected, no editing.
QTreeWidget* CreerListeKRP(QWidget* parent);

// Appends one row per record, in order.
void RemplirListeKRP(QTreeWidget* liste, const std::vector<LigneKRP>& lignes);

// The row's file name exactly as the folder gave it, also when it is not valid UTF-8.
std::string FichierDeLaLigne(const QTreeWidgetItem& ligne);

}  // namespace krp
