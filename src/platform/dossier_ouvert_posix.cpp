#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/chemins.h"
#include "platform/descriptions.h"
#include "platform/dossier_ouvert.h"
#include "platform/entrees_lues_posix.h"
#include "platform/fichiers.h"
#include "platform/nom_temporaire.h"
#include "platform/noms_fichiers.h"

namespace krp {
namespace {

// glibc's fstat goes through fstatat with an empty path, which the kernel copies and looks
// up: the plain call costs less, file after file.
int EtatDuFichier(int descripteur, struct stat& infos) {
#ifdef SYS_fstat
    return static_cast<int>(::syscall(SYS_fstat, descripteur, &infos));
#else
    return ::fstat(descripteur, &infos);
#endif
}

// Each reading thread opens and closes its files in a table of descriptors of its own: with
// the process's one table, every open and close of every thread takes the same lock, and
// beyond three threads they mostly wait for it (the listing took twice as long). The table
// keeps only the folder and the standard streams, so that no other file of the process,
// its locks with it, outlives its closing in a thread that ends just after. Where the
// system refuses, the threads share the table, only slower.
void PrendreSaPropreTable(int dossier) {
    const unsigned garde = static_cast<unsigned>(dossier);
    if (::close_range(std::max(garde + 1, 3u), ~0u, CLOSE_RANGE_UNSHARE) != 0) return;
    if (garde > 3) (void)::close_range(3, garde - 1, 0);
}

// The processors this process may run on: on one alone, threads would only take turns.
std::size_t ProcesseursPermis() {
    cpu_set_t permis;
    if (::sched_getaffinity(0, sizeof permis, &permis) != 0) return 1;
    return static_cast<std::size_t>(std::max(1, CPU_COUNT(&permis)));
}

}  // namespace

DossierOuvert::~DossierOuvert() {
    if (descripteur_ >= 0) ::close(descripteur_);
}

Resultat<DossierOuvert> DossierOuvert::Chercher(const std::string& repertoire,
                                                std::string_view extension) {
    DossierOuvert dossier(repertoire);
    const std::string ouvert = repertoire.empty() ? "." : repertoire;
    dossier.descripteur_ = ::open(ouvert.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dossier.descripteur_ < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return dossier;
        return Echec{DescriptionErreurSysteme(errno, repertoire)};
    }
    std::vector<std::string> restes;
    const Statut lu = LireEntrees(dossier.descripteur_, repertoire, [&](const dirent& entree) {
        const std::string_view nom = entree.d_name;
        if (nom.front() == '.') {
            // What a killed write left: removed once the listing is over.
            if (EstNomTemporaire(nom)) restes.emplace_back(nom);
            return;
        }
        if (!FinitParExtension(nom, extension)) return;
        // The folder's own word saves a call per file; links and unknown types are looked up.
        if (entree.d_type != DT_REG) {
            if (entree.d_type != DT_LNK && entree.d_type != DT_UNKNOWN) return;
            struct stat infos {};
            if (::fstatat(dossier.descripteur_, entree.d_name, &infos, 0) != 0 ||
                !S_ISREG(infos.st_mode)) {
                return;
            }
        }
        dossier.ordre_.push_back(Nom{{},
                                     static_cast<std::uint32_t>(dossier.noms_.size()),
                                     static_cast<std::uint32_t>(nom.size())});
        dossier.noms_.append(nom).push_back('\0');
    });
    if (!lu) return lu.echec();

    for (const std::string& reste : restes) {
        (void)RetirerTemporaireLaisse(AvecSlashFinal(ouvert, '/') + reste);
    }
    dossier.Trier();
    return dossier;
}

std::size_t DossierOuvert::FilsDeLecture(std::size_t nombre) {
    constexpr std::size_t kParFil = 128, kFilsAuPlus = 8;
    return std::max<std::size_t>(
        1, std::min({kFilsAuPlus, ProcesseursPermis(), (nombre + kParFil - 1) / kParFil}));
}

void DossierOuvert::LireDebuts(std::size_t premier, std::size_t nombre, std::uint8_t* tampons,
                               std::size_t taille, std::optional<DebutDeFichier>* debuts) const {
    // The time goes into the system's calls, file after file: a few threads wait on them
    // side by side. Each reads its own files into its own part of the buffers, and all are
    // joined before this returns, so the results are those of one thread.
    const std::size_t fils = FilsDeLecture(nombre);
    std::vector<std::thread> aides;
    const std::size_t part = fils > 1 ? (nombre + fils - 1) / fils : nombre;
    for (std::size_t debut = part; debut < nombre; debut += part) {
        const std::size_t combien = std::min(part, nombre - debut);
        try {
            aides.emplace_back([=, this] {
                PrendreSaPropreTable(descripteur_);
                LireDebutsALaSuite(premier + debut, combien, tampons + debut * taille, taille,
                                   debuts + debut);
            });
        } catch (const std::system_error&) {
            LireDebutsALaSuite(premier + debut, combien, tampons + debut * taille, taille,
                               debuts + debut);
        }
    }
    LireDebutsALaSuite(premier, std::min(part, nombre), tampons, taille, debuts);
    for (std::thread& aide : aides) aide.join();
}

void DossierOuvert::LireDebutsALaSuite(std::size_t premier, std::size_t nombre,
                                       std::uint8_t* tampons, std::size_t taille,
                                       std::optional<DebutDeFichier>* debuts) const {
    constexpr std::size_t kParGroupe = 32;
    int ouverts[kParGroupe];
    for (std::size_t groupe = 0; groupe < nombre; groupe += kParGroupe) {
        const std::size_t dansLeGroupe = std::min(kParGroupe, nombre - groupe);
        std::size_t nombreOuverts = 0;
        for (std::size_t k = groupe; k < groupe + dansLeGroupe; ++k) {
            debuts[k].reset();
            if (descripteur_ < 0) continue;
            // The name is followed by its NUL byte in noms_.
            const char* nom = noms_.data() + ordre_[premier + k].debut;
            const int fichier =
                ::openat(descripteur_, nom, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (fichier < 0) continue;
            ouverts[nombreOuverts++] = fichier;
            struct stat infos {};
            if (EtatDuFichier(fichier, infos) != 0 || !S_ISREG(infos.st_mode)) continue;
            std::uint8_t* tampon = tampons + k * taille;
            std::size_t lus = 0;
            for (;;) {
                const ssize_t n = ::read(fichier, tampon + lus, taille - lus);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) break;
                lus += static_cast<std::size_t>(n);
                if (n == 0 || lus == taille) {
                    debuts[k] = DebutDeFichier{
                        lus, static_cast<std::uint64_t>(infos.st_size),
                        static_cast<std::uint64_t>(infos.st_mtim.tv_sec) * 1000000000u +
                            static_cast<std::uint64_t>(infos.st_mtim.tv_nsec),
                        static_cast<std::uint64_t>(infos.st_ino)};
                    break;
                }
            }
        }
        // Descriptors that follow one another are all ours: one call closes each such run.
        // Each call costs more than the work of a file here.
        std::sort(ouverts, ouverts + nombreOuverts);
        for (std::size_t debut = 0; debut < nombreOuverts;) {
            std::size_t fin = debut + 1;
            while (fin < nombreOuverts && ouverts[fin] == ouverts[fin - 1] + 1) ++fin;
            if (fin - debut == 1 ||
                ::close_range(static_cast<unsigned>(ouverts[debut]),
                              static_cast<unsigned>(ouverts[fin - 1]), 0) != 0) {
                for (std::size_t k = debut; k < fin; ++k) ::close(ouverts[k]);
            }
            debut = fin;
        }
    }
}

bool DossierOuvert::AjouterALEtat(std::size_t premier, std::size_t nombre,
                                  const std::optional<DebutDeFichier>* debuts,
                                  std::uint64_t tailleMinimale, EtatDossier& etat) const {
    if (descripteur_ < 0) return false;
    for (std::size_t k = 0; k < nombre; ++k) {
        std::optional<DebutDeFichier> vu = debuts[k];
        // A file that could not be read is still seen from outside, as RegarderDossier does.
        if (!vu) {
            struct stat infos {};
            const char* seul = noms_.data() + ordre_[premier + k].debut;
            if (::fstatat(descripteur_, seul, &infos, 0) != 0 || !S_ISREG(infos.st_mode)) continue;
            vu = DebutDeFichier{0, static_cast<std::uint64_t>(infos.st_size),
                                static_cast<std::uint64_t>(infos.st_mtim.tv_sec) * 1000000000u +
                                    static_cast<std::uint64_t>(infos.st_mtim.tv_nsec),
                                static_cast<std::uint64_t>(infos.st_ino)};
        }
        etat.empreinte +=
            EmpreinteDUnFichier(nom(premier + k), vu->longueur, vu->modification, vu->numero);
        ++etat.fichiers;
        if (vu->longueur < tailleMinimale) ++etat.courts;
    }
    return true;
}

}  // namespace krp
