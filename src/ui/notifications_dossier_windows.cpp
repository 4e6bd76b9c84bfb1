#include <windows.h>

#include <QWinEventNotifier>

#include "platform/texte_large.h"
#include "ui/notifications_dossier.h"

namespace krp {

// The folder's change notification: names, sizes and times of its files.
struct NotificationsDossier::Systeme {
    HANDLE notification = INVALID_HANDLE_VALUE;
    bool perdu = false;
    std::unique_ptr<QWinEventNotifier> avis;
    ~Systeme() {
        avis.reset();
        if (notification != INVALID_HANDLE_VALUE) ::FindCloseChangeNotification(notification);
    }
};

NotificationsDossier::NotificationsDossier(QObject* parent) : QObject(parent) {}
NotificationsDossier::~NotificationsDossier() = default;

bool NotificationsDossier::suivre(const std::string& dossier) {
    arreter();
    const HANDLE notification = ::FindFirstChangeNotificationW(
        CheminLarge(dossier).c_str(), FALSE,
        FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
    if (notification == INVALID_HANDLE_VALUE) return false;
    systeme_ = std::make_unique<Systeme>();
    systeme_->notification = notification;
    systeme_->avis = std::make_unique<QWinEventNotifier>(notification);
    connect(systeme_->avis.get(), &QWinEventNotifier::activated, this, [this] {
        // A folder removed meanwhile is followed no more: its name is taken anew.
        if (!::FindNextChangeNotification(systeme_->notification)) {
            systeme_->perdu = true;
            systeme_->avis->setEnabled(false);
        }
        Q_EMIT changement();
    });
    return true;
}

void NotificationsDossier::arreter() { systeme_.reset(); }

bool NotificationsDossier::suit() const { return systeme_ != nullptr && !systeme_->perdu; }

}  // namespace krp
