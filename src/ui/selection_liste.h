#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class QTreeView;

namespace krp {

class ModeleListeKRP;

// The rows selected in the list, several at once.

// The rank of the current row when it is selected; -1 otherwise (a Ctrl click that took it
// out of the selection).
int RangCourantChoisi(const QTreeView& liste);

// The rank of the row that the actions on one record work on: the current row when it is
// selected, else the first selected; -1 when none is.
int RangConcerne(const QTreeView& liste);

// The files of the selected rows, in the order shown.
std::vector<std::string> FichiersSelectionnes(const QTreeView& liste, const ModeleListeKRP& lignes);

// Finds a file given as a view without making a text of it.
struct HachageTexte {
    using is_transparent = void;
    std::size_t operator()(std::string_view texte) const {
        return std::hash<std::string_view>{}(texte);
    }
};

// What is selected, by file, so that it holds across a new set of rows.
struct SelectionRetenue {
    std::unordered_set<std::string, HachageTexte, std::equal_to<>> fichiers;
    std::string courant;  // the current row's file; empty when none
    int defilement = 0;   // the list's scroll, in rows
};
SelectionRetenue RetenirLaSelection(const QTreeView& liste, const ModeleListeKRP& lignes);

// Selects the rows of those files that are shown. The current row is set without scrolling
// when `garderDefilement`, else it is scrolled into view.
void RetablirLaSelection(QTreeView& liste, const ModeleListeKRP& lignes,
                         const SelectionRetenue& selection, bool garderDefilement);

}  // namespace krp
