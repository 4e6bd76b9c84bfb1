// The window's costs, measured on the real frmExporerKRP offscreen and on the real program.
// Usage: bench_fenetre PROGRAMME [--petit] [--lignes=FILE]
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "actions/mouvements.h"
#include "banc_fenetre.h"
#include "mesures.h"
#include "movetext/texte_mouvements.h"
#include "records/catalogue.h"
#include "settings/config.h"
#include "ui/dialogues_qt.h"
#include "ui/frm_exporer_krp.h"

namespace krp::bench {
namespace {

using Horloge = std::chrono::steady_clock;

[[noreturn]] void Echouer(const std::string& message) {
    std::fprintf(stderr, "bench_fenetre: %s\n", message.c_str());
    std::exit(1);
}

double Depuis(Horloge::time_point debut) {
    return std::chrono::duration<double, std::micro>(Horloge::now() - debut).count();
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
    DialoguesSansBoite dialogues;
    frmExporerKRP fenetre;
};

// A figure is taken on a list that holds every row of its folder, or not at all.
void VerifierPleine(Fenetre& une, std::size_t nombre) {
    const int lignes =
        une.fenetre.findChild<QTreeView*>(QStringLiteral("lstvNoms"))->model()->rowCount();
    if (lignes != static_cast<int>(nombre))
        Echouer("the list holds " + std::to_string(lignes) + " rows, not " +
                std::to_string(nombre));
}

// Runs `mesure` in a child and hands back what it returns (plain bytes); the child's memory
// is its own.
template <typename Mesure>
auto DansUnEnfant(const char* quoi, Mesure mesure) {
    using Valeur = decltype(mesure());
    int tube[2];
    if (::pipe(tube) != 0) Echouer("pipe");
    const pid_t enfant = EnfantLie();
    if (enfant == 0) {
        ::close(tube[0]);
        const Valeur valeur = mesure();
        (void)::write(tube[1], &valeur, sizeof valeur);
        ::_exit(0);
    }
    ::close(tube[1]);
    Valeur valeur{};
    const bool lu = ::read(tube[0], &valeur, sizeof valeur) == sizeof valeur;
    ::close(tube[0]);
    int statut = 0;
    ::waitpid(enfant, &statut, 0);
    if (!lu) Echouer(std::string("the child measuring ") + quoi + " died without a figure");
    return valeur;
}

// Peak resident memory of a child that shows the window on the folder, in bytes.
double PicAvecDossier(const std::string& dossier, std::size_t nombre, int argc, char** argv) {
    return DansUnEnfant("the list's memory", [&] {
        QApplication application(argc, argv);
        Fenetre fenetre(dossier);
        fenetre.fenetre.findChild<QPushButton*>(QStringLiteral("cmdRefresh"))->click();
        QApplication::processEvents();
        VerifierPleine(fenetre, nombre);
        return static_cast<double>(PicDeMemoire());
    });
}

// The whole paste, from the clipboard's text to the moves, as the paste action does it.
std::vector<std::uint8_t> CollerDepuisLePressePapier() {
    DialoguesQt dialogues;
    return MouvementsDuPressePapier(dialogues);
}

struct Collage {
    Paire duree;     // the whole paste, and the plain reading of the same text in turn
    double memoire;  // peak over the text, the text counted once
};

// Time and peak memory of the whole paste of the text, in children with their own clipboard.
Collage MesurerCollage(const std::string& texte, int repetitions, int argc, char** argv) {
    const double memoire = DansUnEnfant("the paste's memory", [&] {
        QApplication application(argc, argv);
        QGuiApplication::clipboard()->setText(QString::fromStdString(texte));
        const std::size_t avant = MemoireResidente();
        RemettreLePicAZero();
        (void)CollerDepuisLePressePapier();
        return static_cast<double>(PicDeMemoire() - avant + texte.size()) /
               static_cast<double>(texte.size());
    });
    const Paire duree = DansUnEnfant("the paste", [&] {
        QApplication application(argc, argv);
        QGuiApplication::clipboard()->setText(QString::fromStdString(texte));
        return EnAlternance(
            repetitions, [] { (void)CollerDepuisLePressePapier(); },
            [&] { (void)TexteVersMouvements(texte); });
    });
    return Collage{duree, memoire};
}

// A program started for one measure, killed once measured; its death before that fails the
// benchmark at once rather than leaving it waiting.
class Lancement {
  public:
    Lancement(const std::string& programme, const std::vector<std::string>& environnement)
        : programme_(programme), debut_(Horloge::now()) {
        pid_ = EnfantLie();
        if (pid_ == 0) {
            for (const auto& variable : environnement)
                ::putenv(const_cast<char*>(variable.c_str()));
            // A copy just written may still be open for writing in a child forked meanwhile.
            for (int essai = 0; essai < 100; ++essai) {
                ::execl(programme.c_str(), programme.c_str(), nullptr);
                if (errno != ETXTBSY) break;
                ::usleep(10000);
            }
            ::_exit(127);
        }
    }
    ~Lancement() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_t pid() const { return pid_; }
    Horloge::time_point debut() const { return debut_; }

    // Fails loudly when the program has ended, or when it takes longer than any start could.
    void VerifierEnVie() const {
        int statut = 0;
        if (::waitpid(pid_, &statut, WNOHANG) == pid_) {
            Echouer(programme_ + " ended before its window was up (" +
                    (WIFEXITED(statut) ? "exit status " + std::to_string(WEXITSTATUS(statut))
                                       : "signal " + std::to_string(WTERMSIG(statut))) +
                    ")");
        }
        if (Depuis(debut_) > 20e6) Echouer(programme_ + " did not show its window in 20 s");
    }

  private:
    std::string programme_;
    Horloge::time_point debut_;
    pid_t pid_;
};

// Whether the process's main thread waits in the event loop: its window is then shown and
// painted. Before that it never waits for events.
bool AttendDesEvenements(pid_t pid) {
    std::ifstream appel("/proc/" + std::to_string(pid) + "/syscall");
    std::string numero;
    appel >> numero;
    return numero == "7" || numero == "271";  // poll, ppoll
}

// Offscreen: from the program's start until its window is shown and it waits for the user.
double DemarrageHorsEcran(const std::string& programme) {
    Lancement lancement(programme, {"QT_QPA_PLATFORM=offscreen"});
    while (!AttendDesEvenements(lancement.pid())) {
        lancement.VerifierEnVie();
        ::usleep(50);
    }
    return Depuis(lancement.debut());
}

// A virtual X display of our own, and a watch on everything drawn on it.
class EcranVirtuel {
  public:
    EcranVirtuel() {
        int tube[2];
        if (::pipe(tube) != 0) Echouer("pipe");
        serveur_ = EnfantLie();
        if (serveur_ == 0) {
            ::close(tube[0]);
            const std::string descripteur = std::to_string(tube[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", descripteur.c_str(), "-screen", "0",
                     "1024x768x24", "-nolisten", "tcp", nullptr);
            ::_exit(127);
        }
        ::close(tube[1]);
        std::string numero;
        char c;
        while (::read(tube[0], &c, 1) == 1 && c != '\n') numero += c;
        ::close(tube[0]);
        if (numero.empty()) Echouer("Xvfb did not start (is the xvfb package installed?)");
        affichage_ = ":" + numero;

        connexion_ = xcb_connect(affichage_.c_str(), nullptr);
        if (xcb_connection_has_error(connexion_)) Echouer("cannot connect to Xvfb " + affichage_);
        const xcb_query_extension_reply_t* extension =
            xcb_get_extension_data(connexion_, &xcb_damage_id);
        if (extension == nullptr || !extension->present) Echouer("Xvfb has no DAMAGE extension");
        premierEvenement_ = extension->first_event;
        free(xcb_damage_query_version_reply(connexion_, xcb_damage_query_version(connexion_, 1, 1),
                                            nullptr));
        const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(connexion_)).data->root;
        const xcb_damage_damage_t degats = xcb_generate_id(connexion_);
        xcb_damage_create(connexion_, degats, racine, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(connexion_);
    }
    ~EcranVirtuel() {
        xcb_disconnect(connexion_);
        ::kill(serveur_, SIGKILL);
        ::waitpid(serveur_, nullptr, 0);
    }

    const std::string& affichage() const { return affichage_; }

    // From the program's start until what it drew covers its window once: its first paint.
    double PremierDessin(const std::string& programme, std::size_t surfaceDeLaFenetre) {
        Vider();
        Lancement lancement(programme, {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + affichage_});
        std::size_t dessine = 0;
        while (dessine < surfaceDeLaFenetre) {
            pollfd attente{xcb_get_file_descriptor(connexion_), POLLIN, 0};
            (void)::poll(&attente, 1, 20);
            while (xcb_generic_event_t* evenement = xcb_poll_for_event(connexion_)) {
                if ((evenement->response_type & 0x7F) == premierEvenement_ + XCB_DAMAGE_NOTIFY) {
                    const auto* degat = reinterpret_cast<xcb_damage_notify_event_t*>(evenement);
                    dessine += std::size_t{degat->area.width} * degat->area.height;
                }
                free(evenement);
            }
            if (xcb_connection_has_error(connexion_)) Echouer("lost the connection to Xvfb");
            if (dessine < surfaceDeLaFenetre) lancement.VerifierEnVie();
        }
        return Depuis(lancement.debut());
    }

  private:
    // Forgets what was drawn before, the last program's closing included.
    void Vider() {
        ::usleep(20000);
        Synchroniser();
        while (xcb_generic_event_t* evenement = xcb_poll_for_event(connexion_)) free(evenement);
    }
    // A round trip: every event of what came before has then arrived.
    void Synchroniser() {
        free(xcb_get_input_focus_reply(connexion_, xcb_get_input_focus(connexion_), nullptr));
    }

    pid_t serveur_ = -1;
    std::string affichage_;
    xcb_connection_t* connexion_ = nullptr;
    std::uint8_t premierEvenement_ = 0;
};

// The program beside its own settings file, which points at the folder.
std::string ProgrammeSurDossier(const std::string& programme, const std::string& dossier) {
    const std::string copie = dossier + "explorateur-krp";
    std::filesystem::copy_file(programme, copie);
    (void)SauverConfig(Configuration{copie + ".ini", dossier});
    return copie;
}

}  // namespace
}  // namespace krp::bench

int main(int argc, char** argv) {
    using namespace krp;
    using namespace krp::bench;
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_fenetre PROGRAMME [--petit] [--lignes=FILE]\n");
        return 2;
    }
    const std::string programme = argv[1];
    bool petit = false;
    std::FILE* sortie = stdout;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--petit") == 0) petit = true;
        if (std::strncmp(argv[i], "--lignes=", 9) == 0) sortie = std::fopen(argv[i] + 9, "a");
    }
    LimiterLaDuree(petit ? 120 : 1200, "bench_fenetre");
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int repetitions = petit ? 1 : 15;
    const std::size_t records = petit ? 20 : 10000;

    // Memory first, in children, before this process grows.
    const std::size_t nombreMemoire = petit ? 100 : 100000;
    std::vector<Figure> memoires;
    {
        const DossierDeRecords vide(0, 0);
        const double sansLignes = PicAvecDossier(vide.chemin(), 0, argc, argv);
        const std::string long31(31, 'x');
        for (const auto& [nom, texte] :
             {std::pair{"courts", std::string()}, std::pair{"de 31 caracteres", long31}}) {
            const DossierDeRecords plein = texte.empty()
                                               ? DossierDeRecords(nombreMemoire, 10)
                                               : DossierDeRecords(nombreMemoire, 10, texte, texte);
            // Texts included: names kept once for all the rows that share them would make
            // the rows' own weight, taken as the whole less every row's texts, negative.
            const double avecLignes = PicAvecDossier(plein.chemin(), nombreMemoire, argc, argv);
            const auto textes = static_cast<double>(plein.octetsDesTextes());
            memoires.push_back(
                Figure{std::string("memoire par ligne, champs ") + nom + " / ses textes",
                       (avecLignes - sansLignes) / static_cast<double>(nombreMemoire), textes,
                       160 + textes, "octets"});
        }
    }

    // The whole paste of 10 MiB that is read to its end.
    std::string texteColle;
    while (texteColle.size() < (petit ? 1u << 14 : 10u << 20)) texteColle += "0 Haut \r\n";
    const Collage collage = MesurerCollage(texteColle, repetitions, argc, argv);

    QApplication application(argc, argv);
    const DossierDeRecords dossier(records, 500);
    // A fill is short and the machine shared: more of them make a steadier median.
    const int remplissagesMesures = petit ? 1 : 41;
    Paire remplissage{}, remplissageTrie{};
    {
        Fenetre fenetre(dossier.chemin()), triee(dossier.chemin());
        // Sorted by a text column, the dearest sort, which every refresh then applies.
        triee.fenetre.findChild<QTreeView*>(QStringLiteral("lstvNoms"))
            ->sortByColumn(kColonneAuteur, Qt::AscendingOrder);
        const auto remplir = [](Fenetre& une) {
            return [&une] {
                une.fenetre.findChild<QPushButton*>(QStringLiteral("cmdRefresh"))->click();
                QApplication::processEvents();
            };
        };
        // The least a fill does: the same rows read, and the same list painted once.
        auto* const liste = fenetre.fenetre.findChild<QTreeView*>(QStringLiteral("lstvNoms"));
        remplissage = EnAlternance(remplissagesMesures, remplir(fenetre), [&] {
            (void)ListerKRP(dossier.chemin());
            liste->repaint();
        });
        remplissageTrie = EnAlternance(remplissagesMesures, remplir(triee), remplir(fenetre));
        for (Fenetre* une : {&fenetre, &triee}) VerifierPleine(*une, records);
        fenetre.fenetre.hide();
        triee.fenetre.hide();
    }

    // A click on the header "Fichier" over distinct names, at two sizes: a sort grows as
    // n log n. Each list is filled, and counted, before it is timed.
    const std::size_t petitTri = petit ? 100 : 10000, grandTri = petit ? 1000 : 100000;
    Paire clics{};
    {
        const DossierDeRecords petitDossier(petitTri, 10), grandDossier(grandTri, 10);
        Fenetre petite(petitDossier.chemin()), grande(grandDossier.chemin());
        for (auto [une, nombre] : {std::pair{&petite, petitTri}, std::pair{&grande, grandTri}}) {
            une->fenetre.findChild<QPushButton*>(QStringLiteral("cmdRefresh"))->click();
            QApplication::processEvents();
            VerifierPleine(*une, nombre);
        }
        const auto cliquer = [](Fenetre& une) {
            return [liste = une.fenetre.findChild<QTreeView*>(QStringLiteral("lstvNoms"))] {
                liste->sortByColumn(-1, Qt::AscendingOrder);  // the folder's order again
                liste->sortByColumn(kColonneFichier, Qt::AscendingOrder);
                QApplication::processEvents();
            };
        };
        clics = EnAlternance(repetitions, cliquer(grande), cliquer(petite));
        petite.fenetre.hide();
        grande.fenetre.hide();
    }
    const double rapportTri = static_cast<double>(grandTri) / static_cast<double>(petitTri);
    const double nLogN = rapportTri * std::log2(static_cast<double>(grandTri)) /
                         std::log2(static_cast<double>(petitTri));

    // The real program on the records, and the same program on an empty folder: the floor
    // shows the same window, widgets, texts and font, with an empty list.
    std::vector<double> demarrages, planchers, dessins, dessinsPlancher;
    {
        const DossierDeRecords mille(petit ? 10 : 1000, 500), vide(0, 0);
        const std::string avecRecords = ProgrammeSurDossier(programme, mille.chemin());
        const std::string plancher = ProgrammeSurDossier(programme, vide.chemin());
        (void)DemarrageHorsEcran(avecRecords);
        (void)DemarrageHorsEcran(plancher);
        for (int i = 0; i < repetitions; ++i) {
            demarrages.push_back(DemarrageHorsEcran(avecRecords));
            planchers.push_back(DemarrageHorsEcran(plancher));
        }
        EcranVirtuel ecran;
        const std::size_t surface = 454 * 279;
        (void)ecran.PremierDessin(avecRecords, surface);
        (void)ecran.PremierDessin(plancher, surface);
        for (int i = 0; i < repetitions; ++i) {
            dessins.push_back(ecran.PremierDessin(avecRecords, surface));
            dessinsPlancher.push_back(ecran.PremierDessin(plancher, surface));
        }
    }

    Noter(sortie,
          Figure{"remplissage de la liste", remplissage.valeur, remplissage.reference, 1.1, "us"});
    Noter(sortie, Figure{"remplissage trie", remplissageTrie.valeur, remplissageTrie.reference,
                         1.15, "us"});
    Noter(sortie, Figure{"clic sur Fichier, " + std::to_string(grandTri) + " / " +
                             std::to_string(petitTri) + " noms",
                         clics.valeur, clics.reference, 1.5 * nLogN, "us"});
    Noter(sortie, Figure{"demarrage, Xvfb, 1000 records", Mediane(dessins),
                         Mediane(dessinsPlancher), 1.2, "us"});
    // The budget is for the first paint on a display; offscreen there is no paint to wait
    // for, only the first wait for events, and the figure swings more: its bound is looser.
    Noter(sortie, Figure{"demarrage, offscreen, 1000 records", Mediane(demarrages),
                         Mediane(planchers), 1.5, "us"});
    for (const auto& figure : memoires) {
        NoterPlafond(sortie, figure.nom, figure.valeur, figure.reference, figure.budget,
                     figure.unite);
    }
    Noter(sortie,
          Figure{"collage entier, 10 Mio", collage.duree.valeur, collage.duree.reference, 2, "us"});
    Noter(sortie, Figure{"memoire du collage entier", collage.memoire, 0, 2, "x texte"});
    if (sortie != stdout) std::fclose(sortie);
    return 0;
}
