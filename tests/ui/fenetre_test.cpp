#ifndef _WIN32
#include <signal.h>
#endif

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <fstream>

#include "records/acces_krp.h"
#include "support/fixture_krp.h"
#include "ui/arguments_fenetre.h"
#include "ui/banc_fenetre.h"
#include "ui/conversions.h"
#include "ui/dialogues_qt.h"
#include "ui/main_qt.h"
#include "ui/police.h"

using krp::test::BancFenetre;
using krp::test::Cellule;
using krp::test::RepondeurBoite;

namespace {

QString Q(const std::string& texte) { return QString::fromStdString(texte); }
[[maybe_unused]] QStringList L(std::initializer_list<const char*> textes) {
    QStringList liste;
    for (const char* texte : textes) liste << QString::fromUtf8(texte);
    return liste;
}

// A path written with "/", in the form the tool keeps it: with the system's separator.
QString N(const char* chemin) { return QDir::toNativeSeparators(QString::fromUtf8(chemin)); }
// Gives an optional so that it compares directly with cheminSauve(), which is empty as long as no
// path has been saved.
std::optional<std::string> NS(const char* chemin) { return N(chemin).toStdString(); }

// The folder of a first run.
#ifdef _WIN32
const char* const kDossierParDefaut = "C:\\Temp\\";
#else
const char* const kDossierParDefaut = "/tmp/";
#endif

QPoint CentreDeLaLigne(QTreeView* liste, int ligne) {
    return liste->visualRect(liste->model()->index(ligne, 0)).center();
}

}  // namespace

class TestFenetre : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test runs this after every test function and after every data row, so a window left open
    // is reported against the row that left it. Comparing with an empty string, instead of testing
    // a flag, puts the returned text in the failure message.
    void cleanup() { QCOMPARE(krp::test::FenetresOuvertes(), QString()); }

    void demarrage_data() {
        QTest::addColumn<QString>("ini");  // "-": no settings file
        QTest::addColumn<QString>("chemin");
        QTest::newRow("sans fichier") << QStringLiteral("-") << N(kDossierParDefaut);
        QTest::newRow("sans slash") << N("/jeux/Niveaux") << N("/jeux/Niveaux/");
        QTest::newRow("avec slash") << N("/jeux/Niveaux/") << N("/jeux/Niveaux/");
        // Differs from the "-" row: here ecrireIni() is called with an empty path, there it is not
        // called at all. Both must end on the default folder.
        QTest::newRow("vide") << QString() << N(kDossierParDefaut);
    }
    void demarrage() {
        QFETCH(QString, ini);
        QFETCH(QString, chemin);
        BancFenetre banc;
        // Must come before ouvrir(), since the start-up path is taken from the settings while the
        // window opens.
        if (ini != QStringLiteral("-")) banc.ecrireIni(ini.toStdString());
        banc.ouvrir();
        QCOMPARE(banc.controle<QLineEdit>("txtPath")->text(), chemin);
        QCOMPARE(Q(banc.fenetre->configuration().FichierIni), Q(banc.fichierIni()));
    }

    void demarrageRemplitLaListe() {
        BancFenetre banc;
        // Added before a.krp yet expected in row 1, so the test also fixes that the rows do not
        // follow the order of creation.
        banc.ajouterKRP("b.krp", "Bob");
        // The byte C9 is É in Windows-1252 and is not valid UTF-8 before a "t", so the expected
        // "Étoile" proves that the name is decoded. The hexadecimal escape ends at "t", which is
        // not a hexadecimal digit.
        banc.ajouterKRP("a.krp", "  Anne ", "\xC9toile", 0);  // raw Windows-1252
        banc.ecrireIni(banc.dossierKRP());
        banc.ouvrir();
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        QCOMPARE(liste->model()->rowCount(), 2);
        const QStringList premiere{Cellule(liste, 0, 0), Cellule(liste, 0, 1), Cellule(liste, 0, 2),
                                   Cellule(liste, 0, 3), Cellule(liste, 0, 4)};
        QCOMPARE(premiere,
                 (QStringList{QStringLiteral("  Anne "), QStringLiteral("Étoile"),
                              QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("a.krp")}));
        // The cell keeps the author's blanks as they stand in the file, "  Anne ", whereas the
        // name field receives the first row's author trimmed.
        QCOMPARE(banc.controle<QLineEdit>("txtNom")->text(), QStringLiteral("Anne"));
    }

    void legende() {
        BancFenetre banc;
        QCOMPARE(banc.ouvrir().windowTitle(),
                 QStringLiteral("Korvane - Traitement des fichiers KRP - V 1.2001.15"));
    }

    void disposition() {
        BancFenetre banc;
        auto& fenetre = banc.ouvrir();
        QCOMPARE(fenetre.size(), QSize(454, 279));
        QCOMPARE(fenetre.minimumSize(), fenetre.maximumSize());
        struct Attendu {
            const char* nom;
            QRect rectangle;
            const char* legende;
        };
        const Attendu attendus[] = {
            {"Label1", {16, 16, 257, 17}, "Chemin des KRP:"},
            {"txtPath", {16, 32, 209, 19}, nullptr},
            {"cmdSelectPath", {232, 32, 25, 17}, "..."},
            {"lstvNoms", {16, 56, 425, 169}, nullptr},
            {"Label2", {16, 224, 129, 17}, "Nouveau nom à inscrire :"},
            {"txtNom", {16, 240, 113, 19}, nullptr},
            {"cmdModifier", {144, 240, 97, 25}, "Modifier"},
            {"cmdRefresh", {248, 240, 89, 25}, "Rafraîchir"},
            {"cmdQuitter", {352, 240, 89, 25}, "Quitter"},
        };
        for (const auto& attendu : attendus) {
            auto* controle = banc.controle<QWidget>(attendu.nom);
            QCOMPARE(controle->geometry(), attendu.rectangle);
            if (attendu.legende == nullptr) continue;
            const QString legende = QString::fromUtf8(attendu.legende);
            QString texte;
            int largeur = 0;
            if (auto* etiquette = qobject_cast<QLabel*>(controle)) {
                texte = etiquette->text();
                // A label draws from its left edge: its caption shows whole when the ink
                // does, though the last letter's advance may pass the edge (Tahoma 8).
                const QRect encre = controle->fontMetrics().boundingRect(texte);
                QVERIFY2(encre.x() >= 0, attendu.nom);
                largeur = encre.x() + encre.width();
            } else {
                texte = qobject_cast<QPushButton*>(controle)->text();
                largeur = controle->fontMetrics().horizontalAdvance(texte) + 4;  // the frame
            }
            QCOMPARE(texte, legende);
            // Every caption shows whole.
            QVERIFY2(largeur <= controle->width(), attendu.nom);
            QVERIFY2(controle->fontMetrics().height() <= controle->height(), attendu.nom);
        }
        QVERIFY(banc.controle<QPushButton>("cmdQuitter")->isDefault());
        QVERIFY(banc.controle<QLineEdit>("txtNom")->text().isEmpty());

        auto* liste = banc.controle<QTreeView>("lstvNoms");
        const QStringList entetes{QStringLiteral("Auteur"), QStringLiteral("Nom du niveau"),
                                  QStringLiteral("Niveau"), QStringLiteral("Taille"),
                                  QStringLiteral("Fichier")};
        const int largeurs[] = {50, 133, 53, 53, 333};
        QCOMPARE(liste->model()->columnCount(), 5);
        for (int colonne = 0; colonne < 5; ++colonne) {
            QCOMPARE(liste->model()->headerData(colonne, Qt::Horizontal).toString(),
                     entetes[colonne]);
            QCOMPARE(liste->columnWidth(colonne), largeurs[colonne]);
        }
        QCOMPARE(liste->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!liste->rootIsDecorated());

        auto* menu = banc.controle<QMenu>("mnuEdition");
        QCOMPARE(menu->title(), QStringLiteral("&Edition"));
        QStringList articles;
        for (QAction* action : menu->actions()) {
            articles << action->objectName() + QLatin1Char('=') +
                            (action->isSeparator() ? QStringLiteral("-") : action->text());
            QVERIFY(action->isVisible());
            // Nothing to undo yet, and not two rows selected: the undo and the items of
            // several rows are greyed.
            static const QStringList grises{
                QStringLiteral("mnuAnnuler"), QStringLiteral("mnuModifierSelection"),
                QStringLiteral("mnuNommerAuteurSelection"),
                QStringLiteral("mnuNommerNiveauSelection"), QStringLiteral("mnuComparer")};
            QCOMPARE(action->isEnabled(), !grises.contains(action->objectName()));
        }
        // The five of the first tool first, in their order; what was added comes after.
        QCOMPARE(articles.mid(0, 5),
                 (QStringList{QStringLiteral("mnuNommerAuteur=Renommer l'auteur"),
                              QStringLiteral("mnuNommerNiveau=Renommer le niveau"),
                              QStringLiteral("mnuTirret01=-"),
                              QStringLiteral("mnuCopier=Co&pier les mouvements"),
                              QStringLiteral("mnuColler=C&oller les mouvements")}));
        QCOMPARE(
            articles.mid(5),
            (QStringList{
                QStringLiteral("mnuCollerApercu=Coller avec aperçu…"),
                QStringLiteral("mnuDetails=Détails de l'enregistrement…"),
                QStringLiteral("mnuVerifier=Vérifier le dossier…"),
                QStringLiteral("mnuMeilleures=Meilleures solutions…"),
                QStringLiteral("mnuImporter=Importer des enregistrements…"),
                QStringLiteral("mnuTirretSelection=-"),
                QStringLiteral("mnuModifierSelection=Modifier la sélection…"),
                QStringLiteral("mnuNommerAuteurSelection=Renommer l'auteur de la "
                               "sélection…"),
                QStringLiteral("mnuNommerNiveauSelection=Renommer le niveau de la "
                               "sélection…"),
                QStringLiteral("mnuComparer=Comparer…"), QStringLiteral("mnuTirretFichiers=-"),
                QStringLiteral("mnuEnregistrerMouvements=Enregistrer les "
                               "mouvements…"),
                QStringLiteral("mnuLireMouvements=Lire les mouvements d'un "
                               "fichier…"),
                QStringLiteral("mnuFiltrer=Filtrer…"),
                QStringLiteral("mnuExporter=Exporter la liste…"), QStringLiteral("mnuTirret02=-"),
                QStringLiteral("mnuAnnuler=Annuler la dernière modification"),
                QStringLiteral("mnuTirret03=-"), QStringLiteral("mnuTrierPar=&Trier par")}));
        QVERIFY(!fenetre.windowIcon().isNull());
        QVERIFY(fenetre.windowIcon().availableSizes().contains(QSize(16, 16)));
        QVERIFY(fenetre.windowIcon().availableSizes().contains(QSize(32, 32)));
    }

    void nomsPourLAccessibilite() {
        BancFenetre banc;
        banc.ouvrir();
        QStringList noms;
        for (const char* controle : {"Label1", "txtPath", "cmdSelectPath", "lstvNoms", "Label2",
                                     "txtNom", "cmdModifier", "cmdRefresh", "cmdQuitter"}) {
            noms << banc.controle<QWidget>(controle)->accessibleName();
        }
        QCOMPARE(noms.join(QLatin1Char('|')),
                 QStringLiteral("Chemin des KRP|Chemin des KRP|Choisir le dossier|"
                                "Enregistrements du dossier|Nouveau nom à inscrire|"
                                "Nouveau nom à inscrire|Modifier|Rafraîchir|Quitter"));
        QVERIFY(!banc.controle<QPushButton>("cmdSelectPath")->toolTip().isEmpty());
    }

    void menuDansLaPoliceDeLaFenetre() {
        BancFenetre banc;
        auto& fenetre = banc.ouvrir();
        QCOMPARE(fenetre.font(), krp::PoliceDeLaFenetre());
        auto* menu = banc.controle<QMenu>("mnuEdition");
        QCOMPARE(menu->font(), fenetre.font());
        // Every item shows whole, shortcut included.
        menu->ensurePolished();
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            // Rebuilds what is drawn: the "&" only marks the underlined letter, so "Co&pier"
            // counts as "Copier", and a tab stands before the shortcut. text() returns a copy, so
            // the action keeps its "&".
            const QString texte = action->text().remove(QLatin1Char('&')) + QLatin1Char('\t') +
                                  action->shortcut().toString(QKeySequence::NativeText);
            QVERIFY2(menu->fontMetrics().horizontalAdvance(texte) < menu->sizeHint().width(),
                     qPrintable(texte));
        }
    }

    void ordreDuFocus() {
        BancFenetre banc;
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        // Without an active window focusWidget() can be null, and the next line dereferences it.
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        QStringList ordre{QApplication::focusWidget()->objectName()};
        // Seven controls take the focus, so seven tabs give eight names, the last equal to the
        // first: this shows that the order closes into a ring. The focused widget is asked for
        // again at each step because the key must go to the one that has just received the focus.
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ordre << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(ordre,
                 (QStringList{QStringLiteral("cmdModifier"), QStringLiteral("txtPath"),
                              QStringLiteral("cmdQuitter"), QStringLiteral("txtNom"),
                              QStringLiteral("cmdRefresh"), QStringLiteral("lstvNoms"),
                              QStringLiteral("cmdSelectPath"), QStringLiteral("cmdModifier")}));
        fenetre.close();
    }

    void touches_data() {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<int>("touche");
        QTest::addColumn<bool>("ferme");
        QTest::newRow("Entrée dans txtPath") << "txtPath" << int(Qt::Key_Return) << true;
        QTest::newRow("Entrée dans txtNom") << "txtNom" << int(Qt::Key_Enter) << true;
        QTest::newRow("Entrée dans la liste") << "lstvNoms" << int(Qt::Key_Return) << true;
        QTest::newRow("Entrée sur Modifier") << "cmdModifier" << int(Qt::Key_Return) << false;
        QTest::newRow("Échap dans txtPath") << "txtPath" << int(Qt::Key_Escape) << false;
        QTest::newRow("Échap sur Modifier") << "cmdModifier" << int(Qt::Key_Escape) << false;
    }
    void touches() {
        QFETCH(QString, controle);
        QFETCH(int, touche);
        QFETCH(bool, ferme);
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "Anne");
        banc.ecrireIni(banc.dossierKRP());
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        auto* cible = banc.controle<QWidget>(controle.toLatin1().constData());
        krp::test::Focaliser(cible);
        QSignalSpy modifier(banc.controle<QPushButton>("cmdModifier"), &QPushButton::clicked);
        banc.controle<QLineEdit>("txtPath")->setText(QStringLiteral("/ailleurs"));
        QTest::keyClick(cible, Qt::Key(touche));
        QCOMPARE(!fenetre.isVisible(), ferme);
        QCOMPARE(banc.cheminSauve() == NS("/ailleurs"), ferme);
        QCOMPARE(modifier.count(),
                 controle == QStringLiteral("cmdModifier") && touche == Qt::Key_Return ? 1 : 0);
        fenetre.close();
    }

    void relachementsDeLaSouris_data() {
        QTest::addColumn<int>("bouton");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("fichier");
        // A right click leaves the typed name alone and makes the row's file the selected one,
        // ready for the menu.
        QTest::newRow("droit") << int(Qt::RightButton) << "typé"
                               << "b.krp";
        // The left and middle buttons do the opposite: they copy the row's author into the field
        // with its blanks, unlike the trimmed name put there at start-up, and FichierSelectionne()
        // stays empty.
        QTest::newRow("gauche") << int(Qt::LeftButton) << " Bob "
                                << "";
        QTest::newRow("milieu") << int(Qt::MiddleButton) << " Bob "
                                << "";
    }
    void relachementsDeLaSouris() {
        QFETCH(int, bouton);
        QFETCH(QString, nom);
        QFETCH(QString, fichier);
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "Anne");
        banc.ajouterKRP("b.krp", " Bob ");
        banc.ecrireIni(banc.dossierKRP());
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        banc.controle<QLineEdit>("txtNom")->setText(QStringLiteral("typé"));
        auto* liste = banc.controle<QTreeView>("lstvNoms");

        bool menuOuvert = false;
        std::optional<RepondeurBoite> repondeur;
        if (bouton == Qt::RightButton) {
            // Armed before the click, since the menu opens in answer to it. It notes which popup
            // came up and closes it, so that the test can go on. The other two buttons leave the
            // optional empty, as no popup is expected.
            repondeur.emplace([&](QWidget* boite) {
                menuOuvert = boite->objectName() == QStringLiteral("mnuEdition");
                boite->close();
            });
        }
        QTest::mouseClick(liste->viewport(), Qt::MouseButton(bouton), {},
                          CentreDeLaLigne(liste, 1));
        if (repondeur) QTRY_VERIFY(repondeur->done());
        QCOMPARE(menuOuvert, bouton == Qt::RightButton);
        QCOMPARE(banc.controle<QLineEdit>("txtNom")->text(), nom);
        QCOMPARE(Q(banc.fenetre->FichierSelectionne()), fichier);
        fenetre.close();
    }

    void relachementSansLigneSelectionnee() {
        BancFenetre banc;
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        banc.controle<QLineEdit>("txtNom")->setText(QStringLiteral("typé"));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        for (auto bouton : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            // No file is added in this test, and the point is expected to meet no row. The typed
            // name must survive all three buttons, and the right one must open no menu.
            QTest::mouseClick(liste->viewport(), bouton, {}, QPoint(20, 20));
            QVERIFY(QApplication::activePopupWidget() == nullptr);
        }
        QCOMPARE(banc.controle<QLineEdit>("txtNom")->text(), QStringLiteral("typé"));
        QVERIFY(banc.fenetre->FichierSelectionne().empty());
        fenetre.close();
    }

#ifndef _WIN32
    // Windows names are UTF-16: no name there is other bytes than UTF-8 in the core.
    void nomDeFichierNonUtf8() {
        BancFenetre banc;
        // FF never occurs in UTF-8 and E9 would need continuation bytes after it, so this name
        // cannot survive a plain conversion to QString and back.
        const std::string nom = "Niv\xE9\xFF.krp";
        banc.ajouterKRP(nom, "Anne");
        banc.ecrireIni(banc.dossierKRP());
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        QCOMPARE(liste->model()->rowCount(), 1);
        RepondeurBoite repondeur([](QWidget* boite) { boite->close(); });
        QTest::mouseClick(liste->viewport(), Qt::RightButton, {}, CentreDeLaLigne(liste, 0));
        QTRY_VERIFY(repondeur.done());
        // Compared as raw bytes, without Q(): the window must give back the exact name on disk,
        // since a name altered by the display would no longer find the file.
        QCOMPARE(banc.fenetre->FichierSelectionne(), nom);
        fenetre.close();
    }
#endif

    void rafraichirMontreLesLignesAvantLEchec() {
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "  Anne  ");
        banc.ajouterKRP("c.krp", "Carl");
        // Ten bytes are too few for a KRP file, and the name places the faulty file between two
        // good ones.
        krp::test::EcrireOctets(banc.dossierKRP() + "b.krp", std::vector<std::uint8_t>(10, 1));
        banc.ecrireIni(banc.dossierKRP());
        int lignesAuMessage = -1;
        QString nomAuMessage;
        // Looks at the window at the very moment the message is shown, which a check made after
        // ouvrir() could not do. It is set before ouvrir() because the first reading of the
        // folder, and so the error, happens during that call.
        banc.dialogues.pendantAppel = [&](const krp::test::Appel&) {
            lignesAuMessage = banc.controle<QTreeView>("lstvNoms")->model()->rowCount();
            nomAuMessage = banc.controle<QLineEdit>("txtNom")->text();
        };
        banc.ouvrir();
        QCOMPARE(banc.dialogues.messages().size(), size_t(1));
        QVERIFY(banc.dialogues.messages()[0].starts_with("Erreur: Fichier trop court"));
        QVERIFY(banc.dialogues.messages()[0].find(banc.dossierKRP() + "b.krp") !=
                std::string::npos);
        // Only a.krp has been read at this point: its row is already in the list and its trimmed
        // author already in the name field, while c.krp is still to come.
        QCOMPARE(lignesAuMessage, 1);
        QCOMPARE(nomAuMessage, QStringLiteral("Anne"));
    }

    void rafraichirNeRemplitQuUneBoiteVide_data() {
        QTest::addColumn<QString>("avant");
        QTest::addColumn<QString>("apres");
        QTest::newRow("vide") << ""
                              << "Anne";
        // A single blank counts as a name already typed: the field is compared as it stands,
        // without trimming, before it is filled.
        QTest::newRow("un blanc") << " "
                                  << " ";
        QTest::newRow("un nom") << "Paul"
                                << "Paul";
    }
    void rafraichirNeRemplitQuUneBoiteVide() {
        QFETCH(QString, avant);
        QFETCH(QString, apres);
        BancFenetre banc;
        banc.ouvrir();
        // Added once the window is open, so the two rows counted below come from the click on
        // cmdRefresh and not from start-up.
        banc.ajouterKRP("a.krp", " Anne");
        banc.ajouterKRP("b.krp", "Bob");
        banc.controle<QLineEdit>("txtPath")->setText(Q(banc.dossierKRP()));
        banc.controle<QLineEdit>("txtNom")->setText(avant);
        banc.controle<QPushButton>("cmdRefresh")->click();
        QCOMPARE(banc.controle<QTreeView>("lstvNoms")->model()->rowCount(), 2);
        QCOMPARE(banc.controle<QLineEdit>("txtNom")->text(), apres);
        QCOMPARE(Q(banc.fenetre->configuration().CheminKRP), Q(banc.dossierKRP()));
        QVERIFY(banc.dialogues.appels.empty());
    }

    void rafraichirVideLaListe() {
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "Anne");
        banc.ecrireIni(banc.dossierKRP());
        banc.ouvrir();
        banc.controle<QLineEdit>("txtPath")->setText(Q(banc.dossier / "absent"));
        banc.controle<QPushButton>("cmdRefresh")->click();
        QCOMPARE(banc.controle<QTreeView>("lstvNoms")->model()->rowCount(), 0);
        QCOMPARE(banc.controle<QLineEdit>("txtPath")->text(), Q(banc.dossier / "absent"));
        // The field keeps the path as typed, while the configuration receives it with a closing
        // separator: "absent" becomes "absent/". A missing folder empties the list and raises no
        // message.
        QCOMPARE(Q(banc.fenetre->configuration().CheminKRP),
                 Q(banc.dossier / krp::test::Natif("absent/")));
        QVERIFY(banc.dialogues.appels.empty());
    }

    void renommerParLeMenu_data() {
        QTest::addColumn<int>("article");  // position in the menu
        QTest::addColumn<int>("colonne");
        QTest::newRow("auteur") << 0 << 0;
        QTest::newRow("niveau") << 1 << 1;
    }
    void renommerParLeMenu() {
        QFETCH(int, article);
        QFETCH(int, colonne);
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "Anne", "Un");
        banc.ajouterKRP("b.krp", "Bob", "Deux");
        banc.ecrireIni(banc.dossierKRP());
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        // Queued before the menu opens, because choosing the item asks for the name straight away.
        banc.dialogues.reponsesSaisir.push_back("Nouveau nom");
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        RepondeurBoite repondeur([article](QWidget* menu) {
            // The first Down highlights the first item, so item n needs n + 1 presses: one for the
            // author at 0, two for the level at 1. Past a separator the count changes, as in
            // choisir().
            for (int i = 0; i <= article; ++i) QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::mouseClick(liste->viewport(), Qt::RightButton, {}, CentreDeLaLigne(liste, 1));
        QTRY_VERIFY(repondeur.done());
        QCOMPARE(banc.dialogues.nombre(krp::test::Appel::Genre::Saisir), size_t(1));
        QCOMPARE(liste->model()->rowCount(), 2);
        QCOMPARE(Cellule(liste, 1, colonne), QStringLiteral("Nouveau nom"));
        // The other row must keep its value: the new name goes to the clicked row only.
        QCOMPARE(Cellule(liste, 0, colonne),
                 colonne == 0 ? QStringLiteral("Anne") : QStringLiteral("Un"));
        fenetre.close();
    }

    void copierPuisCollerParLeVraiPressePapier() {
        BancFenetre banc;
        // Seven moves with two repeated pairs, so that the clipboard text shows the grouping. The
        // target file starts with a single move, which makes the change of size visible.
        const std::vector<std::uint8_t> mouvements{38, 38, 32, 39, 40, 40, 37};
        krp::test::AjouterDossier(banc.dossierKRP());
        krp::test::EcrireOctets(banc.dossierKRP() + "a.krp",
                                krp::test::FixtureKRP{"Un", "Anne", 1, mouvements}.octets());
        krp::test::EcrireOctets(banc.dossierKRP() + "b.krp",
                                krp::test::FixtureKRP{"Deux", "Bob", 2, {32}}.octets());
        banc.ecrireIni(banc.dossierKRP());
        krp::DialoguesQt dialogues;
        // The real dialogues replace the bench's recorded ones here, so a confirmation is an
        // actual box to click. They can be given their window only after ouvrir() has returned it.
        auto& fenetre = banc.ouvrir(&dialogues);
        dialogues.definirFenetre(&fenetre);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        const auto choisir = [](int article) {
            return [article](QWidget* menu) {
                // Down passes over the separator at position 2, so for the items just after it the
                // number of presses equals the position: three presses go 0, 1, 3 and reach the
                // copy, four reach the paste.
                for (int i = 0; i < article; ++i) QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
            };
        };
        {
            // The inner block ends this responder before the next one is armed, so two of them
            // never wait for the same menu.
            RepondeurBoite menu(choisir(3));  // the separator is skipped
            QTest::mouseClick(liste->viewport(), Qt::RightButton, {}, CentreDeLaLigne(liste, 0));
            QTRY_VERIFY(menu.done());
        }
        // Equal neighbours are merged into one counted line: 38, 38 gives "2 Haut " and 40, 40
        // gives "2 Bas ". The directions carry a blank before the line end and "Tir" does not, and
        // each line ends in CR LF, the last one too.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("2 Haut \r\n1 Tir\r\n1 Droite \r\n2 Bas \r\n1 Gauche \r\n"));

        // Declared before the menu's responder, whose lambda refers to it, so that it is destroyed
        // after that responder.
        std::optional<RepondeurBoite> confirmation;
        RepondeurBoite menu([&](QWidget* boite) {
            // The answer to the confirmation is armed inside the menu's handler, before the item
            // is chosen, because the box opens as a result of that choice and may hold up the key
            // press until it is answered.
            confirmation.emplace([](QWidget* question) {
                if (auto* message = qobject_cast<QMessageBox*>(question)) {
                    message->button(QMessageBox::Ok)->click();
                }
            });
            choisir(4)(boite);
        });
        QTest::mouseClick(liste->viewport(), Qt::RightButton, {}, CentreDeLaLigne(liste, 1));
        QTRY_VERIFY(menu.done());
        QVERIFY(confirmation && confirmation->done());
        QTRY_COMPARE(Cellule(liste, 1, 3), QStringLiteral("7"));
        // Reads the file back from disk, as the cell alone would not prove that the moves were
        // written.
        QCOMPARE(krp::LireKRP(banc.dossierKRP() + "b.krp").valeur().enregistrement.Mouvements,
                 mouvements);
        // A wait cursor set during the work must have been taken off again.
        QVERIFY(QApplication::overrideCursor() == nullptr);
        fenetre.close();
    }

    void modifierEcritLeDossierTape() {
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "Anne");
        banc.ecrireIni(banc.dossierKRP());
        banc.ouvrir();
        const std::string autre = banc.dossier / krp::test::Natif("autre/");
        krp::test::AjouterDossier(autre);
        krp::test::EcrireOctets(autre + "x.krp",
                                krp::test::FixtureKRP{"N", "Xavier", 1, {38}}.octets());
        // The folder is typed without a click on cmdRefresh, so the list still shows a.krp when
        // cmdModifier is pressed. The change must go to the typed folder, and the list must then
        // show that one.
        banc.controle<QLineEdit>("txtPath")->setText(Q(autre));
        banc.controle<QLineEdit>("txtNom")->setText(QStringLiteral("Zoé"));
        banc.dialogues.reponsesConfirmer.push_back(true);
        banc.controle<QPushButton>("cmdModifier")->click();
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        QCOMPARE(liste->model()->rowCount(), 1);
        QCOMPARE(Cellule(liste, 0, 4), QStringLiteral("x.krp"));
        QCOMPARE(Cellule(liste, 0, 0), QStringLiteral("Zoé"));
        // The folder shown before the click must be left untouched.
        QCOMPARE(Q(krp::LireKRP(banc.dossierKRP() + "a.krp").valeur().enregistrement.Auteur),
                 QStringLiteral("Anne"));
    }

    void fermetureSauveUneFois_data() {
        QTest::addColumn<QString>("maniere");
        QTest::newRow("Quitter") << "Quitter";
        QTest::newRow("case de fermeture") << "close";
    }
    void fermetureSauveUneFois() {
        QFETCH(QString, maniere);
        BancFenetre banc;
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QVERIFY(!banc.cheminSauve());
        banc.controle<QLineEdit>("txtPath")->setText(QStringLiteral("/jeux/tapé"));
        if (maniere == QStringLiteral("Quitter")) {
            QTest::mouseClick(banc.controle<QPushButton>("cmdQuitter"), Qt::LeftButton);
        } else {
            fenetre.close();
        }
        QVERIFY(!fenetre.isVisible());
        QCOMPARE(banc.cheminSauve(), NS("/jeux/tapé"));
        // A later way out (the end of the event loop, the session) saves nothing more.
        banc.controle<QLineEdit>("txtPath")->setText(QStringLiteral("/autre"));
        fenetre.Form_QueryUnload();
        QCOMPARE(banc.cheminSauve(), NS("/jeux/tapé"));
    }

    void argumentsDeLaFenetre_data() {
        using D = krp::ArgumentsFenetre::Demande;
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("demande");
        QTest::addColumn<QStringList>("chemins");
        QTest::newRow("rien") << QStringList{} << int(D::Ouvrir) << QStringList{};
        QTest::newRow("un dossier")
            << L({"Zoé Hélène Łukasz"}) << int(D::Ouvrir) << L({"Zoé Hélène Łukasz"});
        QTest::newRow("aide") << L({"a", "--help"}) << int(D::Aide) << QStringList{};
        QTest::newRow("-h") << L({"-h"}) << int(D::Aide) << QStringList{};
        QTest::newRow("version") << L({"--version", "-x"}) << int(D::Version) << QStringList{};
        QTest::newRow("inconnue") << L({"-x", "a"}) << int(D::Erreur) << L({"a"});
        QTest::newRow("après --") << L({"--", "-x.krp", "--help"}) << int(D::Ouvrir)
                                  << L({"-x.krp", "--help"});
        QTest::newRow("un tiret seul") << L({"-"}) << int(D::Ouvrir) << L({"-"});
    }
    void argumentsDeLaFenetre() {
        QFETCH(QStringList, arguments);
        QFETCH(int, demande);
        QFETCH(QStringList, chemins);
        std::vector<std::string> textes;
        for (const QString& argument : arguments) textes.push_back(argument.toStdString());
        const auto lus = krp::LireArgumentsFenetre(textes);
        QCOMPARE(int(lus.demande), demande);
        QStringList lusChemins;
        for (const auto& chemin : lus.chemins) lusChemins << Q(chemin);
        QCOMPARE(lusChemins, chemins);
        QCOMPARE(lus.erreur.empty(), demande != int(krp::ArgumentsFenetre::Demande::Erreur));
    }

    // As a drop: the first folder or record among the names, relative ones from the current
    // folder, in a folder named as players' are.
    void ouvertureParLaLigneDeCommande_data() {
        QTest::addColumn<QStringList>("noms");
        QTest::addColumn<QString>("dossier");  // under the bench's folder; empty: nothing opens
        QTest::addColumn<QString>("fichier");
        QTest::newRow(".") << L({"."}) << "Zoé Hélène Łukasz/"
                           << "";
        QTest::newRow("nom nu") << L({"b.krp"}) << "Zoé Hélène Łukasz/"
                                << "b.krp";
        QTest::newRow("commence par -") << L({"-a.krp"}) << "Zoé Hélène Łukasz/"
                                        << "-a.krp";
        QTest::newRow("relatif avec ..")
            << L({"../Zoé Hélène Łukasz/sous/.."}) << "Zoé Hélène Łukasz/"
            << "";
        QTest::newRow("absent puis bon")
            << L({"absent.krp", "notes.txt", "C.KRP"}) << "Zoé Hélène Łukasz/"
            << "C.KRP";
        QTest::newRow("rien de bon") << L({"absent.krp", "notes.txt"}) << ""
                                     << "";
    }
    void ouvertureParLaLigneDeCommande() {
        QFETCH(QStringList, noms);
        QFETCH(QString, dossier);
        QFETCH(QString, fichier);
        BancFenetre banc;
        const std::string records = banc.dossier / "Zoé Hélène Łukasz/";
        krp::test::AjouterDossier(records);
        krp::test::AjouterDossier(records + "sous");
        for (const char* nom : {"-a.krp", "b.krp", "C.KRP"}) {
            krp::test::EcrireOctets(records + nom,
                                    krp::test::FixtureKRP{"N", nom, 1, {38}}.octets());
        }
        krp::test::EcrireTexte(records + "notes.txt", "x");
        const QString avant = QDir::currentPath();
        QVERIFY(QDir::setCurrent(krp::CheminVersQt(records)));
        std::vector<std::string> textes;
        for (const QString& nom : noms) textes.push_back(N(nom.toUtf8().constData()).toStdString());
        const auto ouverture = krp::DepotDesArguments(textes);
        QVERIFY(QDir::setCurrent(avant));
        if (dossier.isEmpty()) {
            QVERIFY(!ouverture);
            QCOMPARE(Q(krp::RienAOuvrir(textes)),
                     QStringLiteral("Aucun des 2 noms donnés n'est un dossier ou un fichier .krp"
                                    "\u00a0: la fenêtre s'ouvre sur le dossier de la dernière "
                                    "fois."));
            return;
        }
        QVERIFY(ouverture);
        QCOMPARE(Q(ouverture->dossier.chemin()),
                 Q(banc.dossier / N(dossier.toUtf8().constData()).toStdString()));
        QCOMPARE(Q(ouverture->fichier), fichier);

        // The window opens there, the record's row selected, and the saved folder is not read.
        banc.ecrireIni(banc.dossier / "absent/");
        banc.fenetre = std::make_unique<krp::frmExporerKRP>(
            krp::SourcesConfig{banc.dossier / "outil", std::nullopt,
                               [](const std::string&) { return true; }, banc.dossierEtat()},
            banc.dialogues);
        banc.fenetre->Form_Load(ouverture);
        QCOMPARE(banc.controle<QLineEdit>("txtPath")->text(),
                 krp::CheminVersQt(ouverture->dossier.chemin()));
        QCOMPARE(int(banc.dialogues.appels.size()), 0);
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        QCOMPARE(liste->model()->rowCount(), 3);
        const auto choisies = liste->selectionModel()->selectedRows(4);
        QCOMPARE(choisies.size(), fichier.isEmpty() ? 0 : 1);
        if (!fichier.isEmpty()) QCOMPARE(choisies.front().data().toString(), fichier);
    }

#ifndef _WIN32
    // The real program answers --help and --version without a window, and refuses an option
    // it does not know with no window either.
    void leVraiProgrammeRepondAuxArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("sortie");   // its first line
        QTest::addColumn<QString>("erreurs");  // what the error output holds
        QTest::newRow("--help") << L({"--help"}) << 0
                                << "Utilisation\u00a0: explorateur-krp [DOSSIER | FICHIER.krp]"
                                << "";
        QTest::newRow("--version") << L({"x", "--version"}) << 0 << "explorateur-krp 1.2001.0.15"
                                   << "";
        QTest::newRow("inconnue") << L({"--aide"}) << 2 << ""
                                  << "explorateur-krp\u00a0: option inconnue «\u00a0--aide\u00a0»";
    }
    void leVraiProgrammeRepondAuxArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, sortie);
        QFETCH(QString, erreurs);
        krp::test::DossierTemporaire dossier(" Zoé Hélène Łukasz");
        const std::string executable = dossier / "explorateur-krp";
        std::filesystem::copy_file(KRP_EXECUTABLE, executable);
        QProcess programme;
        // No display at all: these answer before the window would need one.
        auto environnement = QProcessEnvironment::systemEnvironment();
        environnement.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environnement.remove(QStringLiteral("DISPLAY"));
        environnement.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (code != 0)
            environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        programme.setProcessEnvironment(environnement);
        programme.start(krp::CheminVersQt(executable), arguments);
        QVERIFY(programme.waitForFinished(60000));
        QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
        QCOMPARE(programme.exitCode(), code);
        const QString lu = QString::fromUtf8(programme.readAllStandardOutput());
        QCOMPARE(lu.section(QLatin1Char('\n'), 0, 0), sortie);
        QVERIFY2(QString::fromUtf8(programme.readAllStandardError()).contains(erreurs),
                 qPrintable(erreurs));
        // Nothing written beside it: no settings file, since no window opened.
        QVERIFY(!QFile::exists(krp::CheminVersQt(dossier / "explorateur-krp.ini")));
    }
#endif

    // On Windows the requests to close are window messages: the smoke run of scripts/windows
    // sends them to the real program.
#ifndef _WIN32
    void signauxFermentLeVraiProgramme_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void signauxFermentLeVraiProgramme() {
        QFETCH(int, signal);
        krp::test::DossierTemporaire dossier;
        krp::test::EcrireTexte(dossier / "explorateur-krp.ini",
                               "[Configuration]\npath=" + (dossier / "krp") + "\n");
        QProcess programme;
        krp::test::DemarrerUneCopie(programme, dossier, KRP_EXECUTABLE);
        QVERIFY(programme.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(krp::test::SignauxBloques(programme.processId()), 20000);
        ::kill(static_cast<pid_t>(programme.processId()), signal);
        QVERIFY(programme.waitForFinished(20000));
        QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
        QCOMPARE(programme.exitCode(), 0);
        QCOMPARE(Q(krp::test::LireTexte(dossier / "explorateur-krp.ini")),
                 Q("[Configuration]\npath=" + (dossier / "krp/") + "\n"));
    }
#endif
};

// The Q_OBJECT class is defined in a .cpp, so the output of moc has to be included after it for
// its meta-object code to be compiled.
KRP_QTEST_MAIN(TestFenetre)

#include "fenetre_test.moc"
