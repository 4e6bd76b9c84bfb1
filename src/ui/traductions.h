#pragma once

class QApplication;
class QFont;

namespace krp {

// French for Qt's own texts too ("Annuler", the text boxes' menus), whatever the user's locale.
void ChargerTraductionsFrancaises(QApplication& application);

// The window's font: the layout was drawn for a small 8-point font.
QFont PoliceDeLaFenetre();

}  // namespace krp
