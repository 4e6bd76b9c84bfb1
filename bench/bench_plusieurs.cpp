// What several records at once cost, on the real window offscreen: the filter as each
// character is typed, the export of the list, and the refresh after another program writes
// one record. Usage: bench_plusieurs [--petit] [--lignes=FILE]
#include <fcntl.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "actions/export_liste.h"
#include "banc_fenetre.h"
#include "mesures.h"
#include "records/format_krp.h"
#include "settings/config.h"
#include "ui/frm_exporer_krp.h"
#include "ui/modele_liste_krp.h"

namespace krp::bench {
namespace {

using Horloge = std::chrono::steady_clock;

[[noreturn]] void Echouer(const std::string& message) {
    bench::Echouer("bench_plusieurs", message);
}

}  // namespace
}  // namespace krp::bench

int main(int argc, char** argv) {
    using namespace krp;
    using namespace krp::bench;
    bool petit = false;
    std::FILE* sortie = stdout;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--petit") == 0) petit = true;
        if (std::strncmp(argv[i], "--lignes=", 9) == 0) sortie = std::fopen(argv[i] + 9, "a");
    }
    LimiterLaDuree(petit ? 120 : 1800, "bench_plusieurs");
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::size_t nombre = petit ? 200 : 100000;
    const int repetitions = petit ? 1 : 9;

    QApplication application(argc, argv);
    const DossierDeRecords dossier(nombre, 10, "Zoé Hélène", "Niveau de test");
    DialoguesSansBoite dialogues;
    frmExporerKRP fenetre(SourcesConfig{dossier.chemin() + "outil", std::nullopt,
                                        [](const std::string&) { return true; }},
                          dialogues);
    fenetre.Form_Load();
    Controle<QLineEdit>(fenetre, "txtPath")->setText(QString::fromStdString(dossier.chemin()));
    fenetre.show();
    auto* rafraichir = Controle<QPushButton>(fenetre, "cmdRefresh");
    auto* liste = Controle<QTreeView>(fenetre, "lstvNoms");
    const auto& lignes = *static_cast<ModeleListeKRP*>(liste->model());

    std::vector<double> remplissages;
    for (int i = 0; i < repetitions; ++i) {
        remplissages.push_back(Duree([&] {
            rafraichir->click();
            QApplication::processEvents();
        }));
    }
    if (lignes.rowCount() != static_cast<int>(nombre)) Echouer("the list is not full");

    // Ctrl+F makes the index of the rows; then each character typed only searches, and the
    // list is painted each time.
    auto* ouvrir = Controle<QAction>(fenetre, "mnuFiltrer");
    auto* fermer = Controle<QAction>(fenetre, "actEffacerFiltreListe");
    auto* filtre = Controle<QLineEdit>(fenetre, "txtFiltre");
    const QString tape = QStringLiteral("record-0999");
    std::vector<double> ouvertures, premiers, suivants;
    for (int i = 0; i < repetitions; ++i) {
        fermer->trigger();
        QApplication::processEvents();
        ouvertures.push_back(Duree([&] {
            ouvrir->trigger();
            QApplication::processEvents();
        }));
        for (qsizetype k = 0; k < tape.size(); ++k) {
            const double duree = Duree([&] {
                filtre->insert(tape.mid(k, 1));
                QApplication::processEvents();
            });
            (k == 0 ? premiers : suivants).push_back(duree);
        }
    }
    if (lignes.rowCount() != (petit ? 0 : 100)) Echouer("the filter kept the wrong rows");
    fermer->trigger();
    filtre->clear();
    QApplication::processEvents();

    // The export of every row, against the same bytes written by a bare loop; elsewhere, so
    // that the followed folder does not change.
    const DossierDeRecords ailleurs(0, 0);
    dialogues.fichier = ailleurs.chemin() + "liste.csv";
    const LignesAExporter aExporter{
        static_cast<std::size_t>(lignes.rowCount()),
        [&lignes](std::size_t rang) { return lignes.ligne(static_cast<int>(rang)); }};
    const std::string octets = TexteCSV(dossier.chemin(), aExporter);
    std::vector<double> exports, nus;
    // A flush to the disk varies from one to the next: more of them make a steadier median.
    // Each starts with nothing left to flush, from the benchmarks before or the other.
    for (int i = 0; i < (petit ? 1 : 41); ++i) {
        ::sync();
        exports.push_back(
            Duree([&] { (void)ExporterLaListe(dossier.chemin(), aExporter, dialogues); }));
        ::sync();
        nus.push_back(Duree([&] { EcrireNu(ailleurs.chemin() + "nue.csv", octets); }));
    }

    // Another program's new record, from its write until the list shows it; the refresh
    // that the folder's change asks for waits for a second after the last one, so each
    // write comes more than a second after.
    std::vector<double> suivis, remplissagesVoisins;
    const auto record = EncoderKRP(EnregistrementKRP{"N", "Autre", 1, {38, 38, 38}});
    const auto patienter = [] {
        const auto fin = Horloge::now() + std::chrono::milliseconds(1200);
        while (Horloge::now() < fin) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    for (int i = 0; i < repetitions; ++i) {
        // A fill of its own beside each, as the shared machine's speed drifts.
        patienter();
        remplissagesVoisins.push_back(Duree([&] {
            rafraichir->click();
            QApplication::processEvents();
        }));
        patienter();
        const int avant = lignes.rowCount();
        const auto debut = Horloge::now();
        EcrireNu(dossier.chemin() + "nouveau-" + std::to_string(i) + ".krp",
                 std::string(record.begin(), record.end()));
        while (lignes.rowCount() == avant) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            if (Horloge::now() - debut > std::chrono::seconds(30))
                Echouer("the new record never showed");
        }
        suivis.push_back(std::chrono::duration<double, std::micro>(Horloge::now() - debut).count());
    }
    fenetre.hide();

    const double remplissage = Mediane(remplissages);
    const std::string n = std::to_string(nombre);
    Noter(sortie, Figure{"filtre de " + n + " lignes, premier caractere tape", Mediane(premiers), 0,
                         16000, "us"});
    Noter(sortie, Figure{"filtre de " + n + " lignes, caracteres suivants", Mediane(suivants), 0,
                         16000, "us"});
    Noter(sortie, Figure{"ouverture du filtre (index des lignes) / remplissage",
                         Mediane(ouvertures), remplissage, 0.2, "us"});
    Noter(sortie, Figure{"export de " + n + " lignes / boucle nue des memes octets",
                         Mediane(exports), Mediane(nus), 1.5, "us"});
    Noter(sortie, Figure{"rafraichissement apres un nouveau record / remplissage", Mediane(suivis),
                         Mediane(remplissagesVoisins), 1.2, "us"});
    if (sortie != stdout) std::fclose(sortie);
    return 0;
}
