#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <filesystem>

#include "records/acces_krp.h"
#include "support/fixture_krp.h"
#include "ui/banc_fenetre.h"
#include "ui/conversions.h"
#include "ui/main_qt.h"
#include "ui/suivi_dossier.h"

using krp::test::BancFenetre;
using krp::test::Cellule;
using krp::test::RepondeurBoite;

namespace {

// Taken from column 0, in the viewport's coordinates. The row must exist and be in view: an
// invalid index gives an empty rectangle, and the click would land in the corner.
QPoint CentreDeLaLigne(QTreeView* liste, int ligne) {
    return liste->visualRect(liste->model()->index(ligne, 0)).center();
}

void Cliquer(QTreeView* liste, int ligne, Qt::KeyboardModifiers touches = {},
             Qt::MouseButton bouton = Qt::LeftButton) {
    // Sent to the viewport, the child widget in which an item view receives its mouse events;
    // CentreDeLaLigne measures in the same widget.
    QTest::mouseClick(liste->viewport(), bouton, touches, CentreDeLaLigne(liste, ligne));
}

QList<int> LignesChoisies(QTreeView* liste) {
    QList<int> lignes;
    for (const QModelIndex& index : liste->selectionModel()->selectedRows()) lignes << index.row();
    // selectedRows() need not follow the order on screen, so sorting makes the result independent
    // of the order of the clicks.
    std::sort(lignes.begin(), lignes.end());
    return lignes;
}

QStringList Auteurs(QTreeView* liste) {
    QStringList auteurs;
    for (int ligne = 0; ligne < liste->model()->rowCount(); ++ligne)
        auteurs << Cellule(liste, ligne, 0);
    return auteurs;
}

// Picks the pop-up menu's item of that name, once the menu is open; `actif` tells whether
// it was enabled. A greyed item is not picked: the menu is closed.
struct ChoixDuMenu {
    QString nom;
    bool actif = false;
    void operator()(QWidget* ouvert) {
        auto* menu = qobject_cast<QMenu*>(ouvert);
        QAction* article = nullptr;
        for (QAction* une : menu->actions()) {
            if (une->objectName() == nom) article = une;
        }
        if (article == nullptr) qFatal("article introuvable\u00a0: %s", qPrintable(nom));
        actif = article->isEnabled();
        if (!actif) {
            menu->close();
            return;
        }
        menu->setActiveAction(article);
        QTest::keyClick(menu, Qt::Key_Return);
    }
};

// A right click on that row, then the item of that name; whether it was enabled.
bool Menu(QTreeView* liste, int ligne, const char* article) {
    ChoixDuMenu choix{QString::fromLatin1(article)};
    bool actif = false;
    {
        // The lambda refers to `choix` and `actif` instead of handing over `choix` itself, so the
        // result reaches this function however the responder stores its callback.
        RepondeurBoite repondeur([&](QWidget* menu) {
            choix(menu);
            actif = choix.actif;
        });
        Cliquer(liste, ligne, {}, Qt::RightButton);
        // The menu may be answered after the click returns, hence the wait of up to five seconds.
        // QVERIFY cannot be used in a function that returns a value, so a menu that never opens
        // stops the program.
        if (!QTest::qWaitFor([&] { return repondeur.done(); }, 5000)) qFatal("menu pas ouvert");
    }
    return actif;
}

// Reads the record back from disk, so it also reaches records the filter hides. The file must be
// readable, as the result is taken without a test.
std::string Auteur(const std::string& chemin) {
    return krp::LireKRP(chemin).valeur().enregistrement.Auteur;
}

}  // namespace

// Several rows at once: the selection, the filter, the export, the comparison and the
// folder followed, through the window's own controls.
class TestPlusieurs : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void cleanup() { QCOMPARE(krp::test::FenetresOuvertes(), QString()); }

    void selectionALaSourisEtAuClavier() {
        BancFenetre banc;
        for (const char* nom : {"a.krp", "b.krp", "c.krp", "d.krp"})
            banc.ajouterKRP(nom, std::string("Auteur ") + char(nom[0] - 32));
        banc.ecrireIni(banc.dossierKRP());
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        auto* nom = banc.controle<QLineEdit>("txtNom");

        Cliquer(liste, 0);
        QTest::keyClick(liste, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(liste, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(LignesChoisies(liste), (QList<int>{0, 1, 2}));
        Cliquer(liste, 3, Qt::ControlModifier);
        Cliquer(liste, 1, Qt::ControlModifier);
        QCOMPARE(LignesChoisies(liste), (QList<int>{0, 2, 3}));
        // A Ctrl click that takes a row out names nobody.
        QCOMPARE(nom->text(), QStringLiteral("Auteur D"));

        // A right click sets the record of the five items and keeps the other rows; on a
        // row not selected, it adds it.
        nom->setText(QStringLiteral("typé"));
        QVERIFY(!Menu(liste, 3, "mnuComparer"));
        QCOMPARE(LignesChoisies(liste), (QList<int>{0, 2, 3}));
        QCOMPARE(QString::fromStdString(fenetre.FichierSelectionne()), QStringLiteral("d.krp"));
        QVERIFY(!Menu(liste, 1, "mnuComparer"));
        QCOMPARE(QString::fromStdString(fenetre.FichierSelectionne()), QStringLiteral("b.krp"));
        QCOMPARE(LignesChoisies(liste), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(nom->text(), QStringLiteral("typé"));

        krp::test::Focaliser(liste);
        QTest::keyClick(liste, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(LignesChoisies(liste), (QList<int>{0, 1, 2, 3}));
        // A plain click selects its row alone, and names its author.
        Cliquer(liste, 2);
        QCOMPARE(LignesChoisies(liste), (QList<int>{2}));
        QCOMPARE(nom->text(), QStringLiteral("Auteur C"));
        fenetre.close();
    }

    void editionsDeLaSelectionEtUneAnnulation() {
        BancFenetre banc;
        for (const char* nom : {"a.krp", "b.krp", "c.krp"}) banc.ajouterKRP(nom, "Ancien");
        banc.ecrireIni(banc.dossierKRP());
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");

        // One row: the items of the selection are greyed.
        Cliquer(liste, 0);
        QVERIFY(!Menu(liste, 0, "mnuModifierSelection"));
        QVERIFY(banc.dialogues.appels.empty());
        Cliquer(liste, 2, Qt::ControlModifier);
        banc.controle<QLineEdit>("txtNom")->setText(QStringLiteral("Zoé Hélène"));
        banc.dialogues.reponsesConfirmer = {true};
        QVERIFY(Menu(liste, 2, "mnuModifierSelection"));
        QCOMPARE(QString::fromStdString(banc.dialogues.appels.at(0).texte),
                 QStringLiteral("Inscrire «\u00a0Zoé Hélène\u00a0» comme auteur des 2 "
                                "enregistrements sélectionnés\u202f?"));
        QCOMPARE(Auteurs(liste),
                 (QStringList{QStringLiteral("Zoé Hélène"), QStringLiteral("Ancien"),
                              QStringLiteral("Zoé Hélène")}));
        QCOMPARE(LignesChoisies(liste), (QList<int>{0, 2}));

        banc.dialogues.reponsesSaisir = {"Łukasz"};
        QVERIFY(Menu(liste, 0, "mnuNommerNiveauSelection"));
        QCOMPARE(banc.dialogues.appels.back().defaut, std::string("N"));
        QCOMPARE(Cellule(liste, 0, 1), QStringLiteral("?ukasz"));
        QCOMPARE(Cellule(liste, 1, 1), QStringLiteral("N"));

        // Ctrl+Z on the list takes back the last edit, both records at once.
        banc.dialogues.reponsesConfirmer = {true};
        krp::test::Focaliser(liste);
        QTest::keyClick(liste, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Cellule(liste, 0, 1), QStringLiteral("N"));
        QCOMPARE(Cellule(liste, 2, 1), QStringLiteral("N"));
        QCOMPARE(Cellule(liste, 2, 0), QStringLiteral("Zoé Hélène"));
        fenetre.close();
    }

    void filtreTape() {
        BancFenetre banc;
        // Record texts are Windows-1252 bytes.
        banc.ajouterKRP("1.krp", "Zo\xE9", "\xC9toile", 3);
        banc.ajouterKRP("2.krp", "ZOE", "Lune", 12);
        banc.ajouterKRP("3.krp", "H\xE9l\xE8ne", "Soleil", 5);
        banc.ajouterKRP("zoë.krp", "Bob", "Mars", 7);
        banc.ecrireIni(banc.dossierKRP());
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        auto* barre = banc.controle<QWidget>("barreFiltre");
        auto* filtre = banc.controle<QLineEdit>("txtFiltre");
        auto* compte = banc.controle<QLabel>("lblCompteFiltre");
        const QRect place = liste->geometry();
        QVERIFY(barre->isHidden());

        Cliquer(liste, 1);
        QTest::keyClick(liste, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(barre->isVisible());
        QVERIFY(filtre->hasFocus());
        QCOMPARE(compte->text(), QStringLiteral("4 sur 4"));
        QVERIFY(liste->geometry().bottom() < barre->geometry().top());
        QCOMPARE(barre->geometry().bottom(), place.bottom());

        // Case and accents aside: the authors Zoé and ZOE, and the file zoë.krp.
        QTest::keyClicks(filtre, QStringLiteral("zoe"));
        QCOMPARE(Auteurs(liste), (QStringList{QStringLiteral("Zoé"), QStringLiteral("ZOE"),
                                              QStringLiteral("Bob")}));
        QCOMPARE(compte->text(), QStringLiteral("3 sur 4"));
        // The row selected before stays selected while it shows.
        QCOMPARE(LignesChoisies(liste), (QList<int>{1}));
        QTest::keyClicks(filtre, QStringLiteral("x"));
        QCOMPARE(liste->model()->rowCount(), 0);
        QCOMPARE(compte->text(), QStringLiteral("0 sur 4"));

        // A number: the level name "Étoile"? no, the move count 12 or the level 12.
        filtre->setText(QStringLiteral(" 12 "));
        QCOMPARE(Auteurs(liste), (QStringList{QStringLiteral("ZOE")}));
        filtre->setText(QStringLiteral("ÉTOILE"));
        QCOMPARE(Auteurs(liste), (QStringList{QStringLiteral("Zoé")}));

        // The filter holds across a refresh; Modifier la sélection takes the rows shown.
        filtre->setText(QStringLiteral("zo"));
        QTest::keyClick(&fenetre, Qt::Key_F5);
        QCOMPARE(liste->model()->rowCount(), 3);
        krp::test::Focaliser(liste);
        QTest::keyClick(liste, Qt::Key_A, Qt::ControlModifier);
        banc.controle<QLineEdit>("txtNom")->setText(QStringLiteral("X"));
        banc.dialogues.reponsesConfirmer = {true};
        QVERIFY(Menu(liste, 0, "mnuModifierSelection"));
        QCOMPARE(QString::fromStdString(Auteur(banc.dossierKRP() + "3.krp")),
                 QStringLiteral("Hélène"));
        QCOMPARE(Auteur(banc.dossierKRP() + "zoë.krp"), std::string("X"));
        // Now the authors are X: only the file name zoë.krp still holds "zo".
        QCOMPARE(liste->model()->rowCount(), 1);

        krp::test::Focaliser(filtre);
        QTest::keyClick(filtre, Qt::Key_Escape);
        QVERIFY(barre->isHidden());
        QCOMPARE(filtre->text(), QString());
        QCOMPARE(liste->geometry(), place);
        QCOMPARE(liste->model()->rowCount(), 4);
        fenetre.close();
    }

    // Escape in the list clears the filter while it shows; hidden, Escape does nothing.
    void echapDansLaListe() {
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "Zo\xE9");
        banc.ajouterKRP("b.krp", "Bob");
        banc.ecrireIni(banc.dossierKRP());
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        auto* barre = banc.controle<QWidget>("barreFiltre");
        auto* filtre = banc.controle<QLineEdit>("txtFiltre");
        krp::test::Focaliser(liste);
        QTest::keyClick(liste, Qt::Key_Escape);
        QVERIFY(fenetre.isVisible());
        QCOMPARE(liste->model()->rowCount(), 2);
        QTest::keyClick(liste, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(!barre->isHidden());
        filtre->setText(QStringLiteral("zo"));
        QCOMPARE(liste->model()->rowCount(), 1);
        krp::test::Focaliser(liste);
        QTest::keyClick(liste, Qt::Key_Escape);
        QVERIFY(barre->isHidden());
        QCOMPARE(filtre->text(), QString());
        QCOMPARE(liste->model()->rowCount(), 2);
        QVERIFY(fenetre.isVisible());
        fenetre.close();
    }

    void exportDesLignesMontrees() {
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "Zo\xE9", "N", 30);
        banc.ajouterKRP("b.krp", "Bob;H\xE9l\xE8ne", "N", 10);
        banc.ajouterKRP("c.krp", "Ana", "N", 20);
        banc.ecrireIni(banc.dossierKRP());
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        // By size the order is b (10), c (20), a (30), unlike the folder's. The filter "E" then
        // drops c.krp, which has no e in its author, level name or file name. The export must
        // therefore hold b, then a.
        liste->sortByColumn(3, Qt::AscendingOrder);
        QTest::keyClick(liste, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(banc.controle<QLineEdit>("txtFiltre"), QStringLiteral("E"));

        const std::string csv = banc.dossier / "liste Łukasz.csv";
        banc.dialogues.reponsesFichier = {csv};
        QVERIFY(Menu(liste, 0, "mnuExporter"));
        const std::string d = banc.dossierKRP();
        // The file starts with the UTF-8 byte order mark and ends its lines with CRLF. Bob's
        // author field is quoted because it contains the separator. The mark is a literal of its
        // own because the A of "Auteur" is a hexadecimal digit and would be swallowed by the \xBF
        // before it.
        QCOMPARE(QString::fromStdString(krp::test::LireTexte(csv)),
                 QString::fromStdString("\xEF\xBB\xBF"
                                        "Auteur;Nom du niveau;Niveau;Taille;Fichier;Chemin\r\n"
                                        "\"Bob;Hélène\";N;1;10;b.krp;" +
                                        d + "b.krp\r\nZoé;N;1;30;a.krp;" + d + "a.krp\r\n"));
        fenetre.close();
    }

    void comparaisonDeDeuxLignes() {
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "Zo\xE9", "N", 3);
        banc.ajouterKRP("b.krp", "?ukasz", "N", 5);
        banc.ajouterKRP("c.krp", "Ana", "N", 1);
        banc.ecrireIni(banc.dossierKRP());
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        krp::test::Focaliser(liste);
        QTest::keyClick(liste, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(!Menu(liste, 0, "mnuComparer"));
        Cliquer(liste, 2, Qt::ControlModifier);
        QVERIFY(Menu(liste, 0, "mnuComparer"));
        QCOMPARE(banc.dialogues.comparaisons.size(), std::size_t{1});
        const auto& comparaison = banc.dialogues.comparaisons[0];
        QCOMPARE(QString::fromStdString(comparaison.lignes.at(1).premier), QStringLiteral("Zoé"));
        QCOMPARE(QString::fromStdString(comparaison.lignes.at(1).second), QStringLiteral("?ukasz"));
        QCOMPARE(QString::fromStdString(comparaison.ecart),
                 QStringLiteral("Premier écart au mouvement 4\u00a0: la fin des "
                                "mouvements dans le premier, Haut dans le "
                                "second."));
        fenetre.close();
    }

    void laListeSuitLeDossier() {
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "Zo\xE9");
        banc.ajouterKRP("b.krp", "Bob");
        banc.ajouterKRP("modele.krp", "H\xE9l\xE8ne", "N", 4);
        banc.ecrireIni(banc.dossierKRP());
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        auto* nom = banc.controle<QLineEdit>("txtNom");
        Cliquer(liste, 0);
        Cliquer(liste, 1, Qt::ControlModifier);
        QTest::keyClick(liste, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(banc.controle<QLineEdit>("txtFiltre"), QStringLiteral("krp"));
        krp::test::Focaliser(nom);
        QSignalSpy remises(liste->model(), &QAbstractItemModel::modelReset);

        // Another program writes a record: it shows, the rows chosen stay chosen, and the
        // focus stays where it was.
        QProcess copie;
#ifdef _WIN32
        copie.start(QStringLiteral("cmd"), {QStringLiteral("/c"), QStringLiteral("copy"),
                                            krp::CheminVersQt(banc.dossierKRP() + "modele.krp"),
                                            krp::CheminVersQt(banc.dossierKRP() + "c Łukasz.krp")});
#else
        copie.start(QStringLiteral("cp"), {krp::CheminVersQt(banc.dossierKRP() + "modele.krp"),
                                           krp::CheminVersQt(banc.dossierKRP() + "c Łukasz.krp")});
#endif
        QVERIFY(copie.waitForFinished());
        QTRY_COMPARE_WITH_TIMEOUT(liste->model()->rowCount(), 4, 30000);
        QCOMPARE(Cellule(liste, 2, 4), QStringLiteral("c Łukasz.krp"));
        QCOMPARE(LignesChoisies(liste), (QList<int>{0, 1}));
        QVERIFY(nom->hasFocus());
        QCOMPARE(banc.controle<QLabel>("lblCompteFiltre")->text(), QStringLiteral("4 sur 4"));

        // The tool's own write is refreshed once, by the action: its notices, whenever the
        // system delivers them, find the folder as that refresh read it.
        auto* suivi = fenetre.findChild<krp::SuiviDossier*>();
        QVERIFY(suivi != nullptr && suivi->suit());
        QSignalSpy regards(suivi, &krp::SuiviDossier::dossierRegarde);
        remises.clear();
        banc.dialogues.reponsesSaisir = {"Ana"};
        QVERIFY(Menu(liste, 0, "mnuNommerAuteur"));
        QCOMPARE(Cellule(liste, 0, 0), QStringLiteral("Ana"));
        const auto apresLAction = remises.count();
        QTRY_VERIFY_WITH_TIMEOUT(regards.count() >= 1, 30000);
        QCOMPARE(regards.at(0).at(0).toBool(), false);
        QCOMPARE(remises.count(), apresLAction);

        // Nothing is refreshed while a box is open; once it is closed, the change shows.
        QSignalSpy reports(suivi, &krp::SuiviDossier::regardReporte);
        QDialog boite(&fenetre);
        boite.setObjectName(QStringLiteral("boiteOuverte"));
        boite.open();
        QVERIFY(QTest::qWaitForWindowExposed(&boite));
        krp::test::EcrireOctets(banc.dossierKRP() + "d.krp",
                                krp::test::FixtureKRP{"N", "\xC8ve", 1, {38}}.octets());
        QTRY_VERIFY_WITH_TIMEOUT(reports.count() >= 2, 30000);
        QCOMPARE(liste->model()->rowCount(), 4);
        boite.reject();
        QTRY_COMPARE_WITH_TIMEOUT(liste->model()->rowCount(), 5, 30000);

        // A folder changed over and over costs one refresh a second at most, and its last
        // state shows.
        QList<qint64> instants;
        QElapsedTimer duree;
        duree.start();
        connect(suivi, &krp::SuiviDossier::rafraichissementDemande, this,
                [&] { instants << duree.elapsed(); });
        for (int k = 0; duree.elapsed() < 2500; ++k) {
            krp::test::EcrireOctets(banc.dossierKRP() + "boucle" + std::to_string(k % 5) + ".krp",
                                    krp::test::FixtureKRP{"N", "Boucle", 1, {38}}.octets());
            QTest::qWait(10);
        }
        QTRY_COMPARE_WITH_TIMEOUT(liste->model()->rowCount(), 10, 30000);
        QVERIFY(!instants.isEmpty());
        for (qsizetype k = 1; k < instants.size(); ++k) {
            QVERIFY2(instants[k] - instants[k - 1] >= 950,
                     qPrintable(QStringLiteral("%1 ms").arg(instants[k] - instants[k - 1])));
        }
        disconnect(suivi, nullptr, this, nullptr);
        fenetre.close();
    }

#ifndef _WIN32
    // A folder removed and made again by another program (a restore, a synchronisation) is
    // followed again once it is listed again.
    void laListeSuitUnDossierRefait() {
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "Zo\xE9");
        banc.ecrireIni(banc.dossierKRP());
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        QCOMPARE(liste->model()->rowCount(), 1);
        const std::string dossier = banc.dossierKRP();
        std::filesystem::remove_all(dossier);
        QTRY_COMPARE_WITH_TIMEOUT(liste->model()->rowCount(), 0, 30000);
        std::filesystem::create_directory(dossier);
        krp::test::EcrireOctets(dossier + "b.krp", krp::test::FixtureKRP{"N",
                                                                         "Bob",
                                                                         1,
                                                                         { 38 }}
                                                       .octets());
        QTest::keyClick(&fenetre, Qt::Key_F5);
        QCOMPARE(liste->model()->rowCount(), 1);
        krp::test::EcrireOctets(dossier + "c \xC5\x81ukasz.krp", krp::test::FixtureKRP{"N",
                                                                                       "\xC8ve",
                                                                                       1,
                                                                                       { 38 }}
                                                                     .octets());
        QTRY_COMPARE_WITH_TIMEOUT(liste->model()->rowCount(), 2, 30000);
        fenetre.close();
    }
#endif

    // However many records the folder holds, one written in place by another program shows;
    // one being written (shorter than a header) is waited for rather than cutting the list.
    void laListeSuitUnGrandDossierSansSeCouper() {
        BancFenetre banc;
        for (int k = 0; k < 2001; ++k) banc.ajouterKRP("r" + std::to_string(k) + ".krp", "Zo\xE9");
        banc.ecrireIni(banc.dossierKRP());
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        QCOMPARE(liste->model()->rowCount(), 2001);
        auto* suivi = fenetre.findChild<krp::SuiviDossier*>();
        QVERIFY(suivi != nullptr);

        krp::test::EcrireOctets(banc.dossierKRP() + "r0.krp",
                                krp::test::FixtureKRP{"N", "\xC8ve \xC5", 1, {38}}.octets());
        QTRY_COMPARE_WITH_TIMEOUT(Cellule(liste, 0, 0), QStringLiteral("Ève Å"), 30000);

        QSignalSpy regards(suivi, &krp::SuiviDossier::dossierRegarde);
        const auto entier = krp::test::FixtureKRP{
            "N",
            "\xC9"
            "crit",
            1,
            {38}}.octets();
        krp::test::EcrireOctets(banc.dossierKRP() + "0 \xC5\x81ukasz.krp",
                                std::vector<std::uint8_t>(entier.begin(), entier.begin() + 10));
        QTRY_VERIFY_WITH_TIMEOUT(regards.count() >= 3, 30000);
        QCOMPARE(liste->model()->rowCount(), 2001);
        krp::test::EcrireOctets(banc.dossierKRP() + "0 \xC5\x81ukasz.krp", entier);
        QTRY_COMPARE_WITH_TIMEOUT(liste->model()->rowCount(), 2002, 30000);
        QCOMPARE(Cellule(liste, 0, 0), QStringLiteral("Écrit"));
        QVERIFY(banc.dialogues.annonces.empty());

        // One that stays short is a broken record: the list stops there, as F5 would, and
        // says so in a note rather than a box.
        krp::test::EcrireOctets(banc.dossierKRP() + "00.krp", std::vector<std::uint8_t>(10, 1));
        QTRY_COMPARE_WITH_TIMEOUT(liste->model()->rowCount(), 1, 30000);
        QCOMPARE(Cellule(liste, 0, 0), QStringLiteral("Écrit"));
        QCOMPARE(banc.dialogues.annonces.size(), std::size_t{1});
        QVERIFY2(QString::fromStdString(banc.dialogues.annonces[0])
                     .startsWith(
                         QStringLiteral("La liste s'arrête à un enregistrement illisible\u00a0: ")),
                 banc.dialogues.annonces[0].c_str());
        QVERIFY(banc.dialogues.appels.empty());
        fenetre.close();
    }
};

KRP_QTEST_MAIN(TestPlusieurs)
#include "plusieurs_test.moc"
