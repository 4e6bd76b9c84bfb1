#pragma once

#include <QStringList>

class QFont;
class QString;
class QWidget;

namespace krp {

// The window's font: the layout was drawn for a small 8-point font.
QFont PoliceDeLaFenetre();

// Of the families given, in order, the first in which every caption of the window shows
// whole in its control at the layout's 11 pixels; when none does, the first family at the
// largest size down to 9 pixels at which they do. With no family, the system's sans-serif.
QFont ChoisirPolice(const QStringList& familles);

// Whether the window's captions show whole in that font.
bool LegendesTiennent(const QFont& police);

// The least width at which a title bar shows the title whole, beside the window manager's
// icon and buttons.
int LargeurPourLeTitre(const QString& titre);

// A box or a pop-up of the tool: in the window's font and, for a box, wide enough for its
// title. Call once its title is set.
void HabillerBoite(QWidget& boite);

}  // namespace krp
