#include "ui/signaux_fermeture.h"

#include <QWidget>

namespace krp {

// Windows asks a window program to close with window messages, not signals, and Qt already
// turns each into the window's closing steps: WM_CLOSE (the close box, Alt+F4, a task manager)
// into closeEvent(), the end of the session (WM_QUERYENDSESSION, WM_ENDSESSION) into the
// session signals that main() connects. So there is nothing to block and nothing to read.
void BloquerSignauxDeFermeture() {}

FermetureSurSignal::FermetureSurSignal(QWidget* fenetre) : QObject(fenetre), fenetre_(fenetre) {}

FermetureSurSignal::~FermetureSurSignal() = default;

void FermetureSurSignal::signalRecu() { fenetre_->close(); }

}  // namespace krp
