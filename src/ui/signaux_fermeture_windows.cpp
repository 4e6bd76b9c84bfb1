#include "ui/signaux_fermeture.h"

namespace krp {

// Windows asks a window program to close with window messages, not signals, and Qt already
// turns each into the window's closing steps: WM_CLOSE (the close box, Alt+F4, a task manager)
// into closeEvent(), the end of the session (WM_QUERYENDSESSION, WM_ENDSESSION) into the
// session's commitDataRequest() and the end of the event loop, after which main() saves.
// So there is nothing to block, and no request ever comes from here.
void BloquerSignauxDeFermeture() {}

FermetureSurSignal::FermetureSurSignal(QObject* parent) : QObject(parent) {}

FermetureSurSignal::~FermetureSurSignal() = default;

void FermetureSurSignal::relever() {}

}  // namespace krp
