#pragma once

class QApplication;

namespace krp {

// French for Qt's own texts too ("Annuler", the text boxes' menus), whatever the user's locale.
void ChargerTraductionsFrancaises(QApplication& application);

}  // namespace krp
