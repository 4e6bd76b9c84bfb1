#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <optional>

#include "actions/editions.h"
#include "records/acces_krp.h"
#include "ui/banc_fenetre.h"
#include "ui/dialogues_qt.h"
#include "ui/main_qt.h"

using krp::test::BancFenetre;
using krp::test::Cellule;
using krp::test::RepondeurBoite;
using Genre = krp::test::Appel::Genre;

namespace {

QString Q(const std::string& texte) { return QString::fromStdString(texte); }

// In viewport coordinates, so the click must be sent to liste->viewport() and not to the list.
QPoint CentreDeLaLigne(QTreeView* liste, int ligne) {
    return liste->visualRect(liste->model()->index(ligne, 0)).center();
}

// The first column from top to bottom, in the order shown, so comparisons also check the sorting.
QStringList Auteurs(QTreeView* liste) {
    QStringList auteurs;
    for (int ligne = 0; ligne < liste->model()->rowCount(); ++ligne) {
        auteurs << Cellule(liste, ligne, 0);
    }
    return auteurs;
}

}  // namespace

// The undo of the list's menu, and the progress of long work, in the window.
class TestAnnulation : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test calls this after each test. A window or a wait cursor left behind fails the test
    // that caused it instead of upsetting the next one.
    void cleanup() {
        QCOMPARE(krp::test::FenetresOuvertes(), QString());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void ctrlZSurLaListeSeulementEtGriseSelonLeDossier() {
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "Anne");
        banc.ajouterKRP("b.krp", "Bob");
        banc.ecrireIni(banc.dossierKRP());
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        auto* txtPath = banc.controle<QLineEdit>("txtPath");
        auto* txtNom = banc.controle<QLineEdit>("txtNom");
        auto* annuler = banc.controle<QAction>("mnuAnnuler");
        QCOMPARE(annuler->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QVERIFY(!annuler->isEnabled());

        txtNom->setText(QStringLiteral("Zoé"));
        banc.dialogues.reponsesConfirmer.push_back(true);
        banc.controle<QPushButton>("cmdModifier")->click();
        QCOMPARE(Auteurs(liste), (QStringList{QStringLiteral("Zoé"), QStringLiteral("Zoé")}));
        QVERIFY(annuler->isEnabled());
        // Greyed for any other folder in the path box; the same folder without its slash counts.
        txtPath->setText(Q(banc.dossier / "autre"));
        QVERIFY(!annuler->isEnabled());
        txtPath->setText(Q(banc.dossier / "krp"));
        QVERIFY(annuler->isEnabled());

        // In a text box, Ctrl+Z undoes the typing.
        krp::test::Focaliser(txtNom);
        QTest::keyClicks(txtNom, QStringLiteral("x"));
        QTest::keyClick(txtNom, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(txtNom->text(), QStringLiteral("Zoé"));
        QCOMPARE(banc.dialogues.nombre(Genre::Confirmer), size_t(1));

        krp::test::Focaliser(liste);
        banc.dialogues.reponsesConfirmer.push_back(true);
        QTest::keyClick(liste, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(banc.dialogues.nombre(Genre::Confirmer), size_t(2));
        QCOMPARE(Q(banc.dialogues.appels.back().texte),
                 Q("Annuler «\u00a0Modifier\u00a0» sur 2 enregistrements de " + banc.dossierKRP() +
                   "\u202f?"));
        QCOMPARE(Auteurs(liste), (QStringList{QStringLiteral("Anne"), QStringLiteral("Bob")}));
        QVERIFY(!annuler->isEnabled());
        // Nothing left: Ctrl+Z does nothing.
        QTest::keyClick(liste, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(banc.dialogues.nombre(Genre::Confirmer), size_t(2));
        fenetre.close();
    }

    void dernierArticleDuMenuAvecLaVraieQuestion() {
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "Anne");
        banc.ecrireIni(banc.dossierKRP());
        const auto avant = krp::test::LireOctets(banc.dossierKRP() + "a.krp");
        {
            krp::test::FauxDialogues faux;
            faux.reponsesSaisir.push_back("Zoé");
            QVERIFY(krp::RenommerAuteur(banc.dossierKRP() + "a.krp", faux,
                                        krp::Journal(banc.dossierEtat())));
        }
        krp::DialoguesQt dialogues;
        auto& fenetre = banc.ouvrir(&dialogues);
        dialogues.definirFenetre(&fenetre);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        QCOMPARE(Cellule(liste, 0, 0), QStringLiteral("Zoé"));

        QString texte, titre;
        QMessageBox::Icon icone = QMessageBox::NoIcon;
        bool neRienChangerParDefaut = false;
        QStringList boutons;
        std::optional<RepondeurBoite> question;
        RepondeurBoite menu([&](QWidget* boite) {
            auto* edition = qobject_cast<QMenu*>(boite);
            QAction* annuler = krp::test::Controle<QAction>(edition, "mnuAnnuler");
            const int rang = int(edition->actions().indexOf(annuler));
            QVERIFY(edition->actions().at(rang - 1)->isSeparator());
            question.emplace([&](QWidget* boiteQuestion) {
                auto* message = qobject_cast<QMessageBox*>(boiteQuestion);
                texte = message->text();
                titre = message->windowTitle();
                icone = message->icon();
                for (auto* bouton : message->buttons()) boutons << bouton->text();
                neRienChangerParDefaut =
                    message->defaultButton()->text() == QStringLiteral("Ne rien changer");
                krp::test::Controle<QPushButton>(message, "boutonOui")->click();
            });
            edition->setActiveAction(annuler);
            QTest::keyClick(edition, Qt::Key_Return);
        });
        QTest::mouseClick(liste->viewport(), Qt::RightButton, {}, CentreDeLaLigne(liste, 0));
        QTRY_VERIFY(menu.done());
        QTRY_VERIFY(question && question->done());
        QCOMPARE(texte, Q("Annuler «\u00a0Renommer l'auteur\u00a0» sur 1 enregistrement de " +
                          banc.dossierKRP() + "\u202f?"));
        QCOMPARE(titre, QStringLiteral("Annuler la dernière modification"));
        QCOMPARE(icone, QMessageBox::Question);
        // Buttons that say what they do: "Annuler" would read both ways here.
        boutons.sort();
        QCOMPARE(boutons, (QStringList{QStringLiteral("Ne rien changer"),
                                       QStringLiteral("Revenir en arrière")}));
        QVERIFY(neRienChangerParDefaut);
        QCOMPARE(Cellule(liste, 0, 0), QStringLiteral("Anne"));
        QCOMPARE(krp::test::LireOctets(banc.dossierKRP() + "a.krp"), avant);
        fenetre.close();
    }

    void arreterModifierPuisAnnuler() {
        BancFenetre banc;
        constexpr int kNombre = 400;
        for (int i = 0; i < kNombre; ++i) {
            banc.ajouterKRP(QStringLiteral("r%1.krp").arg(i, 3, 10, QLatin1Char('0')).toStdString(),
                            "Anne");
        }
        banc.ecrireIni(banc.dossierKRP());
        // The box shows at once, however fast the disk.
        krp::DialoguesQt dialogues{std::chrono::milliseconds(0)};
        auto& fenetre = banc.ouvrir(&dialogues);
        dialogues.definirFenetre(&fenetre);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        banc.controle<QLineEdit>("txtNom")->setText(QStringLiteral("Zoé"));

        QString legende, bouton;
        bool modale = false;
        std::optional<RepondeurBoite> progression;
        RepondeurBoite confirmation([&](QWidget* boite) {
            progression.emplace([&](QWidget* boiteProgression) {
                auto* barre = qobject_cast<QProgressDialog*>(boiteProgression);
                QVERIFY(barre != nullptr);
                modale = barre->isModal();
                bouton = barre->findChild<QPushButton*>()->text();
                // Stop once the writes have begun.
                auto* guet = new QTimer(barre);
                connect(guet, &QTimer::timeout, barre, [&, barre] {
                    if (barre->labelText().startsWith(QStringLiteral("Modification")) &&
                        barre->value() >= 10) {
                        legende = barre->labelText();
                        barre->findChild<QPushButton*>()->click();
                    }
                });
                guet->start(5);
            });
            qobject_cast<QMessageBox*>(boite)->button(QMessageBox::Ok)->click();
        });
        // Once stopped, a message says how far it went.
        QString arret;
        QTimer guetArret;
        connect(&guetArret, &QTimer::timeout, &fenetre, [&] {
            auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (message == nullptr || !message->text().startsWith(QStringLiteral("Modification")))
                return;
            arret = message->text();
            message->button(QMessageBox::Ok)->click();
        });
        guetArret.start(10);
        banc.controle<QPushButton>("cmdModifier")->click();
        QTRY_VERIFY(confirmation.done());
        QTRY_VERIFY(progression && progression->done());
        QVERIFY(modale);
        QCOMPARE(bouton, QStringLiteral("Arrêter"));
        QVERIFY2(legende.contains(QRegularExpression(
                     QStringLiteral("^Modification des enregistrements\u00a0: \\d+ sur 400$"))),
                 qPrintable(legende));

        // Stopped half-way: the list is refreshed, the first records carry the new author.
        const QStringList auteurs = Auteurs(liste);
        QCOMPARE(auteurs.size(), kNombre);
        const auto ecrits = auteurs.count(QStringLiteral("Zoé"));
        QVERIFY2(ecrits >= 10 && ecrits < kNombre, qPrintable(QString::number(ecrits)));
        QCOMPARE(auteurs.mid(0, int(ecrits)), QStringList(int(ecrits), QStringLiteral("Zoé")));
        QCOMPARE(arret,
                 QStringLiteral("Modification arrêtée\u00a0: %1 enregistrements sur 400 modifiés.")
                     .arg(ecrits));

        RepondeurBoite question([&](QWidget* boite) {
            QCOMPARE(qobject_cast<QMessageBox*>(boite)->text(),
                     Q("Annuler «\u00a0Modifier\u00a0» sur " + std::to_string(ecrits) +
                       " enregistrements de " + banc.dossierKRP() + "\u202f?"));
            krp::test::Controle<QPushButton>(boite, "boutonOui")->click();
        });
        auto* annuler = banc.controle<QAction>("mnuAnnuler");
        QVERIFY(annuler->isEnabled());
        annuler->trigger();
        QTRY_VERIFY(question.done());
        QCOMPARE(Auteurs(liste), QStringList(kNombre, QStringLiteral("Anne")));
        QCOMPARE(banc.controle<QLabel>("noteFugace")->text(),
                 QStringLiteral("«\u00a0Modifier\u00a0» annulé\u00a0: %1 sur %1 remis comme avant")
                     .arg(ecrits));
        fenetre.close();
    }
};

KRP_QTEST_MAIN(TestAnnulation)

#include "annulation_test.moc"
