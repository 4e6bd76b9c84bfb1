#pragma once

#include <QObject>

class QSocketNotifier;
class QWidget;

namespace krp {

// SIGTERM, SIGHUP and SIGINT are blocked in every thread and read from a descriptor by the
// event loop, so that they close the window through its ordinary closing steps.
// Call first in main(), before any thread exists.
void BloquerSignauxDeFermeture();

class FermetureSurSignal : public QObject {
    Q_OBJECT

  public:
    explicit FermetureSurSignal(QWidget* fenetre);
    ~FermetureSurSignal() override;

  private:
    void signalRecu();

    QWidget* fenetre_;
    int descripteur_ = -1;
    QSocketNotifier* notificateur_ = nullptr;
};

}  // namespace krp
