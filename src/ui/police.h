#pragma once

class QFont;
class QString;
class QWidget;

namespace krp {

// The window's font: the layout was drawn for a small 8-point font.
QFont PoliceDeLaFenetre();

// The least width at which a title bar shows the title whole, beside the window manager's
// icon and buttons.
int LargeurPourLeTitre(const QString& titre);

// A box or a pop-up of the tool: in the window's font and, for a box, wide enough for its
// title. Call once its title is set.
void HabillerBoite(QWidget& boite);

}  // namespace krp
