#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

#include "support/dossier_temporaire.h"
#include "ui/banc_fenetre.h"
#include "ui/conversions.h"
#include "ui/dialogues_qt.h"
#include "ui/main_qt.h"

using krp::test::LegendesCoupees;
using krp::test::RepondeurBoite;

namespace {

// Sorted because the order of buttons in a QDialogButtonBox depends on the platform. QMessageBox
// and QInputDialog hold such a button box too, so the same search serves them all.
QStringList TextesDesBoutons(QWidget* boite) {
    QStringList textes;
    for (auto* bouton : boite->findChild<QDialogButtonBox*>()->buttons()) textes << bouton->text();
    textes.sort();
    return textes;
}

}  // namespace

// Qt's real boxes, answered from the keyboard as soon as they open.
class TestBoites : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs after each test and each data row. The names of the windows still visible appear in the
    // failure message, and a remaining override cursor means that one was set without being
    // restored.
    void cleanup() {
        QCOMPARE(krp::test::FenetresOuvertes(), QString());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void informerSansIcone() {
        krp::DialoguesQt dialogues;
        QString titre, texte;
        // Starts with an icon other than the expected one, so that NoIcon can only come from the
        // box.
        QMessageBox::Icon icone = QMessageBox::Warning;
        QStringList boutons;
        RepondeurBoite repondeur([&](QWidget* boite) {
            auto* message = qobject_cast<QMessageBox*>(boite);
            titre = message->windowTitle();
            texte = message->text();
            icone = message->icon();
            boutons = TextesDesBoutons(message);
            QTest::keyClick(boite, Qt::Key_Return);
        });
        // The text contains tags on purpose: an error message may quote names holding such
        // characters, and they must be handed to the box unaltered.
        dialogues.Informer("Erreur: <b>a</b>");
        QTRY_VERIFY(repondeur.done());
        QCOMPARE(titre, QStringLiteral("Explorateur KRP"));
        QCOMPARE(texte, QStringLiteral("Erreur: <b>a</b>"));
        QCOMPARE(icone, QMessageBox::NoIcon);
        QCOMPARE(boutons, QStringList{QStringLiteral("OK")});
    }

    void confirmer_data() {
        QTest::addColumn<int>("touche");
        QTest::addColumn<bool>("reponse");
        // Return and Escape both refuse, so Annuler has to be the default button: a confirmation
        // needs a deliberate choice of OK.
        QTest::newRow("Entrée") << int(Qt::Key_Return) << false;
        QTest::newRow("Échap") << int(Qt::Key_Escape) << false;
        QTest::newRow("O de OK") << int(Qt::Key_O) << true;
    }
    void confirmer() {
        QFETCH(int, touche);
        QFETCH(bool, reponse);
        krp::DialoguesQt dialogues;
        QMessageBox::Icon icone = QMessageBox::NoIcon;
        QStringList boutons;
        QString titre;
        RepondeurBoite repondeur([&](QWidget* boite) {
            auto* message = qobject_cast<QMessageBox*>(boite);
            icone = message->icon();
            boutons = TextesDesBoutons(message);
            titre = message->windowTitle();
            // Key_O serves only to tell this row from the others; no key is sent, and the OK
            // button is clicked directly.
            if (touche == Qt::Key_O) {
                message->button(QMessageBox::Ok)->click();
            } else {
                QTest::keyClick(boite, Qt::Key(touche));
            }
        });
        QCOMPARE(dialogues.Confirmer("Confirmez-vous ?"), reponse);
        QTRY_VERIFY(repondeur.done());
        QCOMPARE(icone, QMessageBox::Question);
        QCOMPARE(boutons, (QStringList{QStringLiteral("Annuler"), QStringLiteral("OK")}));
        QCOMPARE(titre, QStringLiteral("Explorateur KRP"));
    }

    void confirmerAvecTitre() {
        krp::DialoguesQt dialogues;
        QString titre;
        RepondeurBoite repondeur([&](QWidget* boite) {
            titre = boite->windowTitle();
            QTest::keyClick(boite, Qt::Key_Escape);
        });
        // The optional second argument replaces the usual title, Explorateur KRP, which the test
        // above expects when it is not given.
        dialogues.Confirmer("?", std::string("Ecrasement des mouvements"));
        QTRY_VERIFY(repondeur.done());
        QCOMPARE(titre, QStringLiteral("Ecrasement des mouvements"));
    }

    void saisir_data() {
        QTest::addColumn<bool>("valider");
        QTest::addColumn<QString>("reponse");
        // Cancelling gives an empty string, even though the field held text. The blanks before and
        // after an accepted text are kept, not trimmed.
        QTest::newRow("Annuler") << false << "";
        QTest::newRow("OK") << true << "  Zoé é ";
    }
    void saisir() {
        QFETCH(bool, valider);
        QFETCH(QString, reponse);
        krp::DialoguesQt dialogues;
        QString titre, invite, champ;
        QStringList boutons;
        RepondeurBoite repondeur([&](QWidget* boite) {
            titre = boite->windowTitle();
            invite = boite->findChild<QLabel*>()->text();
            champ = boite->findChild<QLineEdit*>()->text();
            boutons = TextesDesBoutons(boite);
            // insert() replaces any selected text. Moving to the end without selecting drops the
            // selection, so the letters are added after "  Zoé " and give "  Zoé é ".
            boite->findChild<QLineEdit*>()->end(false);
            boite->findChild<QLineEdit*>()->insert(QStringLiteral("é "));
            // The key goes to the field, as when a user types, so this also shows that Return and
            // Escape reach the box from there.
            QTest::keyClick(boite->findChild<QLineEdit*>(),
                            valider ? Qt::Key_Return : Qt::Key_Escape);
        });
        QCOMPARE(QString::fromStdString(dialogues.Saisir("Saisissez", "Renommer", "  Zoé ")),
                 reponse);
        QTRY_VERIFY(repondeur.done());
        QCOMPARE(titre, QStringLiteral("Renommer"));
        QCOMPARE(invite, QStringLiteral("Saisissez"));
        QCOMPARE(champ, QStringLiteral("  Zoé "));
        QCOMPARE(boutons, (QStringList{QStringLiteral("Annuler"), QStringLiteral("OK")}));
    }

    // The boxes in the window's font, wide enough for their titles and captions.
    void habillage_data() {
        QTest::addColumn<QString>("boite");
        QTest::newRow("Informer") << "Informer";
        QTest::newRow("Confirmer") << "Confirmer";
        QTest::newRow("Saisir") << "Saisir";
    }
    void habillage() {
        QFETCH(QString, boite);
        krp::DialoguesQt dialogues;
        // A value that cannot pass: if the callback never ran, the final comparison would fail and
        // show that the box was not opened.
        QStringList coupees{QStringLiteral("<pas ouverte>")};
        RepondeurBoite repondeur([&](QWidget* ouverte) {
            // Has to run before Escape, because LegendesCoupees skips the controls that are no
            // longer visible.
            coupees = LegendesCoupees(ouverte);
            QTest::keyClick(ouverte, Qt::Key_Escape);
        });
        if (boite == QStringLiteral("Informer")) {
            dialogues.Informer("Erreur: court");
        } else if (boite == QStringLiteral("Confirmer")) {
            dialogues.Confirmer("Ok ?", std::string("Ecrasement des mouvements"));
        } else {
            dialogues.Saisir("Nom :", "Renommer le niveau", "Niveau");
        }
        QTRY_VERIFY(repondeur.done());
        QCOMPARE(coupees.join(QLatin1Char('|')), QString());
    }

    void texteLongALEcran_data() {
        QTest::addColumn<QString>("boite");
        QTest::newRow("Informer") << "Informer";
        QTest::newRow("Confirmer") << "Confirmer";
        QTest::newRow("Saisir") << "Saisir";
    }
    void texteLongALEcran() {
        // A path of 4,096 bytes, with no blank to break it at, and names outside Windows-1252.
        QFETCH(QString, boite);
        std::string chemin = "/";
        while (chemin.size() < 4096) chemin += "Zoé Hélène Łukasz/niveaux-très-longs-de-Korvane/";
        // One leading slash and 78 turns of 53 bytes make 4,135 bytes, of which 4,096 are kept.
        // The cut falls between two characters, so the text stays valid UTF-8 and can be compared
        // after its conversion to QString. Changing the repeated name moves the cut.
        chemin.resize(4096);
        const std::string texte = "Erreur: Chemin trop long : " + chemin;
        krp::DialoguesQt dialogues;
        QRect cadre, ecran, bouton;
        QString lu;
        RepondeurBoite repondeur([&](QWidget* ouverte) {
            // frameGeometry includes the window's title bar and borders, which must fit on the
            // screen as well. availableGeometry leaves out the areas reserved by the desktop.
            cadre = ouverte->frameGeometry();
            ecran = ouverte->screen()->availableGeometry();
            auto* boutons = ouverte->findChild<QDialogButtonBox*>();
            QVERIFY(boutons != nullptr);
            auto* ok = boutons->button(QDialogButtonBox::Ok);
            QVERIFY(ok != nullptr);
            // A button's own geometry is relative to its parent, so its corner is converted to
            // screen coordinates before the comparison. A box taller than the screen would put its
            // buttons out of reach.
            bouton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            // The message box and the input box keep their text in different properties, and only
            // one of the two casts succeeds. The text read may contain zero width spaces, U+200B,
            // which let a line break without showing; they are removed before the comparison at
            // the end.
            if (auto* message = qobject_cast<QMessageBox*>(ouverte)) lu = message->text();
            if (auto* saisie = qobject_cast<QInputDialog*>(ouverte)) lu = saisie->labelText();
            QTest::keyClick(ouverte, Qt::Key_Escape);
        });
        if (boite == QStringLiteral("Informer")) {
            dialogues.Informer(texte);
        } else if (boite == QStringLiteral("Confirmer")) {
            dialogues.Confirmer(texte);
        } else {
            dialogues.Saisir(texte, "Renommer le niveau", "Niveau");
        }
        QTRY_VERIFY(repondeur.done());
        // Both sizes are put in the message, so that a failure tells by how much the box is too
        // large.
        QVERIFY2(ecran.contains(cadre), qPrintable(QStringLiteral("%1x%2 dans %3x%4")
                                                       .arg(cadre.width())
                                                       .arg(cadre.height())
                                                       .arg(ecran.width())
                                                       .arg(ecran.height())));
        QVERIFY(ecran.contains(bouton));
        // The text itself is whole.
        QCOMPARE(lu.remove(QChar(0x200B)), QString::fromStdString(texte));
    }

    void pressePapier() {
        krp::DialoguesQt dialogues;
        // Written through the service, read by Qt, then read back through the service: line ends
        // must remain CR LF in both directions. An empty clipboard gives an empty string.
        dialogues.EcrirePressePapier("12 Haut \r\n1 Tir\r\n");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12 Haut \r\n1 Tir\r\n"));
        QCOMPARE(dialogues.LirePressePapier(), std::string("12 Haut \r\n1 Tir\r\n"));
        QGuiApplication::clipboard()->clear();
        QCOMPARE(dialogues.LirePressePapier(), std::string());
    }

    void pressePapierParMorceaux() {
        // Long enough for several pieces, with a character of two UTF-16 units across the
        // first cut and accented letters around it.
        QString texte;
        while (texte.size() < 16383) texte += QStringLiteral("3 Haut \r\né");
        // The repeated text is 10 UTF-16 units long, so the loop stops at 16,390 and this keeps
        // 16,383. The next character then takes units 16,383 and 16,384, counted from 0, and a cut
        // after 16,384 units would separate its two halves.
        texte.truncate(16383);
        texte += QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("1 Tir\r\n").repeated(4000);
        QGuiApplication::clipboard()->setText(texte);
        krp::DialoguesQt dialogues;
        std::string morceaux;
        int nombre = 0;
        dialogues.LirePressePapierParMorceaux([&](std::string_view morceau) {
            morceaux += morceau;
            ++nombre;
            return true;
        });
        // More than one piece shows that the text was really divided. The joined pieces must equal
        // the text read in one go: a half character converted alone would come out as something
        // else.
        QVERIFY(nombre > 1);
        QVERIFY(morceaux == dialogues.LirePressePapier());
        // The reader may stop early.
        nombre = 0;
        // The count becomes 1 on the first call and 1 < 1 is false, so the reader refuses at once
        // and must not be called again.
        dialogues.LirePressePapierParMorceaux([&](std::string_view) { return ++nombre < 1; });
        QCOMPARE(nombre, 1);
        QGuiApplication::clipboard()->clear();
    }

    void sablierEquilibre() {
        krp::DialoguesQt dialogues;
        {
            // Building the guard sets the wait cursor. It is restored early by hand and the scope
            // then ends, which must leave no override cursor, as after a single restoration.
            krp::SablierActif sablier(dialogues);
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            sablier.Restaurer();
            QVERIFY(QApplication::overrideCursor() == nullptr);
        }
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // These captions belong to Qt's own edit menu, so French ones show that Qt's translations are
    // loaded, not just the program's texts.
    void menusDesZonesDeTexteEnFrancais() {
        QLineEdit zone(QStringLiteral("texte"));
        // createStandardContextMenu hands the menu over to its caller, so it has to be deleted
        // here.
        std::unique_ptr<QMenu> menu(zone.createStandardContextMenu());
        QStringList textes;
        for (QAction* action : menu->actions()) {
            // An action's text may carry a mnemonic and, after a tab, its shortcut: "&Copier", a
            // tab and "Ctrl+C" are reduced to "Copier".
            textes << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
        }
        QVERIFY2(textes.contains(QStringLiteral("Copier")),
                 qPrintable(textes.join(QLatin1Char('|'))));
        QVERIFY(textes.contains(QStringLiteral("Coller")));
    }

    // With the usual delay, three quick steps end before the box is due, so no modal window may
    // appear. The next test sets the delay to zero to get the box at once.
    void progressionBreveSansBoite() {
        krp::DialoguesQt dialogues;
        for (std::size_t fait = 0; fait < 3; ++fait) {
            QVERIFY(dialogues.Progression("Modification des enregistrements", fait, 3));
            QVERIFY(QApplication::activeModalWidget() == nullptr);
        }
        dialogues.FinProgression();
    }

    void progressionArreter() {
        krp::DialoguesQt dialogues{std::chrono::milliseconds(0)};
        QString titre, bouton;
        QPointer<QProgressDialog> boite;
        RepondeurBoite repondeur([&](QWidget* ouverte) {
            boite = qobject_cast<QProgressDialog*>(ouverte);
            titre = ouverte->windowTitle();
            QVERIFY(ouverte->isModal());
            auto* arreter = ouverte->findChild<QPushButton*>();
            bouton = arreter->text();
            arreter->click();
        });
        std::size_t fait = 0;
        while (dialogues.Progression(
            "Modification des enregistrements\u00a0: " + std::to_string(fait) + " sur 1000000",
            fait, 1000000)) {
            QVERIFY(fait < 1000000);
            ++fait;
        }
        QVERIFY(boite);
        QCOMPARE(
            boite->labelText(),
            QStringLiteral("Modification des enregistrements\u00a0: %1 sur 1000000").arg(fait));
        QCOMPARE(boite->maximum(), 1000000);
        QCOMPARE(titre, QStringLiteral("Explorateur KRP"));
        QCOMPARE(bouton, QStringLiteral("Arrêter"));
        // Stopped stays stopped until the work ends.
        QVERIFY(!dialogues.Progression("Modification des enregistrements", fait + 1, 1000000));
        dialogues.FinProgression();
        QTRY_VERIFY(repondeur.done());
        // The next work starts afresh.
        QVERIFY(dialogues.Progression("Modification des enregistrements", 0, 2));
        dialogues.FinProgression();
    }

    void comparaisonDansSaBoite() {
        krp::DialoguesQt dialogues;
        const krp::ComparaisonEnregistrements comparaison{
            {{"Fichier", "a.krp", "b.krp"}, {"Auteur", "Zoé", "Hélène"}},
            "Début commun\u00a0: 2 mouvements.",
            "Premier écart au mouvement 3\u00a0: Tir dans le premier, la fin des mouvements dans "
            "le "
            "second.",
            {"   2 Haut   (mouvements 1 à 2)", "→ 1 Tir   (mouvement 3)"},
            {"   2 Haut   (mouvements 1 à 2)", "→ fin des mouvements"}};
        QString titre, ecart, autour, second;
        QStringList coupees{QStringLiteral("<pas ouverte>")};
        RepondeurBoite repondeur([&](QWidget* boite) {
            titre = boite->windowTitle();
            ecart = boite->findChild<QLabel*>(QStringLiteral("ecart"))->text();
            autour = boite->findChild<QPlainTextEdit*>(QStringLiteral("autour"))->toPlainText();
            auto* cotes = boite->findChild<QTableWidget*>(QStringLiteral("cotes"));
            second = cotes->item(1, 1)->text();
            coupees = LegendesCoupees(boite);
            QTest::keyClick(boite, Qt::Key_Escape);
        });
        dialogues.MontrerComparaison(comparaison);
        QTRY_VERIFY(repondeur.done());
        QCOMPARE(titre, QStringLiteral("Comparer deux enregistrements"));
        QCOMPARE(ecart, krp::VersQt(comparaison.ecart));
        QCOMPARE(second, QStringLiteral("Hélène"));
        QVERIFY(autour.contains(QStringLiteral("→ fin des mouvements")));
        QCOMPARE(coupees.join(QLatin1Char('|')), QString());
    }

    // The save box and the open box: a name typed, Return; Escape gives nothing.
    void boitesDeFichiers() {
        krp::test::DossierTemporaire racine;
        // Blanks, accents and a letter outside Windows-1252 in the folder's name check that paths
        // cross the file boxes unaltered in both directions.
        const std::string dossier = racine / krp::test::Natif("Zoé Hélène Łukasz/");
        krp::test::CreerDossier(dossier);
        krp::test::EcrireTexte(dossier + "lu.txt", "1 Haut\r\n");
        krp::DialoguesQt dialogues;
        // Returns a callback for RepondeurBoite. The name is copied, since the callback outlives
        // this call, whereas the title is taken by reference so that the caller's variable is
        // filled.
        const auto taper = [](const QString& nom, QString& titre) {
            return [nom, &titre](QWidget* boite) {
                titre = boite->windowTitle();
                // fileNameEdit is the name Qt gives to the field of its own file dialog. The test
                // therefore depends on that dialog: a native one has no such child.
                auto* champ = boite->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                champ->setText(nom);
                QTest::keyClick(champ, Qt::Key_Return);
            };
        };
        QString titre;
        {
            // Each block limits the life of its responder, so the next box is answered by its own
            // and not by an earlier one.
            RepondeurBoite repondeur(taper(QStringLiteral("liste Łukasz"), titre));
            // The typed name has no extension and replaces the suggested one; the result must have
            // received .csv, giving "liste Łukasz.csv" in the starting folder.
            const auto chemin = dialogues.ChoisirFichierAEnregistrer(
                {"Exporter la liste", dossier, "liste-krp.csv", "Fichiers CSV (*.csv)"});
            QTRY_VERIFY(repondeur.done());
            QCOMPARE(titre, QStringLiteral("Exporter la liste"));
            QCOMPARE(chemin, std::optional<std::string>(dossier + "liste Łukasz.csv"));
        }
        {
            RepondeurBoite repondeur(taper(QStringLiteral("lu.txt"), titre));
            // Opening needs a file that exists, hence lu.txt written above. Its name is typed with
            // the extension and must come back unchanged behind the folder.
            const auto chemin = dialogues.ChoisirFichierAOuvrir(
                {"Lire les mouvements d'un fichier", dossier, {}, "Fichiers texte (*.txt)"});
            QTRY_VERIFY(repondeur.done());
            QCOMPARE(chemin, std::optional<std::string>(dossier + "lu.txt"));
        }
        {
            RepondeurBoite repondeur(
                [](QWidget* boite) { QTest::keyClick(boite, Qt::Key_Escape); });
            // Escape gives nullopt and not an empty path, so a caller can tell a refusal from a
            // choice.
            const auto chemin = dialogues.ChoisirFichierAOuvrir(
                {"Lire les mouvements d'un fichier", dossier, {}, "Fichiers texte (*.txt)"});
            QTRY_VERIFY(repondeur.done());
            QCOMPARE(chemin, std::nullopt);
        }
    }
};

KRP_QTEST_MAIN(TestBoites)

#include "boites_test.moc"
