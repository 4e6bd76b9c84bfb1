#include <signal.h>
#include <sys/stat.h>

#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <optional>

#include "records/acces_krp.h"
#include "support/dossier_temporaire.h"
#include "ui/banc_fenetre.h"
#include "ui/dialogues_qt.h"
#include "ui/main_qt.h"

using krp::test::BancFenetre;
using krp::test::RepondeurBoite;

namespace {

QString Q(const std::string& texte) { return QString::fromStdString(texte); }

std::string LigneDeProc(qint64 pid, const std::string& fichier) {
    std::ifstream entree("/proc/" + std::to_string(pid) + "/" + fichier);
    std::string ligne;
    std::getline(entree, ligne);
    return ligne;
}

// Whether the program's main thread waits in an event loop: before its window is shown, only
// a box's loop runs.
bool AttendDansUneBoucle(qint64 pid) {
    return LigneDeProc(pid, "wchan").find("poll") != std::string::npos;
}

// Asked once: the program leaves its poll for each event it handles, so a second look (as
// QTRY_VERIFY takes) may find it awake.
bool AttendLeSignal(qint64 pid) {
    return QTest::qWaitFor(
        [pid] { return krp::test::SignauxBloques(pid) && AttendDansUneBoucle(pid); }, 20000);
}

// A close request ends every event loop and leaves Qt's "quit now" mark, which a later
// loop in this test program would obey; a loop of the application's own clears it.
void EffacerLaDemandeDeSortie() {
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

}  // namespace

class TestFermeture : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void cleanup() { QCOMPARE(krp::test::FenetresOuvertes(), QString()); }

    void demandePendantDesBoitesImbriquees() {
        // A close request while the rename box, opened from the pop-up menu, is open.
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "Anne");
        banc.ecrireIni(banc.dossierKRP());
        krp::DialoguesQt dialogues;
        auto& fenetre = banc.ouvrir(&dialogues);
        dialogues.definirFenetre(&fenetre);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        liste->setCurrentIndex(liste->model()->index(0, 0));

        bool saisieOuverte = false;
        std::optional<RepondeurBoite> saisie;
        RepondeurBoite menu([&](QWidget* boite) {
            saisie.emplace([&](QWidget* boiteDeSaisie) {
                saisieOuverte = boiteDeSaisie->inherits("QInputDialog");
                dialogues.interrompre();
                fenetre.demanderFermeture();
                // What the path box holds at the end is what is saved.
                banc.controle<QLineEdit>("txtPath")->setText(QStringLiteral("/plus/tard"));
            });
            QTest::keyClick(boite, Qt::Key_Down);
            QTest::keyClick(boite, Qt::Key_Return);
        });
        const QRect ligne = liste->visualRect(liste->model()->index(0, 0));
        QTest::mouseClick(liste->viewport(), Qt::RightButton, {}, ligne.center());
        QTRY_VERIFY(menu.done());
        QTRY_VERIFY(saisie && saisie->done());
        QVERIFY(saisieOuverte);

        QVERIFY(fenetre.fermetureDemandee());
        QVERIFY(!fenetre.isVisible());
        QCOMPARE(krp::test::FenetresOuvertes(), QString());
        QCOMPARE(Q(krp::LireKRP(banc.dossierKRP() + "a.krp").valeur().enregistrement.Auteur),
                 QStringLiteral("Anne"));
        // No box opens any more; questions are answered Cancel.
        dialogues.Informer("plus de boîte");
        QVERIFY(!dialogues.Confirmer("Toujours ?"));
        QCOMPARE(krp::test::FenetresOuvertes(), QString());
        QCOMPARE(banc.cheminSauve(), std::optional(banc.dossierKRP()));  // not yet
        fenetre.Form_QueryUnload();
        QCOMPARE(banc.cheminSauve(), std::optional<std::string>("/plus/tard"));
        EffacerLaDemandeDeSortie();
    }

    void laSessionSauveSansEmpecherLaFermeture() {
        BancFenetre banc;
        auto& fenetre = banc.ouvrir();
        banc.controle<QLineEdit>("txtPath")->setText(QStringLiteral("/session"));
        fenetre.sauverPourLaSession();
        QCOMPARE(banc.cheminSauve(), std::optional<std::string>("/session"));
        banc.controle<QLineEdit>("txtPath")->setText(QStringLiteral("/ensuite"));
        fenetre.close();
        QCOMPARE(banc.cheminSauve(), std::optional<std::string>("/ensuite"));
    }

    void signalPendantLaBoiteDuDemarrage_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void signalPendantLaBoiteDuDemarrage() {
        // A record too short to read: the start-up refresh shows its error box before the
        // window is first shown, and the signal comes while it is open.
        QFETCH(int, signal);
        krp::test::DossierTemporaire dossier;
        std::filesystem::create_directory(dossier / "krp");
        krp::test::EcrireOctets(dossier / "krp/court.krp", {1, 2, 3});
        krp::test::EcrireTexte(dossier / "explorateur-krp.ini",
                               "[Configuration]\npath=" + (dossier / "krp") + "\n");
        QProcess programme;
        krp::test::DemarrerUneCopie(programme, dossier, KRP_EXECUTABLE);
        QVERIFY(programme.waitForStarted());
        QVERIFY(AttendLeSignal(programme.processId()));
        ::kill(static_cast<pid_t>(programme.processId()), signal);
        QVERIFY(programme.waitForFinished(20000));
        QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
        QCOMPARE(programme.exitCode(), 0);
        QCOMPARE(Q(krp::test::LireTexte(dossier / "explorateur-krp.ini")),
                 Q("[Configuration]\npath=" + (dossier / "krp/") + "\n"));
    }

    void unTubeCommeFichierDeReglages() {
        // Read without waiting: the program starts on the default folder, closes on a signal,
        // and leaves the FIFO as it is.
        krp::test::DossierTemporaire dossier;
        QCOMPARE(::mkfifo((dossier / "explorateur-krp.ini").c_str(), 0644), 0);
        QProcess programme;
        krp::test::DemarrerUneCopie(programme, dossier, KRP_EXECUTABLE);
        QVERIFY(programme.waitForStarted());
        QVERIFY(AttendLeSignal(programme.processId()));
        ::kill(static_cast<pid_t>(programme.processId()), SIGTERM);
        QVERIFY(programme.waitForFinished(20000));
        QCOMPARE(programme.exitCode(), 0);
        struct stat infos {};
        QCOMPARE(::lstat((dossier / "explorateur-krp.ini").c_str(), &infos), 0);
        QVERIFY(S_ISFIFO(infos.st_mode));
    }
};

KRP_QTEST_MAIN(TestFermeture)

#include "fermeture_test.moc"
