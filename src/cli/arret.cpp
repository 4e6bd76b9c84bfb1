#include "cli/arret.h"

#include <atomic>
#include <csignal>

#ifdef _WIN32
#include <windows.h>
#endif

namespace krp::cli {
namespace {

// The one state a signal handler may set.
std::atomic<int> signalRecu{0};

#ifdef _WIN32
BOOL WINAPI Arreter(DWORD evenement) {
    if (evenement != CTRL_C_EVENT && evenement != CTRL_BREAK_EVENT) return FALSE;
    // A second one is the system's: the process ends.
    return signalRecu.exchange(SIGINT) == 0 ? TRUE : FALSE;
}
#else
void Arreter(int numero) { signalRecu.store(numero); }
#endif

}  // namespace

void InstallerArret() {
#ifdef _WIN32
    ::SetConsoleCtrlHandler(Arreter, TRUE);
#else
    struct sigaction action {};
    action.sa_handler = Arreter;
    sigemptyset(&action.sa_mask);
    // Once: the next one kills, for a program that a stuck write holds.
    action.sa_flags = SA_RESETHAND;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
#endif
}

int SignalRecu() { return signalRecu.load(); }

int CodeDeSortie(int code) {
    const int numero = SignalRecu();
    return numero != 0 ? 128 + numero : code;
}

}  // namespace krp::cli
