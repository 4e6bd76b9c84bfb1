// The window's costs, measured on the real frmExporerKRP offscreen and on the real program.
// Usage: bench_fenetre PROGRAMME PROGRAMME_VIDE [--petit] [--lignes=FILE]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "mesures.h"
#include "records/catalogue.h"
#include "settings/config.h"
#include "ui/frm_exporer_krp.h"

namespace krp::bench {
namespace {

// Answers nothing: the benchmarks open no box.
class SansDialogues : public ServiceDialogues {
  public:
    void Informer(const std::string&) override {}
    bool Confirmer(const std::string&, const std::optional<std::string>&) override { return false; }
    std::string Saisir(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    std::string LirePressePapier() override { return {}; }
    void EcrirePressePapier(const std::string&) override {}
    void Sablier(bool) override {}
    bool ConfirmerCollage(const ApercuCollage&) override { return false; }
    bool MontrerDetails(const DetailsEnregistrement&) override { return false; }
    void MontrerBilan(const BilanDossier&) override {}
};

template <typename Fonction>
double Duree(Fonction&& fonction) {
    const auto debut = std::chrono::steady_clock::now();
    fonction();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - debut)
        .count();
}

double Mediane(std::vector<double> valeurs) {
    std::sort(valeurs.begin(), valeurs.end());
    return valeurs[valeurs.size() / 2];
}

struct Fenetre {
    explicit Fenetre(const std::string& dossier)
        : fenetre(SourcesConfig{dossier + "outil", std::nullopt,
                                [](const std::string&) { return true; }},
                  dialogues) {
        fenetre.Form_Load();
        fenetre.findChild<QLineEdit*>(QStringLiteral("txtPath"))
            ->setText(QString::fromStdString(dossier));
        fenetre.show();
    }
    SansDialogues dialogues;
    frmExporerKRP fenetre;
};

// Whether the process's main thread waits in the event loop: its window is then shown and
// painted. Before that it never waits for events.
bool AttendDesEvenements(pid_t pid) {
    std::ifstream appel("/proc/" + std::to_string(pid) + "/syscall");
    std::string numero;
    appel >> numero;
    return numero == "7" || numero == "271";  // poll, ppoll
}

// From the program's start until its window is shown and it waits for the user.
double Demarrage(const std::string& programme) {
    const auto debut = std::chrono::steady_clock::now();
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        ::execl(programme.c_str(), programme.c_str(), nullptr);
        ::_exit(127);
    }
    while (!AttendDesEvenements(enfant)) ::usleep(50);
    const double duree =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - debut).count();
    ::kill(enfant, SIGKILL);
    ::waitpid(enfant, nullptr, 0);
    return duree;
}

// Peak resident memory of a child that shows the window on the folder, in bytes.
double PicAvecDossier(const std::string& dossier, int argc, char** argv) {
    int tube[2];
    if (::pipe(tube) != 0) return -1;
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        QApplication application(argc, argv);
        Fenetre fenetre(dossier);
        fenetre.fenetre.findChild<QPushButton*>(QStringLiteral("cmdRefresh"))->click();
        QApplication::processEvents();
        const double pic = static_cast<double>(PicDeMemoire());
        (void)::write(tube[1], &pic, sizeof pic);
        ::_exit(0);
    }
    ::close(tube[1]);
    double pic = -1;
    (void)::read(tube[0], &pic, sizeof pic);
    ::close(tube[0]);
    ::waitpid(enfant, nullptr, 0);
    return pic;
}

}  // namespace
}  // namespace krp::bench

int main(int argc, char** argv) {
    using namespace krp;
    using namespace krp::bench;
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: bench_fenetre PROGRAMME PROGRAMME_VIDE [--petit] [--lignes=FILE]\n");
        return 2;
    }
    const std::string programme = argv[1], programmeVide = argv[2];
    bool petit = false;
    std::FILE* sortie = stdout;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--petit") == 0) petit = true;
        if (std::strncmp(argv[i], "--lignes=", 9) == 0) sortie = std::fopen(argv[i] + 9, "a");
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int repetitions = petit ? 1 : 15;
    const std::size_t records = petit ? 20 : 10000;

    // Memory first, in children, before this process grows.
    const std::size_t nombreMemoire = petit ? 100 : 100000;
    double memoireParLigne = 0;
    {
        const DossierDeRecords vide(0, 0), plein(nombreMemoire, 10);
        const double sansLignes = PicAvecDossier(vide.chemin(), argc, argv);
        const double avecLignes = PicAvecDossier(plein.chemin(), argc, argv);
        const double longueurDesNoms = std::strlen("record-000000.krp");
        memoireParLigne =
            (avecLignes - sansLignes) / static_cast<double>(nombreMemoire) - longueurDesNoms;
    }

    QApplication application(argc, argv);
    const DossierDeRecords dossier(records, 500);
    std::vector<double> remplissages, catalogues, remplissagesTries;
    {
        Fenetre fenetre(dossier.chemin());
        auto* rafraichir = fenetre.fenetre.findChild<QPushButton*>(QStringLiteral("cmdRefresh"));
        for (int i = 0; i < repetitions; ++i) {
            remplissages.push_back(Duree([&] {
                rafraichir->click();
                QApplication::processEvents();
            }));
            catalogues.push_back(Duree([&] { (void)ListerKRP(dossier.chemin()); }));
        }
        // Sorted by a text column, the dearest sort, which every refresh then applies.
        fenetre.fenetre.findChild<QTreeView*>(QStringLiteral("lstvNoms"))
            ->sortByColumn(0, Qt::AscendingOrder);
        for (int i = 0; i < repetitions; ++i) {
            remplissagesTries.push_back(Duree([&] {
                rafraichir->click();
                QApplication::processEvents();
            }));
        }
        fenetre.fenetre.hide();
    }

    // The real program and the empty one, each beside its own settings file.
    std::vector<double> demarrages, demarragesVides;
    {
        const DossierDeRecords mille(petit ? 10 : 1000, 500);
        const std::string copie = mille.chemin() + "explorateur-krp";
        std::filesystem::copy_file(programme, copie);
        (void)SauverConfig(Configuration{copie + ".ini", mille.chemin()});
        (void)Demarrage(copie);
        (void)Demarrage(programmeVide);
        for (int i = 0; i < repetitions; ++i) {
            demarrages.push_back(Demarrage(copie));
            demarragesVides.push_back(Demarrage(programmeVide));
        }
    }

    Noter(sortie,
          Figure{"remplissage de la liste", Mediane(remplissages), Mediane(catalogues), 1.5, "us"});
    Noter(sortie, Figure{"remplissage trie", Mediane(remplissagesTries), Mediane(remplissages),
                         1.15, "us"});
    Noter(sortie, Figure{"demarrage", Mediane(demarrages), Mediane(demarragesVides), 1.3, "us"});
    Noter(sortie, Figure{"memoire par ligne", memoireParLigne, 0, 300, "octets"});
    if (sortie != stdout) std::fclose(sortie);
    return 0;
}
