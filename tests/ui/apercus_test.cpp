#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

#include "records/acces_krp.h"
#include "support/fixture_krp.h"
#include "ui/banc_fenetre.h"
#include "ui/dialogues_qt.h"
#include "ui/main_qt.h"

using krp::test::BancFenetre;
using krp::test::Cellule;
using krp::test::RepondeurBoite;

namespace {

// visualRect answers in the viewport's coordinates, so the point suits clicks sent to
// liste->viewport() and not to the list itself, whose origin is above the header. The window must
// be shown first, so that the row has been laid out.
QPoint CentreDeLaLigne(QTreeView* liste, int ligne) {
    return liste->visualRect(liste->model()->index(ligne, 0)).center();
}

// Picks the menu's item at that place, the separator not counted.
std::function<void(QWidget*)> Choisir(int article) {
    return [article](QWidget* menu) {
        // With no item active, the first Down lands on item 0, hence one press more than the
        // number: kDetails, 5, takes six. QMenu skips separators when moving by keys, which is why
        // they do not count.
        for (int i = 0; i <= article; ++i) QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    };
}

// QDialogButtonBox orders its buttons after the platform's habits. Sorting gives one order
// everywhere, so expected lists are written alphabetically, such as Annuler before Coller. The box
// must hold a QDialogButtonBox.
QStringList TextesDesBoutons(QWidget* boite) {
    QStringList textes;
    for (auto* bouton : boite->findChild<QDialogButtonBox*>()->buttons()) textes << bouton->text();
    textes.sort();
    return textes;
}

// The caption must match exactly, a mnemonic's ampersand included. When nothing matches, qFatal
// ends the whole program, so callers may use the result without testing it.
QPushButton* Bouton(QWidget* boite, const QString& texte) {
    for (auto* bouton : boite->findChild<QDialogButtonBox*>()->buttons()) {
        if (bouton->text() == texte) return qobject_cast<QPushButton*>(bouton);
    }
    qFatal("bouton introuvable");
}

// Looks the label up by its object name, and that label must exist. For a label that may be left
// out, the tests call findChild themselves and compare with null.
QString Texte(QWidget* boite, const char* nom) {
    return boite->findChild<QLabel*>(QString::fromLatin1(nom))->text();
}

// What is wrong with how the box lays out its controls: two that overlap, a text cut short.
QStringList DefautsDeDisposition(QWidget* boite) {
    // Collects every defect instead of stopping at the first, so one failure message describes the
    // whole box. It has to run while the box is open: hidden controls are ignored, and sizes are
    // final only after the layout has run.
    QStringList defauts;
    QList<QWidget*> controles;
    // Only direct children are taken because their geometries share the box's coordinates. They
    // can thus be compared with each other and with boite->rect(), which grandchildren could not.
    for (auto* controle : boite->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (controle->isVisible()) controles << controle;
    }
    for (int i = 0; i < controles.size(); ++i) {
        const QRect rectangle = controles[i]->geometry();
        if (!boite->rect().contains(rectangle))
            defauts << controles[i]->objectName() + QStringLiteral(" dehors");
        // Starting at i + 1 examines each pair once and never a control against itself. Rectangles
        // that merely touch do not intersect, so neighbours without spacing pass.
        for (int j = i + 1; j < controles.size(); ++j) {
            if (rectangle.intersects(controles[j]->geometry())) {
                defauts << controles[i]->objectName() + QStringLiteral(" sur ") +
                               controles[j]->objectName();
            }
        }
        if (auto* etiquette = qobject_cast<QLabel*>(controles[i])) {
            // The height a wrapped label needs depends on the width it was given, so it is asked
            // for that width. A label on one line has a fixed size hint, and its width must fit as
            // well.
            const int hauteur = etiquette->wordWrap() ? etiquette->heightForWidth(rectangle.width())
                                                      : etiquette->sizeHint().height();
            if (hauteur > rectangle.height() ||
                (!etiquette->wordWrap() && etiquette->sizeHint().width() > rectangle.width())) {
                defauts << etiquette->text().left(20) + QStringLiteral(" coupé");
            }
        }
    }
    if (auto* table = boite->findChild<QTableWidget*>()) {
        // At most ten rows have to show whole; further ones may need scrolling. With 14 rows, the
        // bottom edge of row 9, its position plus its height, must not pass the viewport's height.
        const int lignes = std::min(table->rowCount(), 10);
        if (table->rowViewportPosition(lignes - 1) + table->rowHeight(lignes - 1) >
            table->viewport()->height()) {
            defauts << QStringLiteral("dernière ligne visible coupée");
        }
    }
    return defauts;
}

// Places in the list's context menu, counted from 0 without separators, as Choisir expects. They
// must follow the menu's order: an item inserted before them shifts all three.
constexpr int kCollerAvecApercu = 4, kDetails = 5, kVerifier = 6;

}  // namespace

// The paste preview, the details and the folder check: from the window, and their real boxes.
class TestApercus : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test calls this after each test and each data row, so a window or a wait cursor left
    // behind is reported against the test that left it. Comparing the names with an empty string
    // makes the failure print which windows remain.
    void cleanup() {
        QCOMPARE(krp::test::FenetresOuvertes(), QString());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void collerAvecApercuParLeVraiPressePapier_data() {
        QTest::addColumn<bool>("coller");
        QTest::newRow("Coller") << true;
        QTest::newRow("Annuler") << false;
    }
    void collerAvecApercuParLeVraiPressePapier() {
        QFETCH(bool, coller);
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "Anne", "Un", 2);
        banc.ecrireIni(banc.dossierKRP());
        krp::DialoguesQt dialogues;
        auto& fenetre = banc.ouvrir(&dialogues);
        dialogues.definirFenetre(&fenetre);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QGuiApplication::clipboard()->setText(QStringLiteral("Niveau 1\r\n3 Bas \r\nTir"));
        auto* liste = banc.controle<QTreeView>("lstvNoms");

        QString titre, resume, suites, avertissements;
        QStringList boutons;
        bool annulerParDefaut = false;
        std::optional<RepondeurBoite> apercu;
        RepondeurBoite menu([&](QWidget* boite) {
            apercu.emplace([&](QWidget* boiteApercu) {
                titre = boiteApercu->windowTitle();
                resume = Texte(boiteApercu, "resume");
                suites = boiteApercu->findChild<QPlainTextEdit*>()->toPlainText();
                avertissements = Texte(boiteApercu, "avertissements");
                boutons = TextesDesBoutons(boiteApercu);
                annulerParDefaut = Bouton(boiteApercu, QStringLiteral("Annuler"))->isDefault();
                if (coller) {
                    Bouton(boiteApercu, QStringLiteral("Coller"))->click();
                } else {
                    QTest::keyClick(boiteApercu, Qt::Key_Return);
                }
            });
            Choisir(kCollerAvecApercu)(boite);
        });
        QTest::mouseClick(liste->viewport(), Qt::RightButton, {}, CentreDeLaLigne(liste, 0));
        QTRY_VERIFY(menu.done());
        QVERIFY(apercu && apercu->done());
        QCOMPARE(titre, QStringLiteral("Coller avec aperçu"));
        QCOMPARE(resume, QStringLiteral("Mouvements\u00a0: 2 maintenant, 13 après le collage."));
        QCOMPARE(suites, QStringLiteral("13 Bas "));
        QCOMPARE(
            avertissements,
            QStringLiteral("• Lignes 1 à 2\u00a0: les chiffres «1» et «3» forment un seul compte, "
                           "13 Bas.\n• Ligne 3\u00a0: «Tir» n'a pas de compte et ne donne aucun "
                           "mouvement."));
        QCOMPARE(boutons, (QStringList{QStringLiteral("Annuler"), QStringLiteral("Coller")}));
        QVERIFY(annulerParDefaut);
        QTRY_COMPARE(Cellule(liste, 0, 3), coller ? QStringLiteral("13") : QStringLiteral("2"));
        QCOMPARE(krp::LireKRP(banc.dossierKRP() + "a.krp").valeur().enregistrement.Mouvements,
                 std::vector<std::uint8_t>(coller ? 13 : 2, coller ? 40 : 38));
        fenetre.close();
    }

    void detailsParLeMenu() {
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "Anne", "Un");
        banc.ajouterKRP("b.krp", "Bob", "Deux", 3);
        banc.ecrireIni(banc.dossierKRP());
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        banc.dialogues.reponsesDetails.push_back(true);
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        RepondeurBoite menu(Choisir(kDetails));
        QTest::mouseClick(liste->viewport(), Qt::RightButton, {}, CentreDeLaLigne(liste, 1));
        QTRY_VERIFY(menu.done());
        QCOMPARE(banc.dialogues.details.size(), std::size_t(1));
        const auto& lignes = banc.dialogues.details[0].lignes;
        QCOMPARE(lignes.front(), (std::pair<std::string, std::string>{"Fichier", "b.krp"}));
        QVERIFY(std::find(lignes.begin(), lignes.end(),
                          std::pair<std::string, std::string>{"Haut", "3"}) != lignes.end());
        QVERIFY(banc.dialogues.pressePapier.starts_with("Fichier\u00a0: b.krp\r\n"));
        fenetre.close();
    }

    void verifierLeDossierTapeParF6EtParLeMenu() {
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "Anne", "Un");
        banc.ajouterKRP("b.krp", "Bob", "Deux", 2);
        banc.ecrireIni(banc.dossierKRP());
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        // The folder typed, not yet listed, is the one checked.
        const std::string autre = banc.dossier / krp::test::Natif("autre/");
        krp::test::AjouterDossier(autre);
        krp::test::EcrireOctets(autre + "x.krp", std::vector<std::uint8_t>(5, 0));
        banc.controle<QLineEdit>("txtPath")->setText(QString::fromStdString(autre));
        QTest::keyClick(banc.controle<QLineEdit>("txtPath"), Qt::Key_F6);
        QCOMPARE(banc.dialogues.bilans.size(), std::size_t(1));
        QCOMPARE(banc.dialogues.bilans[0].problemes,
                 (std::vector<std::pair<std::string, std::string>>{
                     {"x.krp", "Plus court que son en-tête\u00a0: 5 octets sur 66"}}));
        QCOMPARE(banc.controle<QTreeView>("lstvNoms")->model()->rowCount(), 2);

        auto* liste = banc.controle<QTreeView>("lstvNoms");
        banc.controle<QLineEdit>("txtPath")->setText(QString::fromStdString(banc.dossierKRP()));
        RepondeurBoite menu(Choisir(kVerifier));
        QTest::mouseClick(liste->viewport(), Qt::RightButton, {}, CentreDeLaLigne(liste, 0));
        QTRY_VERIFY(menu.done());
        QCOMPARE(banc.dialogues.bilans.size(), std::size_t(2));
        QVERIFY(banc.dialogues.bilans[1].problemes.empty());
        QCOMPARE(banc.dialogues.nombre(krp::test::Appel::Genre::Informer), std::size_t(0));
        fenetre.close();
    }

    void boiteApercuSansRienASignaler() {
        krp::DialoguesQt dialogues;
        bool avecSansMouvement = true, avecAvertissements = true;
        RepondeurBoite repondeur([&](QWidget* boite) {
            avecSansMouvement = boite->findChild<QLabel*>(QStringLiteral("sansMouvement"));
            avecAvertissements = boite->findChild<QLabel*>(QStringLiteral("avertissements"));
            QTest::keyClick(boite, Qt::Key_Escape);
        });
        QVERIFY(!dialogues.ConfirmerCollage(
            {"Mouvements\u00a0: 1 maintenant, 1 après le collage.", {"1 Tir"}, {}, {}, {}}));
        QTRY_VERIFY(repondeur.done());
        QVERIFY(!avecSansMouvement);
        QVERIFY(!avecAvertissements);
    }

    void fermerPendantUneBoiteLaFermeEtNOuvreRienDePlus() {
        krp::DialoguesQt dialogues;
        RepondeurBoite repondeur([&](QWidget*) { dialogues.interrompre(); });
        QVERIFY(!dialogues.ConfirmerCollage({"Mouvements", {"1 Tir"}, {}, {}, {}}));
        QTRY_VERIFY(repondeur.done());
        bool ouverte = false;
        RepondeurBoite garde([&](QWidget* boite) {
            ouverte = true;
            QTest::keyClick(boite, Qt::Key_Escape);
        });
        QVERIFY(!dialogues.MontrerDetails({{{"Fichier", "a.krp"}}}));
        dialogues.MontrerBilan({"Aucun enregistrement dans /d/.", {}, {}});
        QVERIFY(!dialogues.ConfirmerCollage({"Mouvements", {"1 Tir"}, {}, {}, {}}));
        QVERIFY(!ouverte);
    }

    void rienNeSeChevaucheNiNestCoupe() {
        krp::DialoguesQt dialogues;
        const std::string longue(60, 'x');
        krp::ApercuCollage apercu{
            "Mouvements\u00a0: 19 maintenant, 163 après le collage.",
            {"123 Haut ", "21 Tir", "4 Gauche "},
            "… et 12 autres suites",
            {"Ligne 1\u00a0: «Niveau»", "Ligne 14\u00a0: «" + longue + "»"},
            {"Lignes 1 à 2\u00a0: les chiffres «12» et «3» forment un seul compte, "
             "123 Haut. " +
                 longue,
             "Ligne 5\u00a0: «Tir» n'a pas de compte et ne donne aucun mouvement."}};
        krp::DetailsEnregistrement details{{{"Fichier", "b.krp"},
                                            {"Nom du niveau", "«" + longue + "» (champ plein)"},
                                            {"Octets qui ne sont pas des mouvements", longue}}};
        krp::BilanDossier bilan{
            "8 enregistrements examinés dans /tmp/un/dossier/assez/long/\u00a0: 18 "
            "problèmes, dans 8 enregistrements.",
            {},
            "Cette vérification ne lit que les fichiers\u00a0: elle ne peut pas "
            "dire si une solution résout son niveau. Elle n'a rien écrit."};
        for (int i = 0; i < 14; ++i) {
            bilan.problemes.emplace_back("fichier-" + std::to_string(i) + ".krp",
                                         "Octets qui ne sont pas des mouvements\u00a0: 0 (1 fois)");
        }
        for (int boite = 0; boite < 3; ++boite) {
            QStringList defauts;
            RepondeurBoite repondeur([&](QWidget* ouverte) {
                defauts = DefautsDeDisposition(ouverte);
                QTest::keyClick(ouverte, Qt::Key_Escape);
            });
            if (boite == 0) dialogues.ConfirmerCollage(apercu);
            if (boite == 1) dialogues.MontrerDetails(details);
            if (boite == 2) dialogues.MontrerBilan(bilan);
            QTRY_VERIFY(repondeur.done());
            QVERIFY2(defauts.isEmpty(), qPrintable(defauts.join(QStringLiteral(", "))));
        }
    }

    void boiteDetails_data() {
        QTest::addColumn<bool>("copier");
        QTest::newRow("Copier") << true;
        QTest::newRow("Entrée ferme") << false;
    }
    void boiteDetails() {
        QFETCH(bool, copier);
        krp::DialoguesQt dialogues;
        QString titre;
        QStringList boutons, lignes;
        RepondeurBoite repondeur([&](QWidget* boite) {
            titre = boite->windowTitle();
            boutons = TextesDesBoutons(boite);
            auto* formulaire = boite->findChild<QFormLayout*>();
            for (int i = 0; i < formulaire->rowCount(); ++i) {
                lignes << qobject_cast<QLabel*>(
                              formulaire->itemAt(i, QFormLayout::LabelRole)->widget())
                                  ->text() +
                              qobject_cast<QLabel*>(
                                  formulaire->itemAt(i, QFormLayout::FieldRole)->widget())
                                  ->text();
            }
            if (copier) {
                Bouton(boite, QStringLiteral("Copier"))->click();
            } else {
                QTest::keyClick(boite, Qt::Key_Return);
            }
        });
        QCOMPARE(dialogues.MontrerDetails({{{"Fichier", "a.krp"}, {"Auteur", "«<b>Zoé</b>»"}}}),
                 copier);
        QTRY_VERIFY(repondeur.done());
        QCOMPARE(titre, QStringLiteral("Détails de l'enregistrement"));
        QCOMPARE(boutons, (QStringList{QStringLiteral("Copier"), QStringLiteral("Fermer")}));
        QCOMPARE(lignes, (QStringList{QStringLiteral("Fichier\u00a0:a.krp"),
                                      QStringLiteral("Auteur\u00a0:«<b>Zoé</b>»")}));
    }

    void boiteBilan_data() {
        QTest::addColumn<bool>("sain");
        QTest::newRow("problèmes") << false;
        QTest::newRow("dossier sain") << true;
    }
    void boiteBilan() {
        QFETCH(bool, sain);
        krp::DialoguesQt dialogues;
        QString titre, resume;
        QStringList boutons, entetes, cellules;
        bool avecTable = false, avecNote = false;
        RepondeurBoite repondeur([&](QWidget* boite) {
            titre = boite->windowTitle();
            resume = Texte(boite, "resume");
            boutons = TextesDesBoutons(boite);
            auto* table = boite->findChild<QTableWidget*>();
            avecTable = table != nullptr;
            avecNote = boite->findChild<QLabel*>(QStringLiteral("note")) != nullptr;
            if (table) {
                for (int c = 0; c < table->columnCount(); ++c)
                    entetes << table->horizontalHeaderItem(c)->text();
                for (int l = 0; l < table->rowCount(); ++l) {
                    cellules << table->item(l, 0)->text() + QLatin1Char('|') +
                                    table->item(l, 1)->text();
                }
            }
            QTest::keyClick(boite, Qt::Key_Return);
        });
        krp::BilanDossier bilan{"Les 2 enregistrements de /d/ sont en bon état.", {}, {}};
        if (!sain) {
            bilan = {
                "2 enregistrements examinés dans /d/\u00a0: 2 problèmes, dans 1 enregistrement.",
                {{"a.krp", "Aucun mouvement"}, {"a.krp", "Ne peut pas être écrit"}},
                "Elle ne peut pas dire si une solution résout son niveau."};
        }
        dialogues.MontrerBilan(bilan);
        QTRY_VERIFY(repondeur.done());
        QCOMPARE(titre, QStringLiteral("Vérifier le dossier"));
        QCOMPARE(resume, QString::fromStdString(bilan.resume));
        QCOMPARE(boutons, QStringList{QStringLiteral("Fermer")});
        QCOMPARE(avecTable, !sain);
        QCOMPARE(avecNote, !sain);
        if (!sain) {
            QCOMPARE(entetes, (QStringList{QStringLiteral("Fichier"), QStringLiteral("Problème")}));
            QCOMPARE(cellules, (QStringList{QStringLiteral("a.krp|Aucun mouvement"),
                                            QStringLiteral("a.krp|Ne peut pas être écrit")}));
        }
    }
};

KRP_QTEST_MAIN(TestApercus)

#include "apercus_test.moc"
