/*
 * Drives the folder browser with simulated keys and clicks, then checks what it showed and what it
 * gave back. Some tests open it from the main window, by typing in "txtPath" and clicking
 * "cmdSelectPath"; the others call BrowseDialog directly. A RepondeurBoite must exist before the
 * box opens, since its action runs while the box is up. The action copies what it sees into locals
 * of the test, which are compared once done() is true and the box is gone.
 */
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeView>

#include "platform/chemins.h"
#include "support/fixture_krp.h"
#include "ui/banc_fenetre.h"
#include "ui/browse_dialog.h"
#include "ui/conversions.h"
#include "ui/main_qt.h"

using krp::test::BancFenetre;
using krp::test::Cellule;
using krp::test::Controle;
using krp::test::LegendesCoupees;
using krp::test::RepondeurBoite;

namespace {

QString Q(const std::string& texte) { return QString::fromStdString(texte); }

// What the browser showed when it opened.
struct Vu {
    // Copies of the texts, not widget pointers: the comparisons take place after the box has
    // closed.
    QString titre, instruction, statut, selection;
    bool instructionVisible = false;
    QStringList boutons;
    bool modal = false;
};

// Must run while the box is open and before the action changes the selection, otherwise the values
// are no longer those of the opening.
Vu Regarder(QWidget* boite) {
    Vu vu;
    vu.titre = boite->windowTitle();
    auto* instruction = Controle<QLabel>(boite, "instruction");
    vu.instruction = instruction->text();
    // isHidden() tells whether the label itself was hidden, whatever the state of its parents.
    vu.instructionVisible = !instruction->isHidden();
    vu.statut = Controle<QLabel>(boite, "statut")->text();
    auto* arbre = Controle<QTreeView>(boite, "arbre");
    auto* modele = qobject_cast<QFileSystemModel*>(arbre->model());
    // filePath() gives "/" separators on every platform, so callers convert it before comparing it
    // with a native path. With no current index it gives an empty string.
    vu.selection = modele->filePath(arbre->currentIndex());
    for (auto* bouton : boite->findChild<QDialogButtonBox*>()->buttons())
        vu.boutons << bouton->text();
    // The order of the buttons follows the platform's conventions; sorting gives a fixed list,
    // "Annuler" then "OK".
    vu.boutons.sort();
    vu.modal = boite->isModal();
    return vu;
}

// Selects the folder in the open browser, as a user would.
void Selectionner(QWidget* boite, const QString& chemin) {
    // Goes through the current index, as the keyboard does, so the status line and the OK button
    // follow the change.
    auto* arbre = Controle<QTreeView>(boite, "arbre");
    arbre->setCurrentIndex(qobject_cast<QFileSystemModel*>(arbre->model())->index(chemin));
}

#ifndef _WIN32
// The home folder's places are shown on POSIX only.
// The captions of the row of places, left to right.
QString Emplacements(QWidget* boite) {
    // Joined into one string so that a single comparison checks the captions, their number and
    // their order.
    QStringList libelles;
    for (auto* bouton : boite->findChildren<QPushButton*>(QStringLiteral("emplacement")))
        libelles << bouton->text();
    return libelles.join(QLatin1Char('|'));
}

// Finds the button by its exact caption. It never returns null, so callers can click the result
// directly.
QPushButton* Emplacement(QWidget* boite, const QString& libelle) {
    for (auto* bouton : boite->findChildren<QPushButton*>(QStringLiteral("emplacement"))) {
        if (bouton->text() == libelle) return bouton;
    }
    // qFatal() ends the program, which is why no return follows it.
    qFatal("emplacement introuvable : %s", qPrintable(libelle));
}
#endif

// HOME points at a folder of the test for the object's lifetime.
class MaisonDeTest {
  public:
    // The old value is read in the initializer list, before the body overwrites HOME; the
    // destructor puts it back even when a failed check leaves the test early.
    explicit MaisonDeTest(const std::string& chemin) : avant_(qgetenv("HOME")) {
        qputenv("HOME", QByteArray::fromStdString(chemin));
    }
    ~MaisonDeTest() { qputenv("HOME", avant_); }

  private:
    QByteArray avant_;
};

void CreerDossier(const std::string& chemin) { krp::test::AjouterDossier(chemin); }

}  // namespace

// Qt Test runs the private slots as tests, except cleanup() and ouverture_data(), which it calls
// around them. No state is shared between tests: each builds its own folder and window or
// dialogue.
class TestSelecteur : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs after each test and each data row, once their locals are destroyed, so a window left
    // open is reported against the test that left it.
    void cleanup() { QCOMPARE(krp::test::FenetresOuvertes(), QString()); }

    // "{d}" is replaced by a path that already ends with a separator, hence "{d}krp" and not
    // "{d}/krp".
    void ouverture_data() {
        QTest::addColumn<QString>("chemin");     // {d} stands for the test's folder
        QTest::addColumn<QString>("selection");  // "": the browser's own
        QTest::addColumn<QString>("statut");
        QTest::newRow("dossier") << "{d}krp/"
                                 << "{d}krp"
                                 << "{d}krp";
        QTest::newRow("sans slash") << "{d}krp"
                                    << "{d}krp"
                                    << "{d}krp";
        // Just one final slash is dropped from the status line: "krp//" is shown as "krp/", while
        // the tree still selects "krp".
        QTest::newRow("deux slashs") << "{d}krp//"
                                     << "{d}krp"
                                     << "{d}krp/";
        // The root keeps its slash, which is its whole name.
        QTest::newRow("racine") << "/"
                                << "{r}"
                                << "/";
        QTest::newRow("vide") << ""
                              << ""
                              << "";
        // A missing folder is still shown in the status line, but the tree cannot select it and
        // falls back to the root.
        QTest::newRow("absent") << "{d}absent/"
                                << ""
                                << "{d}absent";
    }
    void ouverture() {
        QFETCH(QString, chemin);
        QFETCH(QString, selection);
        QFETCH(QString, statut);
        // The table is written with "/": the tool shows the system's separator.
        chemin = QDir::toNativeSeparators(chemin);
        selection = QDir::toNativeSeparators(selection);
        statut = QDir::toNativeSeparators(statut);
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "Anne");
        auto& fenetre = banc.ouvrir();
        const QString dossier = Q(banc.dossier.chemin());
        // replace() changes chemin in place; tape keeps the result as the reference for the checks
        // made after cancelling.
        const QString tape = chemin.replace(QStringLiteral("{d}"), dossier);
        banc.controle<QLineEdit>("txtPath")->setText(tape);
        Vu vu;
        QWidget* parent = nullptr;
        RepondeurBoite repondeur([&](QWidget* boite) {
            vu = Regarder(boite);
            parent = boite->parentWidget();
            // The key goes to the tree, which has to let Escape through to the box for it to
            // close.
            QTest::keyClick(Controle<QTreeView>(boite, "arbre"), Qt::Key_Escape);
        });
        banc.controle<QPushButton>("cmdSelectPath")->click();
        QTRY_VERIFY(repondeur.done());
        QCOMPARE(vu.titre, QStringLiteral("Rechercher le répertoire des fichiers KRP"));
        QCOMPARE(vu.instruction, QStringLiteral("Chemin sélectionné :"));
        QVERIFY(vu.instructionVisible);
        QCOMPARE(vu.boutons, (QStringList{QStringLiteral("Annuler"), QStringLiteral("OK")}));
        QVERIFY(vu.modal);
        // The box must have the main window as its parent.
        QCOMPARE(parent, &fenetre);
        QCOMPARE(vu.statut, statut.replace(QStringLiteral("{d}"), dossier));
        // {r}: the root of the current drive, on Windows; "/" elsewhere.
        selection.replace(QStringLiteral("{r}"),
                          QDir::toNativeSeparators(QDir(QStringLiteral("/")).canonicalPath()));
        // The "vide" and "absent" rows have no selection of their own; for them the tree must
        // stand on the root path.
        if (!selection.isEmpty())
            QCOMPARE(QDir::toNativeSeparators(vu.selection),
                     selection.replace(QStringLiteral("{d}"), dossier));
        else
            QCOMPARE(vu.selection, QDir::rootPath());
        // Cancelled: the path box keeps the typed text and the list is refreshed from it.
        QCOMPARE(banc.controle<QLineEdit>("txtPath")->text(), tape);
        // The path box keeps the text as typed, whereas the configuration holds it with a final
        // separator: "krp" typed is stored as "krp/".
        QCOMPARE(Q(banc.fenetre->configuration().CheminKRP),
                 Q(krp::AvecSlashFinal(tape.toStdString())));
    }

    // Goes from the starting folder to its subfolder with the keyboard, then checks that the
    // choice reaches both the path box and the list.
    void choisirAuClavier() {
        BancFenetre banc;
        banc.ouvrir();
        const std::string autre = banc.dossier / "autre";
        krp::test::AjouterDossier(autre);
        // The file lies in "autre" and not in the starting folder, so a single "Xavier" row proves
        // that the list was read again from the chosen folder.
        krp::test::EcrireOctets(autre + "/x.krp",
                                krp::test::FixtureKRP{"N", "Xavier", 1, {38}}.octets());
        banc.controle<QLineEdit>("txtPath")->setText(Q(banc.dossier.chemin()));
        QString statut;
        RepondeurBoite repondeur([&](QWidget* boite) {
            Selectionner(boite, Q(banc.dossier.chemin()));
            auto* arbre = Controle<QTreeView>(boite, "arbre");
            arbre->expand(arbre->currentIndex());
            // The tree reads folders in the background.
            QTRY_COMPARE(arbre->model()->rowCount(arbre->currentIndex()), 1);
            // Sent before the child row has arrived, Down would not land on "autre"; hence the
            // wait above.
            QTest::keyClick(arbre, Qt::Key_Down);  // into the only subfolder: "autre"
            statut = Controle<QLabel>(boite, "statut")->text();
            QTest::keyClick(arbre, Qt::Key_Return);
        });
        banc.controle<QPushButton>("cmdSelectPath")->click();
        QTRY_VERIFY(repondeur.done());
        // A folder selected in the tree is shown with its final separator, unlike the path given
        // at opening, which is shown without it.
        QCOMPARE(statut, Q(autre + krp::kSeparateur));
        QCOMPARE(banc.controle<QLineEdit>("txtPath")->text(), Q(autre + krp::kSeparateur));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        QCOMPARE(liste->model()->rowCount(), 1);
        QCOMPARE(Cellule(liste, 0, 0), QStringLiteral("Xavier"));
    }

    void okSeulementPourLeDossierDuStatut() {
        // The status line shows a folder that the tree cannot show (missing here; the same
        // for one that cannot be reached): OK, which gives the tree's selection, waits until
        // a folder is chosen in the tree.
        BancFenetre banc;
        banc.ouvrir();
        // Accents and a letter outside Latin-1 check that the name survives the conversions
        // between std::string and QString.
        const std::string autre = banc.dossier / "Zoé Hélène Łukasz";
        krp::test::AjouterDossier(autre);
        banc.controle<QLineEdit>("txtPath")->setText(Q(banc.dossier / "absent"));
        // Both start at the opposite of the expected value, so an action that never ran cannot
        // pass the checks.
        bool okAvant = true, okApres = false;
        QString statut;
        RepondeurBoite repondeur([&](QWidget* boite) {
            auto* ok = boite->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            okAvant = ok->isEnabled();
            QTest::keyClick(Controle<QTreeView>(boite, "arbre"), Qt::Key_Return);  // nothing
            // On failure this leaves the action alone, not the test: the box stays open until the
            // responder closes it by force, and done() then stays false.
            QVERIFY(boite->isVisible());
            Selectionner(boite, Q(autre));
            okApres = ok->isEnabled();
            statut = Controle<QLabel>(boite, "statut")->text();
            ok->click();
        });
        banc.controle<QPushButton>("cmdSelectPath")->click();
        QTRY_VERIFY(repondeur.done());
        QVERIFY(!okAvant);
        QVERIFY(okApres);
        QCOMPARE(statut, Q(autre + krp::kSeparateur));
        QCOMPARE(banc.controle<QLineEdit>("txtPath")->text(), Q(autre + krp::kSeparateur));
    }

    void cheminLongEnInfobulle() {
        BancFenetre banc;
        banc.ouvrir();
        std::string long_ = banc.dossier.chemin();
        // Eight nested folders of 45 characters each add 360 characters, besides the separators,
        // to make the path too long for the status line.
        for (int i = 0; i < 8; ++i)
            long_ += "Zoé Hélène Łukasz et les niveaux de Korvane " + std::to_string(i) +
                     krp::kSeparateur;
        QDir().mkpath(krp::CheminVersQt(long_));
        banc.controle<QLineEdit>("txtPath")->setText(Q(long_));
        QString texte, bulle;
        int largeur = 0, largeurEcran = 0;
        RepondeurBoite repondeur([&](QWidget* boite) {
            auto* statut = Controle<QLabel>(boite, "statut");
            texte = statut->text();
            bulle = statut->toolTip();
            // The frame is included, since the whole window has to fit in the part of the screen
            // left free by panels and taskbars.
            largeur = boite->frameGeometry().width();
            largeurEcran = boite->screen()->availableGeometry().width();
            QTest::keyClick(Controle<QTreeView>(boite, "arbre"), Qt::Key_Escape);
        });
        banc.controle<QPushButton>("cmdSelectPath")->click();
        QTRY_VERIFY(repondeur.done());
        const QString attendu = Q(krp::SansSlashFinal(long_));
        QCOMPARE(bulle, attendu);
        // U+2026 is the ellipsis: the visible text must be shortened, while the tooltip checked
        // above keeps the full path.
        QVERIFY2(texte != attendu && texte.contains(QChar(0x2026)), qPrintable(texte));
        QVERIFY2(largeur <= largeurEcran, qPrintable(QString::number(largeur)));
    }

    void choisirLaRacine() {
        BancFenetre banc;
        banc.ouvrir();
        // The root of the file system; on Windows, of the current drive.
        const QString racine = QDir(QStringLiteral("/")).canonicalPath();
        RepondeurBoite repondeur([&](QWidget* boite) {
            Selectionner(boite, racine);
            // The root already ends with a separator, so none is added: "/" and not "//".
            QCOMPARE(Controle<QLabel>(boite, "statut")->text(), QDir::toNativeSeparators(racine));
            Controle<QTreeView>(boite, "arbre")->setFocus();
            // Key_Enter is the keypad's key; the other tests press Key_Return, and both must
            // accept the selection.
            QTest::keyClick(Controle<QTreeView>(boite, "arbre"), Qt::Key_Enter);
        });
        banc.controle<QPushButton>("cmdSelectPath")->click();
        QTRY_VERIFY(repondeur.done());
        QCOMPARE(banc.controle<QLineEdit>("txtPath")->text(), QDir::toNativeSeparators(racine));
    }

    void habillageEtEmplacements() {
        BancFenetre banc;
        const std::string maison = banc.dossier / "maison";
        // The empty entry creates the home folder itself, before its two subfolders.
        for (const char* dossier : {"", "/Korvane", "/Documents"}) CreerDossier(maison + dossier);
        // Set before the window opens, so that whatever reads the home folder from then on finds
        // this one. Declared after banc, it is destroyed first, and HOME is restored while the
        // test's folder still belongs to banc.
        const MaisonDeTest maisonDeTest(maison);
        banc.ajouterKRP("a.krp", "Anne");
        banc.ouvrir();
        banc.controle<QLineEdit>("txtPath")->setText(Q(banc.dossierKRP()));
        // A placeholder that differs from the expected empty list: if the action never runs, the
        // comparison fails and shows it.
        QStringList coupees{QStringLiteral("<pas ouvert>")};
        QString emplacements, statut;
        RepondeurBoite repondeur([&](QWidget* boite) {
            coupees = LegendesCoupees(boite);
#ifdef _WIN32
            // Windows takes the home folder from the user's account, which a test cannot
            // move: there only the captions are looked at.
            QTest::keyClick(Controle<QTreeView>(boite, "arbre"), Qt::Key_Escape);
#else
            emplacements = Emplacements(boite);
            // Clicking a place selects its folder without closing the box; Return then accepts it.
            QTest::mouseClick(Emplacement(boite, QStringLiteral("~/Korvane")), Qt::LeftButton);
            statut = Controle<QLabel>(boite, "statut")->text();
            QTest::keyClick(Controle<QTreeView>(boite, "arbre"), Qt::Key_Return);
#endif
        });
        banc.controle<QPushButton>("cmdSelectPath")->click();
        QTRY_VERIFY(repondeur.done());
        QCOMPARE(coupees.join(QLatin1Char('|')), QString());
#ifndef _WIN32
        QCOMPARE(emplacements,
                 QStringLiteral("Dossier personnel|Dossier des KRP|Dossier par défaut|~/Korvane"));
        QCOMPARE(statut, Q(maison + "/Korvane/"));
        QCOMPARE(banc.controle<QLineEdit>("txtPath")->text(), Q(maison + "/Korvane/"));
#endif
    }

    void dossiersCaches() {
        krp::test::DossierTemporaire dossier;
        // Two folders lie directly under the root of the test, one of them hidden, so the tree
        // must show 1 row and then 2; ".cache/krp" is one level lower and does not count.
        for (const char* nom : {"visible", ".cache", ".cache/krp"}) CreerDossier(dossier / nom);
        bool cochee = true;
        int avant = -1, apres = -1;
        QString libelle;
        RepondeurBoite repondeur([&](QWidget* boite) {
            auto* caches = Controle<QCheckBox>(boite, "chkDossiersCaches");
            libelle = caches->text();
            cochee = caches->isChecked();
            auto* arbre = Controle<QTreeView>(boite, "arbre");
            const QModelIndex racine =
                qobject_cast<QFileSystemModel*>(arbre->model())->index(Q(dossier.chemin()));
            arbre->expand(racine);
            QTRY_COMPARE(arbre->model()->rowCount(racine), 1);
            avant = arbre->model()->rowCount(racine);
            // Clicks near the left edge, on the box or its caption: a check box stretched by its
            // layout does not react to a click in the empty part beyond its text.
            QTest::mouseClick(caches, Qt::LeftButton, {}, QPoint(5, caches->height() / 2));
            QTRY_COMPARE(arbre->model()->rowCount(racine), 2);
            apres = arbre->model()->rowCount(racine);
            QTest::keyClick(arbre, Qt::Key_Escape);
        });
        krp::BrowseDialog dialogue;
        // SelectFolder() returns once the box is closed, with 2 when it was cancelled; the
        // responder therefore has to be in place before the call.
        QCOMPARE(dialogue.SelectFolder(nullptr, "T", "S", dossier.chemin()), 2);
        QTRY_VERIFY(repondeur.done());
        QCOMPARE(libelle, QStringLiteral("Afficher les dossiers cachés"));
        QVERIFY(!cochee);
        QCOMPARE(avant, 1);
        QCOMPARE(apres, 2);
    }

    // Opening inside a hidden folder must tick the check box by itself, otherwise the tree could
    // not show the starting folder.
    void ouvertureDansUnDossierCache() {
        krp::test::DossierTemporaire dossier;
        for (const char* nom : {".cache", ".cache/krp"}) CreerDossier(dossier / nom);
        Vu vu;
        bool cochee = false;
        RepondeurBoite repondeur([&](QWidget* boite) {
            vu = Regarder(boite);
            cochee = Controle<QCheckBox>(boite, "chkDossiersCaches")->isChecked();
            // OK is clicked without touching the tree, so the folder selected at opening is what
            // comes back.
            boite->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        krp::BrowseDialog dialogue;
        QCOMPARE(
            dialogue.SelectFolder(nullptr, "T", "S", dossier / krp::test::Natif(".cache/krp/")), 1);
        QTRY_VERIFY(repondeur.done());
        QVERIFY(cochee);
        QCOMPARE(QDir::toNativeSeparators(vu.selection),
                 Q(dossier / krp::test::Natif(".cache/krp")));
        // Path() ends with a separator, although the model's path for the same folder does not.
        QCOMPARE(Q(dialogue.Path()), Q(dossier / krp::test::Natif(".cache/krp/")));
    }

    void sansTitreNiInstruction() {
        krp::test::DossierTemporaire dossier;
        krp::BrowseDialog dialogue;
        // An earlier value, to show that cancelling empties Path() and does not leave the old path
        // in place.
        dialogue.setPath("ancien");
        Vu vu;
        RepondeurBoite repondeur([&](QWidget* boite) {
            vu = Regarder(boite);
            boite->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        QCOMPARE(dialogue.SelectFolder(nullptr, "", "", dossier.chemin()), 2);
        QTRY_VERIFY(repondeur.done());
        QCOMPARE(dialogue.Path(), std::string());
        QCOMPARE(vu.titre, QString());
        // An empty instruction hides its label instead of leaving a blank line.
        QVERIFY(!vu.instructionVisible);
    }

    void okRendUnEtLeChemin() {
        krp::test::DossierTemporaire dossier;
        krp::BrowseDialog dialogue;
        RepondeurBoite repondeur([](QWidget* boite) {
            boite->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        // 1 means accepted. The starting folder comes back unchanged, final separator included.
        QCOMPARE(dialogue.SelectFolder(nullptr, "T", "S", dossier.chemin()), 1);
        QTRY_VERIFY(repondeur.done());
        QCOMPARE(Q(dialogue.Path()), Q(dossier.chemin()));
    }
};

// The .moc file has to be included below because the Q_OBJECT class is defined in this source file
// and not in a header.
KRP_QTEST_MAIN(TestSelecteur)

#include "selecteur_test.moc"
