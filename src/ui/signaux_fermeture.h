#pragma once

#include <QObject>

class QSocketNotifier;

namespace krp {

// SIGTERM, SIGHUP and SIGINT are blocked in every thread and read from a descriptor by the
// event loop, so that they close the window through its ordinary closing steps.
// Call first in main(), before any thread exists.
void BloquerSignauxDeFermeture();

// Turns the closing signals into a close request, also while a box runs its own loop.
class FermetureSurSignal : public QObject {
    Q_OBJECT

  public:
    explicit FermetureSurSignal(QObject* parent = nullptr);
    ~FermetureSurSignal() override;

    // Reads a signal that came while no event loop ran (during the start-up, before the
    // window is shown).
    void relever();

  Q_SIGNALS:
    void demandee();

  private:
    int descripteur_ = -1;
    QSocketNotifier* notificateur_ = nullptr;
};

}  // namespace krp
