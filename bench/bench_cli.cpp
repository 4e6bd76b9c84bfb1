// The command-line companion as whole processes, on one CPU: `list` against the bare C loop
// of the catalogue, `set-author --all` against a bare C loop doing the same safe replace, and
// the peak memory of an import that reads 100 MB from standard input.
// Usage: bench_cli CLI BOUCLE_NUE REMPLACEMENT_NU [--petit] [--lignes=FILE]
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mesures.h"

namespace krp::bench {
namespace {

[[noreturn]] void Echouer(const std::string& message) {
    std::fprintf(stderr, "bench_cli: %s\n", message.c_str());
    std::exit(1);
}

struct Execution {
    double duree;  // microseconds
    std::string sortie;
    long picKo = 0;  // the child's peak resident memory
};

// Runs the command on the CPU, its output kept or thrown away, standard input fed with
// `entree` bytes of a looping text when asked; a failure is loud.
Execution Executer(const std::vector<std::string>& commande, int processeur, bool garder,
                   std::size_t entree = 0) {
    int tube[2], versEnfant[2];
    if (garder && ::pipe(tube) != 0) Echouer("pipe");
    if (entree > 0 && ::pipe(versEnfant) != 0) Echouer("pipe");
    const auto debut = std::chrono::steady_clock::now();
    const pid_t enfant = EnfantLie();
    if (enfant == 0) {
        cpu_set_t un;
        CPU_ZERO(&un);
        CPU_SET(processeur, &un);
        (void)::sched_setaffinity(0, sizeof un, &un);
        ::dup2(garder ? tube[1] : ::open("/dev/null", O_WRONLY), 1);
        ::dup2(::open("/dev/null", O_WRONLY), 2);
        if (entree > 0) {
            ::dup2(versEnfant[0], 0);
            ::close(versEnfant[1]);
        } else {
            ::dup2(::open("/dev/null", O_RDONLY), 0);
        }
        std::vector<char*> arguments;
        for (const auto& argument : commande)
            arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        ::execvp(arguments[0], arguments.data());
        ::_exit(127);
    }
    Execution execution{0, {}};
    if (entree > 0) {
        ::close(versEnfant[0]);
        std::string ligne;
        while (ligne.size() < (1 << 16)) ligne += "Rien que du texte, sans un seul mot de jeu.\n";
        for (std::size_t envoyes = 0; envoyes < entree;) {
            const ssize_t n =
                ::write(versEnfant[1], ligne.data(), std::min(ligne.size(), entree - envoyes));
            if (n <= 0) break;
            envoyes += static_cast<std::size_t>(n);
        }
        ::close(versEnfant[1]);
    }
    if (garder) {
        ::close(tube[1]);
        char morceau[1 << 16];
        ssize_t lus;
        while ((lus = ::read(tube[0], morceau, sizeof morceau)) > 0)
            execution.sortie.append(morceau, static_cast<std::size_t>(lus));
        ::close(tube[0]);
    }
    int statut = 0;
    struct rusage usage {};
    ::wait4(enfant, &statut, 0, &usage);
    execution.duree =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - debut).count();
    execution.picKo = usage.ru_maxrss;
    if (!WIFEXITED(statut) || (entree == 0 && WEXITSTATUS(statut) != 0))
        Echouer(commande[0] + " " + commande[1] + " failed");
    return execution;
}

}  // namespace
}  // namespace krp::bench

int main(int argc, char** argv) {
    using namespace krp::bench;
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: bench_cli CLI BOUCLE_NUE REMPLACEMENT_NU [--petit] "
                     "[--lignes=FILE]\n");
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    bool petit = false;
    std::FILE* sortie = stdout;
    for (int i = 4; i < argc; ++i) {
        if (std::strcmp(argv[i], "--petit") == 0) petit = true;
        if (std::strncmp(argv[i], "--lignes=", 9) == 0) sortie = std::fopen(argv[i] + 9, "a");
    }
    // Each set-author run over 10,000 records makes 20,000 fsyncs: minutes on a busy disk.
    LimiterLaDuree(petit ? 60 : 3600, "bench_cli");
    const std::string cli = argv[1];
    // The journal of the runs, away from the user's.
    const DossierDeRecords etat(0, 0);
    ::setenv("XDG_STATE_HOME", etat.chemin().c_str(), 1);

    for (const std::size_t nombre :
         petit ? std::vector<std::size_t>{20} : std::vector<std::size_t>{10000, 100000}) {
        const DossierDeRecords dossier(nombre, 500);
        const std::vector<std::string> outil{cli, "list", dossier.chemin()};
        const std::vector<std::string> nue{argv[2], dossier.chemin(), "--chemin"};
        const int processeur = ::sched_getcpu();
        const std::string attendu = Executer(nue, processeur, true).sortie;
        if (Executer(outil, processeur, true).sortie != attendu)
            Echouer("list does not print the bare loop's rows");
        std::vector<double> durees[2];
        const int repetitions = petit ? 1 : nombre >= 100000 ? 7 : 15;
        for (int r = 0; r < repetitions; ++r) {
            const int ici = ::sched_getcpu();
            durees[0].push_back(Executer(outil, ici, false).duree);
            durees[1].push_back(Executer(nue, ici, false).duree);
        }
        Noter(sortie, Figure{"cli list, processus, " + std::to_string(nombre) + " records",
                             Mediane(durees[0]), Mediane(durees[1]), 1.1, "us"});
    }

    // On the disk the fsyncs, the same on both sides, are nearly all of the time; in memory
    // (tmpfs, where an fsync costs nothing) what is left is the work of the safe write itself:
    // the journal's copy, the checks of the file read and of its links, the lock.
    for (const bool memoire : petit ? std::vector<bool>{false} : std::vector<bool>{false, true}) {
        const std::size_t nombre = petit ? 20 : 10000;
        const DossierDeRecords dossier(nombre, 500, "Auteur", "Niveau de test",
                                       memoire ? "/dev/shm" : "");
        std::vector<double> durees[2];
        const int repetitions = petit ? 1 : memoire ? 7 : 3;
        for (int r = 0; r < repetitions; ++r) {
            const int ici = ::sched_getcpu();
            // Another name each run, so that every run writes; the journal is kept, as by
            // default.
            const std::string nom = "Auteur " + std::to_string(r);
            durees[0].push_back(
                Executer({cli, "set-author", "--all", dossier.chemin(), nom, "--yes"}, ici, false)
                    .duree);
            durees[1].push_back(Executer({argv[3], dossier.chemin(), nom + "b"}, ici, false).duree);
        }
        Noter(sortie, Figure{"cli set-author --all, " + std::to_string(nombre) + " records" +
                                 (memoire ? ", tmpfs" : ", disk"),
                             Mediane(durees[0]), Mediane(durees[1]), memoire ? 3.5 : 1.3, "us"});
    }

    {
        // Bounded memory: 100 MB of text on standard input, read to its end.
        const DossierDeRecords dossier(1, 10);
        const std::size_t taille = petit ? (std::size_t{1} << 20) : (std::size_t{100} << 20);
        const auto execution =
            Executer({cli, "import", dossier.chemin() + "record-000000.krp", "-", "--yes"},
                     ::sched_getcpu(), false, taille);
        Noter(sortie, Figure{"cli import, 100 MB on stdin, peak memory",
                             static_cast<double>(execution.picKo) / 1024.0, 0, 32, "MiB"});
    }
    if (sortie != stdout) std::fclose(sortie);
    return 0;
}
