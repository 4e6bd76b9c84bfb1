#include "mesures.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <thread>

#include "movetext/codes_mouvement.h"
#include "movetext/texte_mouvements.h"
#include "platform/code_page.h"
#include "platform/dossier_ouvert.h"
#include "records/catalogue.h"
#include "records/format_krp.h"

namespace krp::bench {
namespace {

// Takes the first line that starts with the key. stoull skips the blanks and stops at the unit,
// and the kilobytes become bytes: "VmRSS:  2048 kB" gives 2097152. A key that is not found gives
// 0.
std::size_t LireStatut(const std::string& cle) {
    std::ifstream statut("/proc/self/status");
    std::string ligne;
    while (std::getline(statut, ligne)) {
        if (ligne.rfind(cle, 0) == 0) return std::stoull(ligne.substr(cle.size())) * 1024;
    }
    return 0;
}

// What the alarm prints: set once, before the alarm is armed.
const char* programmeLimite = "benchmark";

// The signal can land in the middle of a printf or a malloc, so the handler keeps to write, strlen
// and _exit, which need no lock or heap. The sizes less one leave out each text's closing zero.
void DureeDepassee(int) {
    const char debut[] = "\n*** time limit reached: ";
    const char fin[] = " is still running; stopped\n";
    (void)::write(2, debut, sizeof debut - 1);
    (void)::write(2, programmeLimite, std::strlen(programmeLimite));
    (void)::write(2, fin, sizeof fin - 1);
    ::_exit(3);  // what it started dies with it (EnfantLie)
}

}  // namespace

// The values come by copy, so the sort leaves the caller's order alone. An even count gives the
// upper of the two middle values: 1, 2, 3, 4 gives 3. An empty list gives 0.
double Mediane(std::vector<double> valeurs) {
    if (valeurs.empty()) return 0;
    std::sort(valeurs.begin(), valeurs.end());
    return valeurs[valeurs.size() / 2];
}

std::size_t MemoireResidente() { return LireStatut("VmRSS:"); }
std::size_t PicDeMemoire() { return LireStatut("VmHWM:"); }

// The temporary stream is flushed and closed at the end of the statement, so the kernel has the
// request before the function returns.
void RemettreLePicAZero() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Only the pointer is kept, so the name must live as long as the process, as a string literal
// does.
void LimiterLaDuree(unsigned secondes, const char* programme) {
    programmeLimite = programme;
    std::signal(SIGALRM, DureeDepassee);
    ::alarm(secondes);
}

int EnfantLie() {
    const pid_t parent = ::getpid();
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died between fork and prctl, its death signal was missed and would never
        // come. The child's parent is then no longer the one noted before the fork, and the child
        // ends itself.
        if (::getppid() != parent) ::_exit(1);
    }
    return enfant;
}

void ExecuterALaPlace(const std::vector<std::string>& commande) {
    std::vector<char*> arguments;
    for (const auto& argument : commande) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    ::execvp(arguments[0], arguments.data());
    ::_exit(127);
}

std::unique_ptr<char[]> PasseTable(std::string_view texte) {
    static const auto table = [] {
        std::array<char, 256> t{};
        for (int c = 0; c < 256; ++c) t[c] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        return t;
    }();
    auto sortie = std::make_unique_for_overwrite<char[]>(texte.size());
    const char* const t = table.data();
    // The bytes are read as unsigned, since one above 127 would be a negative index where char is
    // signed.
    const auto* source = reinterpret_cast<const unsigned char*>(texte.data());
    const auto* const fin = source + texte.size();
    char* destination = sortie.get();
    while (source < fin) *destination++ = t[*source++];
    return sortie;
}

TexteNu CopieNue(std::span<const std::uint8_t> mouvements) {
    // Each byte's run and line end (word and CR LF, as 16 bytes), from the five words and the
    // code page, made once.
    struct Table {
        std::array<std::uint8_t, 256> suite;
        std::array<std::array<char, 16>, 256> fin;
        std::array<std::uint8_t, 256> longueur;
    };
    static const Table table = [] {
        Table t{};
        const auto poser = [&t](int octet, std::string fin) {
            fin += "\r\n";
            t.fin[octet] = {};
            std::memcpy(t.fin[octet].data(), fin.data(), fin.size());
            t.longueur[octet] = static_cast<std::uint8_t>(fin.size());
        };
        for (int octet = 0; octet < 256; ++octet) {
            const char c = static_cast<char>(octet);
            t.suite[octet] = static_cast<std::uint8_t>(octet);
            poser(octet, octet == 0 ? std::string("\u2400") : Cp1252VersUtf8({&c, 1}));
        }
        for (const auto& mot : kMotsDeMouvement) poser(mot.code, std::string(mot.copie));
        t.suite[84] = kTir;
        poser(84, std::string(kMotsDeMouvement[0].copie));
        return t;
    }();
    TexteNu texte{std::make_unique_for_overwrite<char[]>(mouvements.size() * 11 + 16), 0};
    char* sortie = texte.octets.get();
    const std::size_t n = mouvements.size();
    for (std::size_t i = 0; i < n;) {
        const std::uint8_t octet = mouvements[i], suite = table.suite[octet];
        std::size_t j = i + 1;
        while (j < n && table.suite[mouvements[j]] == suite) ++j;
        if (j - i < 10) {
            *sortie++ = static_cast<char>('0' + (j - i));
        } else {
            sortie = std::to_chars(sortie, sortie + 20, j - i).ptr;
        }
        *sortie++ = ' ';
        std::memcpy(sortie, table.fin[octet].data(), 16);
        sortie += table.longueur[octet];
        i = j;
    }
    texte.taille = static_cast<std::size_t>(sortie - texte.octets.get());
    return texte;
}

std::size_t BoucleNue(const std::string& dossier) {
    std::vector<std::string> noms;
    DIR* repertoire = ::opendir(dossier.c_str());
    while (const dirent* entree = ::readdir(repertoire)) {
        if (entree->d_name[0] != '.') noms.emplace_back(entree->d_name);
    }
    std::sort(noms.begin(), noms.end());  // the catalogue lists them in one order too
    // The same job at its cheapest: each name opened in the folder held, never waiting on a
    // pipe, and read only once seen to be an ordinary file, as an outside folder demands.
    const int descripteur = ::dirfd(repertoire);
    const auto lire = [&](std::size_t debut, std::size_t fin) {
        const auto tampon =
            std::make_unique_for_overwrite<char[]>(kTailleEntete + kMouvementsMaximum);
        std::size_t total = 0;
        for (std::size_t k = debut; k < fin; ++k) {
            const int fichier = ::openat(descripteur, noms[k].c_str(),
                                         O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            struct stat infos {};
            if (::syscall(SYS_fstat, fichier, &infos) == 0 && S_ISREG(infos.st_mode)) {
                total += static_cast<std::size_t>(
                    ::read(fichier, tampon.get(), kTailleEntete + kMouvementsMaximum));
            }
            ::close(fichier);
        }
        return total;
    };
    // The same blocks and threads as the catalogue's reading.
    std::size_t total = 0;
    for (std::size_t bloc = 0; bloc < noms.size(); bloc += kEntetesParBloc) {
        const std::size_t nombre = std::min(kEntetesParBloc, noms.size() - bloc);
        const std::size_t fils = DossierOuvert::FilsDeLecture(nombre);
        const std::size_t part = (nombre + fils - 1) / fils;
        std::vector<std::size_t> totaux(fils);
        std::vector<std::thread> aides;
        for (std::size_t f = 1; f < fils; ++f) {
            aides.emplace_back([&, f] {
                // As the catalogue's threads: each its own table, of the folder alone.
                if (::close_range(static_cast<unsigned>(descripteur) + 1, ~0u,
                                  CLOSE_RANGE_UNSHARE) == 0 &&
                    descripteur > 3) {
                    (void)::close_range(3, static_cast<unsigned>(descripteur) - 1, 0);
                }
                totaux[f] = lire(bloc + std::min(nombre, f * part),
                                 bloc + std::min(nombre, (f + 1) * part));
            });
        }
        totaux[0] = lire(bloc, bloc + std::min(nombre, part));
        for (auto& aide : aides) aide.join();
        for (const std::size_t t : totaux) total += t;
    }
    ::closedir(repertoire);
    return total;
}

std::vector<std::uint8_t> MouvementsRealistes(std::size_t nombre) {
    std::mt19937 generateur(20261222);
    const std::uint8_t directions[] = {kGauche, kHaut, kDroite, kBas};
    std::vector<std::uint8_t> mouvements;
    mouvements.reserve(nombre);
    std::uint8_t precedent = 0;
    while (mouvements.size() < nombre) {
        std::uint8_t code;
        // A code equal to the last one is drawn again, or two runs would join into one longer than
        // 6. The raw draws are used because the standard fixes mt19937's output, but not that of
        // its distributions.
        do {
            code = generateur() % 10 == 0 ? kTir : directions[generateur() % 4];
        } while (code == precedent);
        precedent = code;
        // The last run is cut to the room left, so the result has exactly nombre moves: with 8 of
        // 10 placed, it is 2 at most.
        const std::size_t suite =
            std::min<std::size_t>(1 + generateur() % 6, nombre - mouvements.size());
        mouvements.insert(mouvements.end(), suite, code);
    }
    return mouvements;
}

std::vector<std::uint8_t> HautBasAlternes(std::size_t nombre) {
    std::vector<std::uint8_t> mouvements(nombre);
    // No two neighbours are equal, so each run is one move long.
    for (std::size_t i = 0; i < nombre; ++i) mouvements[i] = i % 2 ? kBas : kHaut;
    return mouvements;
}

std::size_t PartieLue(std::string_view texte) {
    // The moves only grow with the text: the shortest start that gives too many is read.
    const auto depasse = [&](std::size_t n) {
        return TexteVersMouvements(texte.substr(0, n)).size() >
               static_cast<std::size_t>(kMouvementsMaximum);
    };
    if (!depasse(texte.size())) return texte.size();
    std::size_t bas = 0, haut = texte.size();
    // bas is a length that does not give too many moves, haut one that does. They close in until
    // they touch: if 5 characters of 8 are the first too many, haut goes 8, 6, 5 while bas goes 0,
    // 4.
    while (haut - bas > 1) {
        const std::size_t milieu = bas + (haut - bas) / 2;
        (depasse(milieu) ? haut : bas) = milieu;
    }
    return haut;
}

DossierDeRecords::DossierDeRecords(std::size_t nombre, std::size_t mouvements,
                                   const std::string& auteur, const std::string& niveau,
                                   const std::string& parent) {
    std::string modele =
        ((parent.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(parent)) /
         "krp-bench-XXXXXX")
            .string();
    // mkdtemp writes the folder's real name over the X's, in modele itself. The slash added next
    // lets callers append a file name directly.
    if (::mkdtemp(modele.data()) == nullptr) throw std::runtime_error("mkdtemp");
    chemin_ = modele + "/";
    EnregistrementKRP enregistrement{niveau, auteur, 7, std::vector<std::uint8_t>(mouvements, 38)};
    const auto octets = EncoderKRP(enregistrement);
    char nom[32];
    for (std::size_t i = 0; i < nombre; ++i) {
        // The zeros make the order of the names that of the numbers, up to 999999.
        std::snprintf(nom, sizeof nom, "record-%06zu.krp", i);
        std::ofstream(chemin_ + nom, std::ios::binary)
            .write(reinterpret_cast<const char*>(octets.data()),
                   static_cast<std::streamsize>(octets.size()));
    }
    // Counted in bytes, not characters: the default texts give 6 + 14 + 17 = 37.
    octetsDesTextes_ = auteur.size() + niveau.size() + std::strlen("record-000000.krp");
}

DossierDeRecords::~DossierDeRecords() {
    // With an error code, remove_all reports a failed removal without throwing, which in a
    // destructor would end the program.
    std::error_code ignoree;
    std::filesystem::remove_all(chemin_, ignoree);
}

}  // namespace krp::bench
