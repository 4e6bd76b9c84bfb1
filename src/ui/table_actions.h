#pragma once

#include <QKeySequence>
#include <QList>
#include <span>
#include <vector>

class QAction;
class QMenu;
class QTreeView;

namespace krp {

class frmExporerKRP;

// Where a row of the table shows.
enum class Montre {
    DansLeMenu,  // an item of the list's pop-up menu, mnuEdition, in the table's order
    Separateur,  // a separator line of that menu
    MenuDuTri,   // the menu's "Trier par" (ui/menu_tri.h)
    NullePart,   // a key of the window alone
};

// Where a row's key works.
enum class PorteeTouche {
    Aucune,
    Fenetre,  // anywhere in the window
    Liste,    // while the list has the focus
    // While the list has the focus, on its selected row, which becomes FichierSelectionne
    // first: nothing without one, nor while a menu is open (the key then goes to the menu).
    LigneChoisie,
};

// When a row's item can be picked; its key follows it.
enum class Activation {
    Toujours,
    DeuxLignesAuMoins,  // two selected rows or more
    DeuxLignes,         // exactly two
    Annulable,          // the journal holds an action on the folder in the path box
    FiltreMontre,       // the filter's line shows
};

constexpr QKeyCombination kSansTouche = QKeyCombination::fromCombined(0);

// One of the window's actions.
struct ActionFenetre {
    Montre montre;
    // The objectName: mnu… for a menu's item or separator, act… for a key alone. An item's key
    // is a QAction of its own, act… for the item's mnu…, placed where the key works.
    const char* nom;
    const char* legende = nullptr;  // the item's caption; none for a separator or a key alone
    QKeyCombination touche = kSansTouche;
    PorteeTouche portee = PorteeTouche::Aucune;
    Activation activation = Activation::Toujours;
    void (frmExporerKRP::*traitement)() = nullptr;
    QKeyCombination autreTouche = kSansTouche;  // a second key of the same action

    // The keys, for a QAction: the first one is the one a menu shows.
    QList<QKeySequence> raccourcis() const;
};

// The window's actions, the menu's items in their order: the list's pop-up menu and every key
// of the window come from it. Enter presses the default button "Quitter" wherever no control
// takes it (frmExporerKRP::keyPressEvent); the filter's line keeps its own keys, Escape and
// Enter in it (ui/barre_filtre.h).
std::span<const ActionFenetre> ActionsDeLaFenetre();

// The QActions made of one row: the menu's item, its key where the key works.
struct ActionConstruite {
    const ActionFenetre* ligne;
    QAction* article;  // nullptr for a key alone
    QAction* touche;   // nullptr without a key
};

// Fills the menu from the table and places each key, every one connected to its handler.
std::vector<ActionConstruite> ConstruireActions(frmExporerKRP& fenetre, QMenu& menu,
                                                QTreeView& liste);

}  // namespace krp
