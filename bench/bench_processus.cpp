// The catalogue as whole processes, on one CPU: the tool's own lister against a bare C loop
// and a short Python script, all three printing the same rows, which is checked first.
// Usage: bench_processus LISTER BOUCLE_NUE [--petit] [--lignes=FILE]
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "mesures.h"

namespace krp::bench {
namespace {

[[noreturn]] void Echouer(const std::string& message) {
    std::fprintf(stderr, "bench_processus: %s\n", message.c_str());
    std::exit(1);
}

struct Execution {
    double duree;  // microseconds
    std::string sortie;
};

// Runs the command on the given CPU, its output kept or thrown away; any failure is loud.
Execution Executer(const std::vector<std::string>& commande, int processeur, bool garder) {
    int tube[2];
    if (garder && ::pipe(tube) != 0) Echouer("pipe");
    const auto debut = std::chrono::steady_clock::now();
    const pid_t enfant = EnfantLie();
    if (enfant == 0) {
        cpu_set_t un;
        CPU_ZERO(&un);
        CPU_SET(processeur, &un);
        (void)::sched_setaffinity(0, sizeof un, &un);
        const int destination = garder ? tube[1] : ::open("/dev/null", O_WRONLY);
        ::dup2(destination, 1);
        ExecuterALaPlace(commande);
    }
    Execution execution{0, {}};
    if (garder) {
        ::close(tube[1]);
        char morceau[1 << 16];
        ssize_t lus;
        while ((lus = ::read(tube[0], morceau, sizeof morceau)) > 0)
            execution.sortie.append(morceau, static_cast<std::size_t>(lus));
        ::close(tube[0]);
    }
    int statut = 0;
    ::waitpid(enfant, &statut, 0);
    execution.duree =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - debut).count();
    if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0) {
        Echouer(commande[0] + " failed (" +
                (WIFEXITED(statut) ? "exit status " + std::to_string(WEXITSTATUS(statut))
                                   : "signal " + std::to_string(WTERMSIG(statut))) +
                ")");
    }
    return execution;
}

}  // namespace
}  // namespace krp::bench

int main(int argc, char** argv) {
    using namespace krp::bench;
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: bench_processus LISTER BOUCLE_NUE [--petit] [--lignes=FILE]\n");
        return 2;
    }
    bool petit = false;
    std::FILE* sortie = stdout;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--petit") == 0) petit = true;
        if (std::strncmp(argv[i], "--lignes=", 9) == 0) sortie = std::fopen(argv[i] + 9, "a");
    }
    LimiterLaDuree(petit ? 60 : 1200, "bench_processus");
    const std::vector<std::size_t> tailles =
        petit ? std::vector<std::size_t>{20} : std::vector<std::size_t>{1000, 10000, 100000};

    for (const std::size_t nombre : tailles) {
        // Each size has its own folder, removed at the end of its turn, before the next one is
        // built.
        const DossierDeRecords dossier(nombre, 500);
        const std::vector<std::vector<std::string>> commandes = {
            {argv[1], dossier.chemin()},
            {argv[2], dossier.chemin()},
            {"python3", KRP_SCRIPT_PYTHON, dossier.chemin()},
        };
        const int processeur = ::sched_getcpu();
        // The lister's output is the reference: its line count is checked against the number of
        // records, then the other two must match it byte for byte. These runs are not timed.
        const std::string attendu = Executer(commandes[0], processeur, true).sortie;
        if (std::count(attendu.begin(), attendu.end(), '\n') != static_cast<long>(nombre))
            Echouer("the lister did not print one row a record");
        for (std::size_t k = 1; k < commandes.size(); ++k) {
            if (Executer(commandes[k], processeur, true).sortie != attendu)
                Echouer(commandes[k][0] + " does not print the lister's rows");
        }
        // The counts are odd, so the median is the middle run: 15 for 1000 and 10000 records, 7
        // for 100000.
        const int repetitions = petit ? 1 : nombre >= 100000 ? 7 : 15;
        // durees[k] holds the times of commandes[k], so the two must keep the same size and order.
        std::vector<double> durees[3];
        for (int r = 0; r < repetitions; ++r) {
            // One CPU for the three runs of a round, the one this process is on now.
            const int ici = ::sched_getcpu();
            for (std::size_t k = 0; k < commandes.size(); ++k)
                durees[k].push_back(Executer(commandes[k], ici, false).duree);
        }
        const std::string n = std::to_string(nombre);
        // The lister is set against the C loop: 105 ms against 100 ms gives 1.05, the whole budget
        // from 10000 records up.
        Noter(sortie, Figure{"catalogue, processus, " + n + " records", Mediane(durees[0]),
                             Mediane(durees[1]), nombre >= 10000 ? 1.05 : 1.5, "us"});
        // Python is compared at one size only, and the budget asks for a third of its time at
        // most: 20 ms against 60 ms just meets it.
        if (nombre == 10000 || petit) {
            Noter(sortie, Figure{"catalogue / Python, processus, " + n + " records",
                                 Mediane(durees[0]), Mediane(durees[2]), 1.0 / 3, "us"});
        }
    }
    if (sortie != stdout) std::fclose(sortie);
    return 0;
}
