#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QWidget>

#include "ui/signaux_fermeture.h"

namespace krp {
namespace {

// Windows asks a window program to close with window messages, not signals, and Qt turns
// each into the window's closing steps: WM_CLOSE (the close box, Alt+F4, a task manager) into
// closeEvent(), the end of the session into commitDataRequest() and the end of the event loop,
// after which main() saves. But Qt drops a WM_CLOSE sent to a window that a box blocks; such a
// request becomes here the same request as a closing signal on Linux, which ends the box too.
class FermetureSurMessage : public QObject, public QAbstractNativeEventFilter {
  public:
    explicit FermetureSurMessage(FermetureSurSignal* demande)
        : QObject(demande), demande_(demande) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& genre, void* message, qintptr*) override {
        if (genre != "windows_generic_MSG") return false;
        const auto* msg = static_cast<const MSG*>(message);
        const bool fermeture = msg->message == WM_CLOSE || (msg->message == WM_SYSCOMMAND &&
                                                            (msg->wParam & 0xFFF0) == SC_CLOSE);
        QWidget* boite = QApplication::activeModalWidget();
        if (!fermeture || boite == nullptr) return false;
        // The box's own close box still only cancels the box.
        if (boite->internalWinId() == reinterpret_cast<WId>(msg->hwnd)) return false;
        Q_EMIT demande_->demandee();
        return true;
    }

  private:
    FermetureSurSignal* demande_;
};

}  // namespace

// There is nothing to block on Windows.
void BloquerSignauxDeFermeture() {}

FermetureSurSignal::FermetureSurSignal(QObject* parent) : QObject(parent) {
    new FermetureSurMessage(this);
}

FermetureSurSignal::~FermetureSurSignal() = default;

void FermetureSurSignal::relever() {}

}  // namespace krp
