#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

#include "support/fixture_krp.h"
#include "ui/banc_fenetre.h"
#include "ui/dialogues_qt.h"
#include "ui/main_qt.h"

using krp::test::BancFenetre;
using krp::test::Cellule;
using krp::test::RepondeurBoite;

namespace {

// Picks the menu's item at that place, the separator not counted.
std::function<void(QWidget*)> Choisir(int article) {
    return [article](QWidget* menu) {
        for (int i = 0; i <= article; ++i) QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    };
}
constexpr int kMeilleures = 7, kImporter = 8;

QStringList Boutons(QWidget* boite) {
    QStringList textes;
    for (auto* bouton : boite->findChild<QDialogButtonBox*>()->buttons()) textes << bouton->text();
    textes.sort();
    return textes;
}

QPushButton* Bouton(QWidget* boite, const QString& texte) {
    for (auto* bouton : boite->findChild<QDialogButtonBox*>()->buttons()) {
        if (bouton->text() == texte) return qobject_cast<QPushButton*>(bouton);
    }
    qFatal("bouton introuvable");
}

QStringList FichiersChoisis(QTreeView* liste) {
    QStringList fichiers;
    for (const QModelIndex& index : liste->selectionModel()->selectedRows(4))
        fichiers << index.data().toString();
    fichiers.sort();
    return fichiers;
}

krp::TableMeilleures Table() {
    return {"3 niveaux dans /d/, d'après 5 enregistrements.",
            {{2, "Deux", 40, "40", "Anne", "a.krp", 1, ""},
             {1, "Un", 7, "7, ex æquo", "Bob, Zoé", "b.krp, z.krp", 3, "c.krp\u00a0: 9 (+2)"},
             {10, "Dix", 12, "12", "Chloé", "c10.krp", 1, ""}},
            {"vide.krp\u00a0: aucun mouvement"}};
}

}  // namespace

// The best solutions and the import: from the window, and their real boxes.
class TestCurateurs : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void cleanup() {
        QCOMPARE(krp::test::FenetresOuvertes(), QString());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void meilleuresParF7EtParLeMenuAfficheLesEgalites() {
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "Anne", "Un", 3);
        banc.ajouterKRP("b.krp", "Bob", "Un", 5);
        banc.ajouterKRP("Zoé Hélène Łukasz.krp", "Zoé", "Un", 3);
        banc.ecrireIni(banc.dossierKRP());
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        banc.dialogues.reponsesMeilleures = {{krp::ReponseMeilleures::Genre::Afficher, 0}};
        QTest::keyClick(banc.controle<QLineEdit>("txtPath"), Qt::Key_F7);
        QCOMPARE(banc.dialogues.tablesMeilleures.size(), std::size_t(1));
        QCOMPARE(banc.dialogues.tablesMeilleures[0].lignes.at(0).fichier,
                 std::string("a.krp, Zoé Hélène Łukasz.krp"));
        QStringList egalite{QStringLiteral("a.krp"), QStringLiteral("Zoé Hélène Łukasz.krp")};
        egalite.sort();
        QCOMPARE(FichiersChoisis(liste), egalite);
        QCOMPARE(QApplication::focusWidget(), liste);

        liste->selectionModel()->clearSelection();
        RepondeurBoite menu(Choisir(kMeilleures));
        QTest::mouseClick(liste->viewport(), Qt::RightButton, {},
                          liste->visualRect(liste->model()->index(1, 0)).center());
        QTRY_VERIFY(menu.done());
        QCOMPARE(banc.dialogues.tablesMeilleures.size(), std::size_t(2));
        QCOMPARE(banc.dialogues.nombre(krp::test::Appel::Genre::Informer), std::size_t(0));
        fenetre.close();
    }

    void importerParF8EtParLeMenuPuisAnnuler() {
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "Anne", "Un", 3);
        banc.ecrireIni(banc.dossierKRP());
        const std::string source = banc.dossier / krp::test::Natif("Zoé Hélène Łukasz/");
        krp::test::AjouterDossier(source);
        krp::test::EcrireOctets(source + "a.krp",
                                krp::test::FixtureKRP{"Un", "Zoé", 1, {39, 39}}.octets());
        krp::test::EcrireOctets(source + "n.krp",
                                krp::test::FixtureKRP{"Deux", "Zoé", 2, {40}}.octets());
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        // Annuler in the picker: nothing asked further.
        QTest::keyClick(liste, Qt::Key_F8);
        QCOMPARE(banc.dialogues.nombre(krp::test::Appel::Genre::ChoisirDossier), std::size_t(1));
        QVERIFY(banc.dialogues.apercusImport.empty());

        banc.dialogues.reponsesDossier = {source};
        banc.dialogues.reponsesImport = {true};
        RepondeurBoite menu(Choisir(kImporter));
        QTest::mouseClick(liste->viewport(), Qt::RightButton, {},
                          liste->visualRect(liste->model()->index(0, 0)).center());
        QTRY_VERIFY(menu.done());
        QCOMPARE(banc.dialogues.apercusImport.size(), std::size_t(1));
        QCOMPARE(liste->model()->rowCount(), 3);
        QStringList fichiers;
        for (int l = 0; l < liste->model()->rowCount(); ++l) fichiers << Cellule(liste, l, 4);
        fichiers.sort();
        QCOMPARE(fichiers, (QStringList{QStringLiteral("a-2.krp"), QStringLiteral("a.krp"),
                                        QStringLiteral("n.krp")}));
        auto* annuler = banc.controle<QAction>("mnuAnnuler");
        QVERIFY(annuler->isEnabled());
        banc.dialogues.reponsesConfirmer = {true};
        annuler->trigger();
        QCOMPARE(liste->model()->rowCount(), 1);
        fenetre.close();
    }

    void boiteMeilleures_data() {
        QTest::addColumn<int>("geste");  // 0 Échap, 1 Afficher après un tri, 2 Exporter…
        QTest::newRow("Échap") << 0;
        QTest::newRow("Afficher après un tri") << 1;
        QTest::newRow("Exporter") << 2;
    }
    void boiteMeilleures() {
        QFETCH(int, geste);
        krp::DialoguesQt dialogues;
        QString titre;
        QStringList boutons, entetes, premiereColonne, coupees;
        RepondeurBoite repondeur([&](QWidget* boite) {
            titre = boite->windowTitle();
            boutons = Boutons(boite);
            coupees = krp::test::LegendesCoupees(boite);
            auto* table = boite->findChild<QTableWidget*>(QStringLiteral("meilleures"));
            for (int c = 0; c < table->columnCount(); ++c)
                entetes << table->horizontalHeaderItem(c)->text();
            // By the moves, the fewest first: the tie of level 1 comes first.
            table->horizontalHeader()->setSortIndicator(2, Qt::AscendingOrder);
            for (int l = 0; l < table->rowCount(); ++l)
                premiereColonne << table->item(l, 0)->text();
            if (geste == 0) QTest::keyClick(boite, Qt::Key_Escape);
            if (geste == 1) {
                table->setCurrentCell(0, 3);
                Bouton(boite, QStringLiteral("Afficher"))->click();
            }
            if (geste == 2) Bouton(boite, QStringLiteral("Exporter…"))->click();
        });
        const krp::ReponseMeilleures reponse = dialogues.MontrerMeilleures(Table());
        QTRY_VERIFY(repondeur.done());
        QCOMPARE(titre, QStringLiteral("Meilleures solutions"));
        QCOMPARE(boutons, (QStringList{QStringLiteral("Afficher"), QStringLiteral("Exporter…"),
                                       QStringLiteral("Fermer")}));
        QVERIFY2(coupees.isEmpty(), qPrintable(coupees.join(QStringLiteral(", "))));
        QCOMPARE(entetes, (QStringList{QStringLiteral("Niveau"), QStringLiteral("Nom du niveau"),
                                       QStringLiteral("Mouvements"), QStringLiteral("Auteur"),
                                       QStringLiteral("Fichier"), QStringLiteral("Enregistrements"),
                                       QStringLiteral("À quelques mouvements")}));
        QCOMPARE(premiereColonne,
                 (QStringList{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("2")}));
        using G = krp::ReponseMeilleures::Genre;
        QCOMPARE(static_cast<int>(reponse.genre), static_cast<int>(geste == 0   ? G::Fermer
                                                                   : geste == 1 ? G::Afficher
                                                                                : G::Exporter));
        // The row as the action gave it, whatever the order shown.
        if (geste == 1) QCOMPARE(reponse.ligne, std::size_t(1));
    }

    void boiteApercuImport() {
        krp::DialoguesQt dialogues;
        for (const bool importer : {false, true}) {
            QString titre;
            QStringList boutons, lignes, coupees;
            RepondeurBoite repondeur([&](QWidget* boite) {
                titre = boite->windowTitle();
                boutons = Boutons(boite);
                coupees = krp::test::LegendesCoupees(boite);
                auto* table = boite->findChild<QTableWidget*>(QStringLiteral("fichiers"));
                for (int l = 0; l < table->rowCount(); ++l) {
                    lignes << table->item(l, 0)->text() + QLatin1Char('|') +
                                  table->item(l, 1)->text();
                }
                // Annuler has the focus: Enter presses it.
                if (importer) {
                    Bouton(boite, QStringLiteral("Importer"))->click();
                } else {
                    QTest::keyClick(boite, Qt::Key_Return);
                }
            });
            const bool reponse = dialogues.ConfirmerImport(
                {"De /a/ vers /b/\u00a0:\n1 enregistrement copié, dont 1 sous un autre nom.",
                 {{"Zoé Hélène Łukasz.krp", "copié sous le nom Zoé Hélène Łukasz-2.krp"}}});
            QTRY_VERIFY(repondeur.done());
            QCOMPARE(reponse, importer);
            QCOMPARE(titre, QStringLiteral("Importer des enregistrements"));
            QCOMPARE(boutons, (QStringList{QStringLiteral("Annuler"), QStringLiteral("Importer")}));
            QVERIFY2(coupees.isEmpty(), qPrintable(coupees.join(QStringLiteral(", "))));
            QCOMPARE(lignes,
                     QStringList{QStringLiteral(
                         "Zoé Hélène Łukasz.krp|copié sous le nom Zoé Hélène Łukasz-2.krp")});
        }
    }
};

KRP_QTEST_MAIN(TestCurateurs)

#include "curateurs_test.moc"
