#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "records/acces_krp.h"
#include "support/fixture_krp.h"
#include "ui/banc_fenetre.h"
#include "ui/main_qt.h"

using krp::test::Appel;
using krp::test::BancFenetre;
using krp::test::Cellule;
using krp::test::RepondeurBoite;

namespace {

// fromStdString decodes UTF-8. That suits paths and the texts LireKRP gives back, but not the raw
// Windows-1252 bytes the bench puts into records.
QString Q(const std::string& texte) { return QString::fromStdString(texte); }

// The settings file as text with LF line ends: Windows' profile functions write CRLF.
QString TexteIni(const std::string& chemin) {
    QString texte = Q(krp::test::LireTexte(chemin));
#ifdef _WIN32
    texte.remove(QLatin1Char('\r'));
#endif
    return texte;
}

// The file names of the list, top to bottom.
QString Fichiers(QTreeView* liste) {
    QStringList fichiers;
    // Rows are read from the model the view shows, so they follow the current sort. Column 4 is
    // the file name, the one column where the four records of BancQuatre never tie.
    for (int ligne = 0; ligne < liste->model()->rowCount(); ++ligne)
        fichiers << Cellule(liste, ligne, 4);
    return fichiers.join(QLatin1Char(' '));
}

// Empty when nothing is selected. With several rows selected it gives the first that
// selectedRows() lists, which need not be the topmost, so these tests keep to a single row.
QString FichierSelectionneALEcran(QTreeView* liste) {
    const auto selection = liste->selectionModel()->selectedRows();
    return selection.isEmpty() ? QString() : Cellule(liste, selection.front().row(), 4);
}

// The scroll must come first: sectionViewportPosition() is relative to what is visible, and a
// column out of view would put the click outside the header. The 10 pixels keep the click clear of
// the section's left edge, where a press would start a resize instead of a sort.
void CliquerEntete(QTreeView* liste, int colonne) {
    QHeaderView* entete = liste->header();
    liste->scrollTo(liste->model()->index(0, colonne));
    const QPoint point(entete->sectionViewportPosition(colonne) + 10, entete->height() / 2);
    QTest::mouseClick(entete->viewport(), Qt::LeftButton, {}, point);
}

// Four records whose columns each order them differently: as texts "-1" < "10" < "2" and
// "0" < "10" < "2" < "40000"; c and D tie on the author (case), the level name (case and
// accent) and the level number. Their folder's order is a, b, c, D.
struct BancQuatre : BancFenetre {
    BancQuatre() {
        krp::test::AjouterDossier(dossierKRP());
        ecrire("a.krp", "Niveau 2", "Zo\xE9", 10, 2);
        ecrire("b.krp", "niveau 10", "\xE9mile", 0xFFFF, 40000);
        ecrire("c.krp", "\xC9toile", "Bob", 2, 10);
        ecrire("D.krp", "etoile", "bob", 2, 0);
        ecrireIni(dossierKRP());
    }
    void ecrire(const std::string& nom, const std::string& niveau, const std::string& auteur,
                std::uint16_t numero, std::size_t mouvements) const {
        krp::test::EcrireOctets(
            dossierKRP() + nom,
            krp::test::FixtureKRP{niveau, auteur, numero, std::vector<std::uint8_t>(mouvements, 38)}
                .octets());
    }
    QTreeView* liste() const { return controle<QTreeView>("lstvNoms"); }
    // Selects the row of the file from the keyboard, as a user would.
    void selectionnerAuClavier(const QString& fichier) const {
        krp::test::Focaliser(liste());
        QTest::keyClick(liste(), Qt::Key_Home);
        for (int ligne = 0; ligne < liste()->model()->rowCount(); ++ligne) {
            if (FichierSelectionneALEcran(liste()) == fichier) return;
            QTest::keyClick(liste(), Qt::Key_Down);
        }
        QCOMPARE(FichierSelectionneALEcran(liste()), fichier);
    }
};

// Drops the local file or folder on the control as a file manager would; true when the
// control took it.
bool Deposer(QWidget* cible, const std::string& chemin) {
    // The data lives on the stack: sendEvent() delivers at once, so it outlasts both events. The
    // path is given as text beside the URL because a line edit takes dropped text by itself; the
    // drop on txtPath thus checks that the path is opened as a folder or record and not merely
    // inserted.
    QMimeData donnees;
    donnees.setUrls({QUrl::fromLocalFile(Q(chemin))});
    donnees.setText(Q(chemin));
    const QPoint centre = cible->rect().center();
    // The enter event comes before the drop because Qt hands a drop to the widget that accepted
    // the drag. A refusal at this stage ends the attempt, as it would with a real mouse.
    QDragEnterEvent entree(centre, Qt::CopyAction | Qt::MoveAction, &donnees, Qt::LeftButton, {});
    QApplication::sendEvent(cible, &entree);
    if (!entree.isAccepted()) return false;
    QDropEvent depot(centre, Qt::CopyAction | Qt::MoveAction, &donnees, Qt::LeftButton, {});
    QApplication::sendEvent(cible, &depot);
    return depot.isAccepted();
}

}  // namespace

// The list beyond its five columns: sorting, the keyboard, the selection kept.
class TestListe : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // QtTest runs this after each data row too, once the slot's own objects are gone, so a window
    // left behind is charged to the case that left it.
    void cleanup() { QCOMPARE(krp::test::FenetresOuvertes(), QString()); }

    // The expected orders are ascending; the tests reverse them for descending. Ties fall back on
    // the file name: c.krp and D.krp share the author "bob" once case is set aside, and c comes
    // before D.
    void trierParColonne_data() {
        QTest::addColumn<int>("colonne");
        QTest::addColumn<QString>("croissant");
        QTest::newRow("Auteur") << 0 << "c.krp D.krp b.krp a.krp";
        // Digits inside the names compare as numbers: with case and accents aside the keys are
        // etoile, etoile, niveau 2, niveau 10. A plain text order would put "niveau 10" ahead of
        // "Niveau 2" and swap a.krp and b.krp.
        QTest::newRow("Nom du niveau") << 1 << "c.krp D.krp a.krp b.krp";
        QTest::newRow("Niveau") << 2 << "b.krp c.krp D.krp a.krp";
        QTest::newRow("Taille") << 3 << "D.krp a.krp c.krp b.krp";
        // Case is set aside here too; by character codes the capital D would come before a, b and
        // c.
        QTest::newRow("Fichier") << 4 << "a.krp b.krp c.krp D.krp";
    }
    // Follows one column through its life: the folder's own order, a first click for ascending, a
    // second for descending, then a refresh that must keep the sort.
    void trierParColonne() {
        QFETCH(int, colonne);
        QFETCH(QString, croissant);
        BancQuatre banc;
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QCOMPARE(Fichiers(banc.liste()), QStringLiteral("a.krp b.krp c.krp D.krp"));
        QHeaderView* entete = banc.liste()->header();
        QVERIFY(entete->isSortIndicatorShown());
        // Section -1 means no column is sorted yet, although the indicator is enabled. This is
        // what makes the first click ascending rather than a reversal.
        QCOMPARE(entete->sortIndicatorSection(), -1);

        CliquerEntete(banc.liste(), colonne);
        QCOMPARE(Fichiers(banc.liste()), croissant);
        QCOMPARE(entete->sortIndicatorSection(), colonne);
        QCOMPARE(entete->sortIndicatorOrder(), Qt::AscendingOrder);

        CliquerEntete(banc.liste(), colonne);
        QStringList inverse = croissant.split(QLatin1Char(' '));
        // Descending is the exact mirror, ties included: by author, c D b a becomes a b D c, so
        // the file name that breaks a tie is reversed as well.
        std::reverse(inverse.begin(), inverse.end());
        QCOMPARE(Fichiers(banc.liste()), inverse.join(QLatin1Char(' ')));
        QCOMPARE(entete->sortIndicatorOrder(), Qt::DescendingOrder);

        // The sort holds across a refresh, and is remembered beside the untouched path.
        banc.controle<QPushButton>("cmdRefresh")->click();
        QCOMPARE(Fichiers(banc.liste()), inverse.join(QLatin1Char(' ')));
        // Columns are stored counting from 1, so section 0 is written as colonne=1. The file is
        // read while the window is still open: the sort must be saved when it changes, not when
        // the window closes.
        QCOMPARE(TexteIni(banc.fichierIni()),
                 Q("[Configuration]\npath=" + banc.dossierKRP() +
                   "\n[Liste]\ncolonne=" + std::to_string(colonne + 1) + "\nordre=decroissant\n"));
        fenetre.close();
    }

    // The same sorts from the keyboard: Shift+F10, "Trier par", a column, then an order.
    void trierParLeMenu_data() { trierParColonne_data(); }
    void trierParLeMenu() {
        QFETCH(int, colonne);
        QFETCH(QString, croissant);
        BancQuatre banc;
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        banc.selectionnerAuClavier(QStringLiteral("a.krp"));
        const auto choisir = [&](int bas) {
            RepondeurBoite menu([&](QWidget* boite) {
                QTest::keyClick(boite, Qt::Key_T);  // "&Trier par"
                QWidget* sousMenu = QApplication::activePopupWidget();
                QCOMPARE(sousMenu->objectName(), QStringLiteral("mnuTrierPar"));
                for (int i = 0; i < bas; ++i) QTest::keyClick(sousMenu, Qt::Key_Down);
                QTest::keyClick(sousMenu, Qt::Key_Return);
            });
            // The list's keys are its shortcuts: they reach it once its window is active again
            // after the menu before.
            krp::test::Focaliser(banc.liste());
            QTest::keyClick(banc.liste(), Qt::Key_F10, Qt::ShiftModifier);
            QTRY_VERIFY(menu.done());
        };
        auto* sousMenu = banc.controle<QMenu>("mnuTrierPar");
        const auto coches = [&] {
            QStringList noms;
            for (QAction* action : sousMenu->actions()) {
                if (action->isChecked()) noms << action->text();
            }
            return noms.join(QLatin1Char('+'));
        };
        Q_EMIT sousMenu->aboutToShow();
        QCOMPARE(coches(), QString());  // the folder's order: nothing ticked

        choisir(colonne);
        QCOMPARE(Fichiers(banc.liste()), croissant);
        Q_EMIT sousMenu->aboutToShow();
        const QString entete =
            banc.liste()->model()->headerData(colonne, Qt::Horizontal).toString();
        QCOMPARE(coches(), entete + QStringLiteral("+Croissant"));

        choisir(6);  // past the five columns and the separator: "Décroissant"
        QStringList inverse = croissant.split(QLatin1Char(' '));
        std::reverse(inverse.begin(), inverse.end());
        QCOMPARE(Fichiers(banc.liste()), inverse.join(QLatin1Char(' ')));
        Q_EMIT sousMenu->aboutToShow();
        QCOMPARE(coches(), entete + QStringLiteral("+Décroissant"));
        QCOMPARE(banc.liste()->header()->sortIndicatorSection(), colonne);
        // Remembered as a click on the header is.
        QCOMPARE(TexteIni(banc.fichierIni()),
                 Q("[Configuration]\npath=" + banc.dossierKRP() +
                   "\n[Liste]\ncolonne=" + std::to_string(colonne + 1) + "\nordre=decroissant\n"));
        fenetre.close();
    }

    // A stored colonne=1 comes back as section 0. The sort changes only what is shown: c.krp is on
    // the top row, yet the name box holds Zoé, the author of a.krp. The settings are then read
    // raw, not through TexteIni, so a rewrite that changed nothing but line ends would be noticed
    // as well.
    void triReluAuDemarrageSansChangerLeNom() {
        BancQuatre banc;
        // Replaces the settings written by the bench's constructor, hence its place before
        // ouvrir().
        krp::test::EcrireTexte(banc.fichierIni(), "[Configuration]\npath=" + banc.dossierKRP() +
                                                      "\n[Liste]\ncolonne=1\nordre=croissant\n");
        banc.ouvrir();
        QCOMPARE(Fichiers(banc.liste()), QStringLiteral("c.krp D.krp b.krp a.krp"));
        QCOMPARE(banc.liste()->header()->sortIndicatorSection(), 0);
        // The name box takes the first record of the folder, not the first one shown.
        QCOMPARE(banc.controle<QLineEdit>("txtNom")->text(), QStringLiteral("Zoé"));
        // Nothing changed: nothing is written.
        QCOMPARE(Q(krp::test::LireTexte(banc.fichierIni())),
                 Q("[Configuration]\npath=" + banc.dossierKRP() +
                   "\n[Liste]\ncolonne=1\nordre=croissant\n"));
    }

    // A key of 0 stands for no key at all: the test then sends the context-menu event itself. Keys
    // and modifiers travel as int and are cast back before use.
    void menuAuClavier_data() {
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("modificateurs");
        QTest::newRow("Maj+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        QTest::newRow("touche Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        // What Windows makes of Shift+F10, and X11 of the Menu key.
        QTest::newRow("demande du clavier") << 0 << int(Qt::NoModifier);
    }
    void menuAuClavier() {
        QFETCH(int, touche);
        QFETCH(int, modificateurs);
        BancQuatre banc;
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        banc.selectionnerAuClavier(QStringLiteral("c.krp"));
        // Queued before the menu opens, because the menu's first item asks for the new author as
        // soon as it is picked.
        banc.dialogues.reponsesSaisir.push_back("Carl");
        const QRect ligne = banc.liste()->visualRect(banc.liste()->currentIndex());
        // The row is turned into screen coordinates because the menu's geometry is in those. It is
        // measured before the menu opens, as the rename may refresh the list. Two extra pixels of
        // height let the menu start just under the row: a row 17 high at y = 100 accepts corners
        // from 100 to 118.
        const QRect ligneALEcran(banc.liste()->viewport()->mapToGlobal(ligne.topLeft()),
                                 ligne.size() + QSize(0, 2));
        // Name and position are copied out while the menu is open, since it is gone by the time
        // they are checked.
        QPoint coin;
        QString menu;
        RepondeurBoite repondeur([&](QWidget* boite) {
            menu = boite->objectName();
            coin = boite->geometry().topLeft();
            QTest::keyClick(boite, Qt::Key_Return);  // its first item, "Renommer l'auteur"
        });
        if (touche != 0) {
            QTest::keyClick(banc.liste(), Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
        } else {
            // The event's point, near the list's top left corner, is deliberately not on c.krp's
            // row. The menu must still open at that row, which shows that a keyboard request is
            // placed by the current row and not by the event's position.
            QContextMenuEvent demande(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                      banc.liste()->mapToGlobal(QPoint(1, 1)));
            QApplication::sendEvent(banc.liste(), &demande);
        }
        QTRY_VERIFY(repondeur.done());
        QVERIFY(fenetre.isVisible());
        QCOMPARE(menu, QStringLiteral("mnuEdition"));
        QVERIFY2(ligneALEcran.contains(coin),
                 qPrintable(QStringLiteral("%1,%2").arg(coin.x()).arg(coin.y())));
        QCOMPARE(Q(banc.fenetre->FichierSelectionne()), QStringLiteral("c.krp"));
        QCOMPARE(Q(krp::LireKRP(banc.dossierKRP() + "c.krp").valeur().enregistrement.Auteur),
                 QStringLiteral("Carl"));
        fenetre.close();
    }

    void raccourcisDeLaListe_data() {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QKeySequence>("touches");
        QTest::addColumn<QString>("appels");  // the boxes asked, in order
        QTest::newRow("F2") << "lstvNoms" << QKeySequence(Qt::Key_F2) << "Saisir";
        QTest::newRow("Ctrl+C") << "lstvNoms" << QKeySequence(QKeySequence::Copy)
                                << "Sablier Sablier EcrirePressePapier";
        QTest::newRow("Ctrl+V demande")
            << "lstvNoms" << QKeySequence(QKeySequence::Paste) << "Confirmer";
        QTest::newRow("Suppr ne fait rien") << "lstvNoms" << QKeySequence(Qt::Key_Delete) << "";
        QTest::newRow("Ctrl+C dans txtNom") << "txtNom" << QKeySequence(QKeySequence::Copy) << "";
        QTest::newRow("F2 dans txtPath") << "txtPath" << QKeySequence(Qt::Key_F2) << "";
    }
    void raccourcisDeLaListe() {
        QFETCH(QString, controle);
        QFETCH(QKeySequence, touches);
        QFETCH(QString, appels);
        BancQuatre banc;
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        banc.selectionnerAuClavier(QStringLiteral("b.krp"));
        auto* cible = banc.controle<QWidget>(controle.toLatin1().constData());
        krp::test::Focaliser(cible);
        QTest::keySequence(cible, touches);
        QStringList genres;
        const char* const noms[] = {"Informer",         "Confirmer",          "Saisir",
                                    "LirePressePapier", "EcrirePressePapier", "Sablier"};
        for (const Appel& appel : banc.dialogues.appels)
            genres << QString::fromLatin1(noms[int(appel.genre)]);
        QCOMPARE(genres.join(QLatin1Char(' ')), appels);
        if (!appels.isEmpty())
            QCOMPARE(Q(banc.fenetre->FichierSelectionne()), QStringLiteral("b.krp"));
        for (const char* fichier : {"a.krp", "b.krp", "c.krp", "D.krp"})
            QVERIFY(QFileInfo::exists(Q(banc.dossierKRP() + fichier)));
        fenetre.close();
    }

    // An open menu takes the keys: the list's own do nothing then. X11 sends the menu key
    // after its request for the menu, which is open by then: it opens once.
    void touchesDeLaListeMenuOuvert_data() {
        QTest::addColumn<QKeySequence>("touches");
        QTest::newRow("F2") << QKeySequence(Qt::Key_F2);
        QTest::newRow("Ctrl+C") << QKeySequence(QKeySequence::Copy);
        QTest::newRow("Ctrl+V") << QKeySequence(QKeySequence::Paste);
        QTest::newRow("touche Menu") << QKeySequence(Qt::Key_Menu);
        QTest::newRow("Maj+F10") << QKeySequence(Qt::SHIFT | Qt::Key_F10);
    }
    void touchesDeLaListeMenuOuvert() {
        QFETCH(QKeySequence, touches);
        BancQuatre banc;
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        banc.selectionnerAuClavier(QStringLiteral("c.krp"));
        bool toujoursLui = false;
        RepondeurBoite repondeur([&](QWidget* menu) {
            QTest::keySequence(menu, touches);
            QApplication::processEvents();
            toujoursLui = QApplication::activePopupWidget() == menu;
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        QContextMenuEvent demande(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                  banc.liste()->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(banc.liste(), &demande);
        QTRY_VERIFY(repondeur.done());
        QVERIFY(toujoursLui);
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        QVERIFY(banc.dialogues.appels.empty());
        for (const char* fichier : {"a.krp", "b.krp", "c.krp", "D.krp"})
            QVERIFY(QFileInfo::exists(Q(banc.dossierKRP() + fichier)));
        fenetre.close();
    }

    void raccourcisMontresDansLeMenu() {
        BancFenetre banc;
        banc.ouvrir();
        QStringList raccourcis;
        // The empty places in the expected text are the second and third items, which have no
        // shortcut. toString() gives the portable form, so the French texts do not turn Ctrl into
        // another word.
        for (QAction* action : banc.controle<QMenu>("mnuEdition")->actions().mid(0, 5))
            raccourcis << action->shortcut().toString();
        QCOMPARE(raccourcis.join(QLatin1Char('|')), QStringLiteral("F2|||Ctrl+C|Ctrl+V"));
    }

    // Coming into the list selects its current row (TestClavier); with no row at all the
    // list's keys do nothing.
    void raccourcisSansAucuneLigne() {
        BancFenetre banc;
        krp::test::AjouterDossier(banc.dossierKRP());
        banc.ecrireIni(banc.dossierKRP());
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        krp::test::Focaliser(liste);
        for (const QKeySequence& touches :
             {QKeySequence(Qt::Key_F2), QKeySequence(QKeySequence::Copy),
              QKeySequence(QKeySequence::Paste), QKeySequence(Qt::SHIFT | Qt::Key_F10),
              QKeySequence(Qt::Key_Menu)}) {
            QTest::keySequence(liste, touches);
            QVERIFY(QApplication::activePopupWidget() == nullptr);
        }
        QContextMenuEvent demande(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                  liste->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(liste, &demande);
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        QVERIFY(banc.dialogues.appels.empty());
        QVERIFY(banc.fenetre->FichierSelectionne().empty());
        fenetre.close();
    }

    void f5Rafraichit() {
        BancQuatre banc;
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        banc.ecrire("e.krp", "N", "Eve", 1, 1);
        auto* nom = banc.controle<QLineEdit>("txtNom");
        krp::test::Focaliser(nom);
        QTest::keyClick(nom, Qt::Key_F5);
        QCOMPARE(banc.liste()->model()->rowCount(), 5);
        fenetre.close();
    }

    void selectionGardee_data() {
        QTest::addColumn<int>("tri");  // the column sorted first; -1 for none
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("apres");
        QTest::newRow("renommer") << -1 << "renommer"
                                  << "a.krp b.krp c.krp D.krp";
        // Sorted by author the list is c D b a. Once c.krp belongs to Yvan the keys are bob,
        // emile, yvan, zoe, so c.krp goes from the first row to the third and the selection must
        // go with it.
        QTest::newRow("renommer, la ligne change de rang") << 0 << "renommer"
                                                           << "D.krp b.krp c.krp a.krp";
        // By size the list is D a c b, for 0, 2, 10 and 40000 moves. The pasted text holds one
        // move, so c.krp drops to size 1 and passes in front of a.krp.
        QTest::newRow("coller, la ligne change de rang") << 3 << "coller"
                                                         << "D.krp c.krp a.krp b.krp";
    }
    void selectionGardee() {
        QFETCH(int, tri);
        QFETCH(QString, action);
        QFETCH(QString, apres);
        BancQuatre banc;
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        // The sort comes before the selection, so that the record is chosen in the order the
        // action will then disturb.
        if (tri >= 0) CliquerEntete(banc.liste(), tri);
        banc.selectionnerAuClavier(QStringLiteral("c.krp"));
        // Answers for both actions are queued whichever one runs; the other's simply stay unused.
        banc.dialogues.reponsesSaisir.push_back("Yvan");
        banc.dialogues.reponsesConfirmer.push_back(true);
        banc.dialogues.pressePapier = "1 Haut \r\n";
        QTest::keySequence(banc.liste(), action == QStringLiteral("renommer")
                                             ? QKeySequence(Qt::Key_F2)
                                             : QKeySequence(QKeySequence::Paste));
        QCOMPARE(Fichiers(banc.liste()), apres);
        QCOMPARE(FichierSelectionneALEcran(banc.liste()), QStringLiteral("c.krp"));
        fenetre.close();
    }

    // An empty `chemin` means the drop must be refused. A folder opens with no selection, with or
    // without its final separator; a record opens its folder and is selected, and its extension
    // may be in capitals.
    void deposer_data() {
        QTest::addColumn<QString>("cible");
        QTest::addColumn<QString>("depose");  // under the test's folder
        QTest::addColumn<QString>("chemin");  // the path box after the drop; "" if refused
        QTest::addColumn<QString>("selection");
        QTest::newRow("dossier") << "frmExporerKRP"
                                 << "autre"
                                 << "autre/"
                                 << "";
        QTest::newRow("dossier sur la liste") << "lstvNoms"
                                              << "autre/"
                                              << "autre/"
                                              << "";
        QTest::newRow("record") << "frmExporerKRP"
                                << "autre/y.krp"
                                << "autre/"
                                << "y.krp";
        QTest::newRow("record sur txtPath") << "txtPath"
                                            << "autre/Z.KRP"
                                            << "autre/"
                                            << "Z.KRP";
        QTest::newRow("autre fichier") << "frmExporerKRP"
                                       << "autre/notes.txt"
                                       << ""
                                       << "";
    }
    void deposer() {
        QFETCH(QString, cible);
        QFETCH(QString, depose);
        QFETCH(QString, chemin);
        QFETCH(QString, selection);
        BancQuatre banc;
        const std::string autre = banc.dossier / krp::test::Natif("autre/");
        krp::test::AjouterDossier(autre);
        // y.krp and Z.KRP are not on the first row, so finding them selected shows that the
        // dropped file was looked up and not that the list fell back on its top row.
        for (const char* nom : {"x.krp", "y.krp", "Z.KRP"}) {
            krp::test::EcrireOctets(autre + nom, krp::test::FixtureKRP{"N", nom, 1, {38}}.octets());
        }
        krp::test::EcrireTexte(autre + "notes.txt", "x");
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        banc.selectionnerAuClavier(QStringLiteral("c.krp"));
        // The form's name stands for the window itself; the other names are controls looked up
        // inside it.
        QWidget* controle = cible == QStringLiteral("frmExporerKRP")
                                ? static_cast<QWidget*>(&fenetre)
                                : banc.controle<QWidget>(cible.toLatin1().constData());
        QCOMPARE(Deposer(controle, banc.dossier / krp::test::Natif(depose.toStdString())),
                 !chemin.isEmpty());
        auto* path = banc.controle<QLineEdit>("txtPath");
        if (chemin.isEmpty()) {
            // A refused drop must change nothing, and nothing can be awaited for that: the short
            // wait lets work posted by the drop run before the old path and selection are checked.
            // An accepted drop is polled for instead, as the folder may change after the event
            // returns.
            QTest::qWait(20);
            QCOMPARE(path->text(), Q(banc.dossierKRP()));
            QCOMPARE(FichierSelectionneALEcran(banc.liste()), QStringLiteral("c.krp"));
        } else {
            QTRY_COMPARE(path->text(), Q(banc.dossier / krp::test::Natif(chemin.toStdString())));
            QCOMPARE(Fichiers(banc.liste()), QStringLiteral("x.krp y.krp Z.KRP"));
            QCOMPARE(Q(banc.fenetre->configuration().CheminKRP), Q(autre));
            QCOMPARE(FichierSelectionneALEcran(banc.liste()), selection);
        }
        fenetre.close();
    }

    void selectionGardeeApresLeSelecteurAnnule() {
        BancQuatre banc;
        banc.ouvrir();
        banc.selectionnerAuClavier(QStringLiteral("c.krp"));
        // As typed, without its final separator: the same folder all the same.
        std::string sansSlash = banc.dossierKRP();
        // The folder's path ends with a separator, so this takes off exactly that one character.
        sansSlash.pop_back();
        banc.controle<QLineEdit>("txtPath")->setText(Q(sansSlash));
        // Built before the click because the folder box opens from within it; Escape is the cancel
        // under test.
        RepondeurBoite repondeur([](QWidget* boite) { QTest::keyClick(boite, Qt::Key_Escape); });
        banc.controle<QPushButton>("cmdSelectPath")->click();
        QTRY_VERIFY(repondeur.done());
        QCOMPARE(FichierSelectionneALEcran(banc.liste()), QStringLiteral("c.krp"));
    }

    void selectionPerdueQuandLeFichierDisparait() {
        BancQuatre banc;
        banc.ouvrir();
        banc.selectionnerAuClavier(QStringLiteral("c.krp"));
        ::unlink((banc.dossierKRP() + "c.krp").c_str());
        // With its file gone the selection becomes empty: it must not slide to the neighbouring
        // row, where the next command would hit a record nobody chose.
        banc.controle<QPushButton>("cmdRefresh")->click();
        QCOMPARE(FichierSelectionneALEcran(banc.liste()), QString());
        // A file of the same name in another folder is another file.
        banc.selectionnerAuClavier(QStringLiteral("a.krp"));
        const std::string autre = banc.dossier / krp::test::Natif("autre/");
        krp::test::AjouterDossier(autre);
        krp::test::EcrireOctets(autre + "a.krp", krp::test::FixtureKRP{"N", "X", 1, {38}}.octets());
        // Setting the text alone does not change folders; the refresh that follows reads it. Both
        // folders hold an a.krp, so a selection kept by bare file name would wrongly survive here.
        banc.controle<QLineEdit>("txtPath")->setText(Q(autre));
        banc.controle<QPushButton>("cmdRefresh")->click();
        QCOMPARE(FichierSelectionneALEcran(banc.liste()), QString());
    }
};

KRP_QTEST_MAIN(TestListe)

#include "liste_test.moc"
