/*
 * Forks so that the size limit and the ignored signal stay in the child, while the test process
 * only waits.
 */
#include "support/disque_plein.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace krp::test {

int AvecDisquePlein(std::size_t octets, const std::function<int()>& corps) {
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{static_cast<rlim_t>(octets), static_cast<rlim_t>(octets)};
        // 126 means the limit was refused and the body did not run.
        if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) ::_exit(126);
        ::_exit(corps());
    }
    int etat = 0;
    if (enfant < 0 || ::waitpid(enfant, &etat, 0) != enfant || !WIFEXITED(etat)) return -1;
    return WEXITSTATUS(etat);
}

}  // namespace krp::test
