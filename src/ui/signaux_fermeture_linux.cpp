#include "ui/signaux_fermeture.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>

#include <QSocketNotifier>

namespace krp {
namespace {

sigset_t SignauxDeFermeture() {
    sigset_t signaux;
    sigemptyset(&signaux);
    sigaddset(&signaux, SIGTERM);
    sigaddset(&signaux, SIGHUP);
    sigaddset(&signaux, SIGINT);
    return signaux;
}

}  // namespace

void BloquerSignauxDeFermeture() {
    const sigset_t signaux = SignauxDeFermeture();
    pthread_sigmask(SIG_BLOCK, &signaux, nullptr);
}

FermetureSurSignal::FermetureSurSignal(QObject* parent) : QObject(parent) {
    const sigset_t signaux = SignauxDeFermeture();
    descripteur_ = ::signalfd(-1, &signaux, SFD_CLOEXEC | SFD_NONBLOCK);
    if (descripteur_ < 0) return;
    notificateur_ = new QSocketNotifier(descripteur_, QSocketNotifier::Read, this);
    connect(notificateur_, &QSocketNotifier::activated, this, &FermetureSurSignal::relever);
}

FermetureSurSignal::~FermetureSurSignal() {
    if (descripteur_ >= 0) ::close(descripteur_);
}

void FermetureSurSignal::relever() {
    if (descripteur_ < 0) return;
    bool recu = false;
    signalfd_siginfo informations{};
    while (::read(descripteur_, &informations, sizeof informations) == sizeof informations) {
        recu = true;
    }
    if (recu) Q_EMIT demandee();
}

}  // namespace krp
