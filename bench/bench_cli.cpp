// The command-line companion as whole processes, on one CPU: `list` against the bare C loop
// of the catalogue, `set-author --all` against a bare C loop doing the same safe replace with
// the same journal (its time, and its system calls a record counted by strace), the peak
// memory of an import that reads 100 MB from standard input; the peak memory of list,
// list --csv and check against bare C loops that hold what they need.
// Usage: bench_cli CLI BOUCLE_NUE REMPLACEMENT_NU [--petit] [--lignes=FILE]
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "mesures.h"
#include "records/format_krp.h"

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
        ExecuterALaPlace(commande);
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

// One run of a whole process for its peak memory: its exit code, the start of its output,
// how many lines it printed and how often `motif` is in it, and its peak resident memory as
// the system counted it (getrusage of the child), in MiB. That peak also counts what the child
// shared with this process before its exec: the output is counted as it comes, never kept,
// so that this process stays far smaller than what it measures.
struct Pic {
    int code = -1;
    std::string debut;
    std::size_t lignes = 0, motifs = 0;
    double mio = 0;
};

Pic PicDuProcessus(const std::vector<std::string>& commande, const std::string& motif) {
    int tube[2];
    if (::pipe(tube) != 0) Echouer("pipe");
    const pid_t enfant = EnfantLie();
    if (enfant == 0) {
        ::dup2(tube[1], 1);
        ::dup2(::open("/dev/null", O_WRONLY), 2);
        ::dup2(::open("/dev/null", O_RDONLY), 0);
        ::close(tube[0]);
        ExecuterALaPlace(commande);
    }
    ::close(tube[1]);
    Pic pic;
    std::string vue;  // the end of the piece before, where a motif may begin, then this one
    char morceau[1 << 16];
    for (ssize_t lus; (lus = ::read(tube[0], morceau, sizeof morceau)) > 0;) {
        const std::string_view nouveau(morceau, static_cast<std::size_t>(lus));
        if (pic.debut.size() < 64) pic.debut += nouveau.substr(0, 64 - pic.debut.size());
        pic.lignes += static_cast<std::size_t>(std::count(nouveau.begin(), nouveau.end(), '\n'));
        const std::size_t garde = vue.size();
        vue += nouveau;
        for (std::size_t k = vue.find(motif); k != std::string::npos; k = vue.find(motif, k + 1))
            pic.motifs += k + motif.size() > garde ? 1 : 0;
        vue.erase(0, vue.size() - std::min(vue.size(), motif.size() - 1));
    }
    ::close(tube[0]);
    int statut = 0;
    struct rusage usage {};
    ::wait4(enfant, &statut, 0, &usage);
    pic.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    pic.mio = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return pic;
}

// The median peak of a few runs, each expected to exit with `code`.
Pic PicMedian(const std::vector<std::string>& commande, int code, int fois,
              const std::string& motif = "\n") {
    Pic pic;
    std::vector<double> mios;
    for (int k = 0; k < fois; ++k) {
        pic = PicDuProcessus(commande, motif);
        if (pic.code != code)
            Echouer(commande[0] + " " + commande[1] + ": exit code " + std::to_string(pic.code));
        mios.push_back(pic.mio);
    }
    pic.mio = Mediane(mios);
    return pic;
}

// Records as players make them, each its own moves (runs of 1 to 6, fire one run in ten),
// 500 to 4,500 of them; one in twenty holds the moves of another, so that a check has
// groups to tell.
void EcrireRecordsRealistes(const std::string& dossier, std::size_t nombre) {
    const std::vector<std::uint8_t> source = MouvementsRealistes(std::size_t{1} << 20);
    const auto fenetre = [&](std::size_t k) {
        const std::size_t longueur = 500 + (k * 7919) % 4001;
        const std::size_t debut = (k * 104729) % (source.size() - longueur);
        return std::vector<std::uint8_t>(source.begin() + static_cast<long>(debut),
                                         source.begin() + static_cast<long>(debut + longueur));
    };
    char nom[32];
    for (std::size_t k = 0; k < nombre; ++k) {
        const std::size_t modele = k % 20 == 19 ? k - 10 : k;
        const auto octets =
            EncoderKRP(EnregistrementKRP{"Niveau " + std::to_string(modele % 90),
                                         "Joueur " + std::to_string(k % 7), 1, fenetre(modele)});
        std::snprintf(nom, sizeof nom, "record-%06zu.krp", k);
        std::ofstream(dossier + nom, std::ios::binary)
            .write(reinterpret_cast<const char*>(octets.data()),
                   static_cast<std::streamsize>(octets.size()));
    }
}

// What list, list --csv and check hold, against a bare C loop that holds only what their work
// needs: the folder's names to sort them, and for the check a print of each record's moves.
// The peak of the whole process, as the system counts it. The companion holds each name as a
// string of its own, and each problem the check found: a little more a row than the loops,
// never a row's bytes of moves or of output.
void NoterLesPicsDesFlux(std::FILE* sortie, const std::string& cli, const std::string& nue,
                         bool petit) {
    const int fois = petit ? 1 : 3;
    {
        const std::size_t nombre = petit ? 20 : 1000000;
        const DossierDeRecords dossier(nombre, 0);
        const Pic reference = PicMedian({nue, dossier.chemin(), "--chemin"}, 0, fois);
        for (const bool csv : {false, true}) {
            std::vector<std::string> commande{cli, "list", dossier.chemin()};
            if (csv) commande.push_back("--csv");
            const Pic pic = PicMedian(commande, 0, fois);
            if (pic.lignes != nombre + (csv ? 1 : 0))
                Echouer("list did not print one row a record");
            Noter(sortie, Figure{std::string("cli list") + (csv ? " --csv" : "") + ", " +
                                     std::to_string(nombre) + " records, peak memory",
                                 pic.mio, reference.mio, 1.25, "MiB"});
        }
    }
    {
        const std::size_t nombre = petit ? 20 : 100000;
        const DossierDeRecords dossier(0, 0);
        EcrireRecordsRealistes(dossier.chemin(), nombre);
        const Pic reference = PicMedian({nue, dossier.chemin(), "--empreintes"}, 0, fois);
        const Pic pic =
            PicMedian({cli, "check", dossier.chemin(), "--json"}, 1, fois, "\"doublon\"");
        // Both found the same records of the same moves.
        if (pic.motifs == 0 || std::to_string(pic.motifs) + "\n" != reference.debut)
            Echouer("check and the bare loop do not find the same records of the same moves");
        Noter(sortie,
              Figure{"cli check, " + std::to_string(nombre) + " realistic records, peak memory",
                     pic.mio, reference.mio, 2, "MiB"});
    }
}

// The system calls of one run of the command, all its processes, counted by strace; none when
// strace cannot run here and `facultatif` (the small run, where it is only tried).
std::optional<long> AppelsSysteme(const std::vector<std::string>& commande, bool facultatif) {
    char modele[] = "/tmp/krp-bench-strace-XXXXXX";
    const int fichier = ::mkstemp(modele);
    if (fichier < 0) Echouer("mkstemp");
    ::close(fichier);
    std::vector<std::string> trace{"strace", "-f", "-c", "-o", modele};
    trace.insert(trace.end(), commande.begin(), commande.end());
    const pid_t enfant = EnfantLie();
    if (enfant == 0) {
        ::dup2(::open("/dev/null", O_RDONLY), 0);
        ::dup2(::open("/dev/null", O_WRONLY), 1);
        ::dup2(::open("/dev/null", O_WRONLY), 2);
        ExecuterALaPlace(trace);
    }
    int statut = 0;
    ::waitpid(enfant, &statut, 0);
    std::optional<long> total;
    if (WIFEXITED(statut) && WEXITSTATUS(statut) == 0) {
        // The last line: "100.00  seconds  usecs/call  calls  [errors]  total".
        std::ifstream lignes(modele);
        std::string ligne;
        while (std::getline(lignes, ligne)) {
            std::istringstream mots(ligne);
            std::vector<std::string> champs{std::istream_iterator<std::string>(mots), {}};
            if (champs.size() >= 5 && champs.back() == "total") total = std::stol(champs[3]);
        }
    }
    ::unlink(modele);
    if (!total && !facultatif) Echouer("strace could not count " + commande[0] + "'s calls");
    return total;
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
    // the journal's copy, the checks of the file read and of its links, the lock. The floor
    // does the same job: one read of each record, every copy kept in a journal entry, a note
    // of each write flushed before it, a safe replace; each journal on the records' own file
    // system, so that the tmpfs figure is not one of the disk's flushes.
    for (const bool memoire : petit ? std::vector<bool>{false} : std::vector<bool>{false, true}) {
        const std::size_t nombre = petit ? 20 : 10000;
        const std::string parent = memoire ? "/dev/shm" : "";
        const DossierDeRecords dossier(nombre, 500, "Auteur", "Niveau de test", parent);
        const DossierDeRecords etatEcritures(0, 0, "Auteur", "Niveau de test", parent);
        const DossierDeRecords journalNu(0, 0, "Auteur", "Niveau de test", parent);
        ::setenv("XDG_STATE_HOME", etatEcritures.chemin().c_str(), 1);
        const auto ecrire = [&](const std::string& nom) -> std::vector<std::string> {
            return {cli, "set-author", "--all", dossier.chemin(), nom, "--yes"};
        };
        const auto plancher = [&](const std::string& nom) -> std::vector<std::string> {
            return {argv[3], dossier.chemin(), nom, journalNu.chemin()};
        };
        const std::string lieu = memoire ? ", tmpfs" : ", disk";
        std::vector<double> durees[2];
        const int repetitions = petit ? 1 : memoire ? 9 : 3;
        for (int r = 0; r < repetitions; ++r) {
            const int ici = ::sched_getcpu();
            // Another name each run, so that every run writes; the journal is kept, as by
            // default. Who goes first changes each round.
            const std::string nom = "Auteur " + std::to_string(r);
            if (r % 2 == 0) durees[0].push_back(Executer(ecrire(nom), ici, false).duree);
            durees[1].push_back(Executer(plancher(nom + "b"), ici, false).duree);
            if (r % 2 == 1) durees[0].push_back(Executer(ecrire(nom), ici, false).duree);
        }
        Noter(sortie, Figure{"cli set-author --all, " + std::to_string(nombre) + " records" + lieu,
                             Mediane(durees[0]), Mediane(durees[1]), 1.3, "us"});
        // The system calls a record of one run, whole process and journal included, beside
        // the floor's.
        const auto appels = AppelsSysteme(ecrire("Appels"), petit);
        const auto appelsNus = AppelsSysteme(plancher("Appels nus"), petit);
        if (appels && appelsNus) {
            char plancherTexte[64];
            std::snprintf(plancherTexte, sizeof plancherTexte, "calls a record; floor %.2f",
                          static_cast<double>(*appelsNus) / static_cast<double>(nombre));
            Noter(sortie, Figure{"cli set-author --all, system calls a record" + lieu,
                                 static_cast<double>(*appels) / static_cast<double>(nombre), 0, 15,
                                 plancherTexte});
        }
    }
    ::setenv("XDG_STATE_HOME", etat.chemin().c_str(), 1);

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
    NoterLesPicsDesFlux(sortie, cli, argv[2], petit);
    if (sortie != stdout) std::fclose(sortie);
    return 0;
}
