#include <sys/inotify.h>
#include <unistd.h>

#include <QSocketNotifier>

#include "ui/notifications_dossier.h"

namespace krp {

// One inotify descriptor a folder: its own events, files written in place included, which
// a watch of the folder alone in Qt does not report.
struct NotificationsDossier::Systeme {
    int descripteur = -1;
    bool perdu = false;  // the folder itself removed or moved: its name must be followed anew
    std::unique_ptr<QSocketNotifier> avis;
    ~Systeme() {
        avis.reset();
        if (descripteur >= 0) ::close(descripteur);
    }
};

NotificationsDossier::NotificationsDossier(QObject* parent) : QObject(parent) {}
NotificationsDossier::~NotificationsDossier() = default;

bool NotificationsDossier::suivre(const std::string& dossier) {
    arreter();
    const int descripteur = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descripteur < 0) return false;
    constexpr std::uint32_t kEvenements = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                          IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF |
                                          IN_MOVE_SELF;
    if (::inotify_add_watch(descripteur, dossier.empty() ? "." : dossier.c_str(), kEvenements) <
        0) {
        ::close(descripteur);
        return false;
    }
    systeme_ = std::make_unique<Systeme>();
    systeme_->descripteur = descripteur;
    systeme_->avis = std::make_unique<QSocketNotifier>(descripteur, QSocketNotifier::Read);
    connect(systeme_->avis.get(), &QSocketNotifier::activated, this, [this] {
        alignas(inotify_event) char tampon[16384];
        ssize_t lus = 0;
        while ((lus = ::read(systeme_->descripteur, tampon, sizeof tampon)) > 0) {
            for (ssize_t rang = 0; rang < lus;) {
                const auto* evenement = reinterpret_cast<const inotify_event*>(tampon + rang);
                if (evenement->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
                    systeme_->perdu = true;
                }
                rang += static_cast<ssize_t>(sizeof(inotify_event) + evenement->len);
            }
        }
        if (systeme_->perdu) systeme_->avis->setEnabled(false);
        Q_EMIT changement();
    });
    return true;
}

void NotificationsDossier::arreter() { systeme_.reset(); }

bool NotificationsDossier::suit() const { return systeme_ != nullptr && !systeme_->perdu; }

}  // namespace krp
