/*
 * Checks that folder and record paths survive as raw bytes between the disk, Qt text, dropped URLs
 * and the settings file, whether or not they are valid UTF-8. The pair CheminVersQt and
 * CheminDepuisQt is first tried alone on a table of byte strings, then through a real window
 * opened by BancFenetre. Window tests put the folder and its records on disk before the window has
 * to list them, and read the settings back only after the window has closed.
 */
#include <sys/stat.h>

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include "records/acces_krp.h"
#include "support/fixture_krp.h"
#include "ui/banc_fenetre.h"
#include "ui/conversions.h"
#include "ui/main_qt.h"

using krp::test::BancFenetre;
using krp::test::Cellule;

// Lets std::string be a column type for addColumn and QFETCH. A QString column would already have
// decoded the bytes, and the invalid sequences would be lost before the test ran.
Q_DECLARE_METATYPE(std::string)

class TestCheminsEnOctets : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void cleanup() { QCOMPARE(krp::test::FenetresOuvertes(), QString()); }

    // The invalid rows fail UTF-8 for different reasons: E9 followed by a slash lacks its
    // continuation bytes, C0 AF is a two-byte form of the slash, ED A0 80 encodes the surrogate
    // U+D800, and F4 90 80 80 encodes U+110000.
    void allerEtRetour_data() {
        QTest::addColumn<std::string>("octets");
        QTest::newRow("vide") << std::string();
        QTest::newRow("UTF-8") << std::string("/jeux/Niveaux é\xF0\x9F\x98\x80/");
        QTest::newRow("Latin-1") << std::string("/jeux/Nive\xE9/");
        QTest::newRow("octets seuls") << std::string("/\xFF\xFE\x80/");
        QTest::newRow("séquence coupée") << std::string("/a\xC3");
        QTest::newRow("forme trop longue") << std::string("/\xC0\xAF/");
        QTest::newRow("demi-paire codée") << std::string("/\xED\xA0\x80/");
        QTest::newRow("au-delà de U+10FFFF") << std::string("/\xF4\x90\x80\x80/");
        QTest::newRow("saut de ligne") << std::string("/a\nb/");
    }
    void allerEtRetour() {
        QFETCH(std::string, octets);
        QCOMPARE(krp::CheminDepuisQt(krp::CheminVersQt(octets)), octets);
        // Valid UTF-8 reads as itself.
        const QString texte = QString::fromUtf8(octets.data(), qsizetype(octets.size()));
        // fromUtf8 replaces what it cannot decode, so a row that comes back changed is not valid
        // UTF-8 and is skipped here. A lone E9 becomes U+FFFD and comes back as EF BF BD.
        if (texte.toUtf8().toStdString() == octets) QCOMPARE(krp::CheminVersQt(octets), texte);
    }

    void dossierNonUtf8ParLaVraieFenetre() {
        // Listed, edited and saved byte for byte, and found again at the next start.
        BancFenetre banc;
        const std::string dossier = banc.dossier / "Nive\xE9\xFF/";
        ::mkdir(dossier.c_str(), 0755);
        krp::test::EcrireOctets(dossier + "a.krp",
                                krp::test::FixtureKRP{"N", "Anne", 1, {38}}.octets());
        banc.ecrireIni(dossier);
        auto& fenetre = banc.ouvrir();
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        QCOMPARE(liste->model()->rowCount(), 1);
        banc.controle<QLineEdit>("txtNom")->setText(QStringLiteral("Zoé"));
        // Queued before the click, since the confirmation is asked while click() is still running.
        banc.dialogues.reponsesConfirmer.push_back(true);
        banc.controle<QPushButton>("cmdModifier")->click();
        QCOMPARE(banc.dialogues.messages(), std::vector<std::string>{});
        QCOMPARE(
            QString::fromStdString(krp::LireKRP(dossier + "a.krp").valeur().enregistrement.Auteur),
            QStringLiteral("Zoé"));
        fenetre.close();
        // Read after close(), so that whatever the window writes on leaving is compared too. The
        // bytes E9 FF must stand in the file unescaped.
        QCOMPARE(krp::test::LireTexte(banc.fichierIni()),
                 "[Configuration]\npath=" + dossier + "\n");

        banc.ouvrir();
        QCOMPARE(krp::CheminDepuisQt(banc.controle<QLineEdit>("txtPath")->text()), dossier);
        QCOMPARE(Cellule(banc.controle<QTreeView>("lstvNoms"), 0, 0), QStringLiteral("Zoé"));
    }

    void depotNonUtf8_data() {
        QTest::addColumn<std::string>("depose");
        QTest::addColumn<std::string>("fichier");  // the record to select; none for a folder
        // An empty depose drops the folder itself, since chemin is dossier + depose.
        QTest::newRow("dossier") << std::string() << std::string();
        QTest::newRow("enregistrement")
            << std::string("Zo\xE9 Łukasz.KRP") << std::string("Zo\xE9 Łukasz.KRP");
    }
    void depotNonUtf8() {
        // A folder or record whose name is not UTF-8, dropped from a file manager: taken byte
        // for byte, as the path box takes it.
        QFETCH(std::string, depose);
        QFETCH(std::string, fichier);
        BancFenetre banc;
        const std::string dossier = banc.dossier / "Hélène Nive\xE9\xFF/";
        ::mkdir(dossier.c_str(), 0755);
        // The space after \xE9 ends the hex escape, which otherwise takes in as many hex digits as
        // follow. Two records give the row count of 2 below.
        for (const std::string nom : {"a.krp", "Zo\xE9 Łukasz.KRP"}) {
            krp::test::EcrireOctets(dossier + nom,
                                    krp::test::FixtureKRP{"N", "Anne", 1, {38}}.octets());
        }
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        const std::string chemin = dossier + depose;
        QMimeData donnees;
        // toPercentEncoding works on bytes, so E9 travels as %E9 without passing through text. The
        // slash is excluded to keep the path's separators.
        donnees.setUrls({QUrl::fromEncoded(
            "file://" + QByteArray::fromStdString(chemin).toPercentEncoding("/"))});
        const QPoint centre = fenetre.rect().center();
        QDragEnterEvent entree(centre, Qt::CopyAction, &donnees, Qt::LeftButton, {});
        QApplication::sendEvent(&fenetre, &entree);
        QVERIFY(entree.isAccepted());
        QDropEvent lache(centre, Qt::CopyAction, &donnees, Qt::LeftButton, {});
        QApplication::sendEvent(&fenetre, &lache);
        QVERIFY(lache.isAccepted());
        auto* path = banc.controle<QLineEdit>("txtPath");
        // Polled, since the folder may change only after the drop event has returned.
        QTRY_COMPARE(krp::CheminDepuisQt(path->text()), dossier);
        QCOMPARE(banc.controle<QTreeView>("lstvNoms")->model()->rowCount(), 2);
        QCOMPARE(banc.fenetre->configuration().CheminKRP, dossier);
        const auto choisies =
            banc.controle<QTreeView>("lstvNoms")->selectionModel()->selectedRows();
        if (!fichier.empty()) {
            // The dropped record is the selected row.
            QCOMPARE(choisies.size(), 1);
            // Column 4 shows the file name. The prefix is enough to tell the record from a.krp
            // without fixing how the byte E9 is displayed.
            QVERIFY(Cellule(banc.controle<QTreeView>("lstvNoms"), choisies.front().row(), 4)
                        .startsWith(QStringLiteral("Zo")));
        }
        fenetre.close();
    }

    void dossierAvecUnSautDeLigne() {
        // The settings file cannot hold a line end: the folder is used for the run, and the
        // file keeps the folder it held.
        BancFenetre banc;
        const std::string dossier = banc.dossier / "a\nb/";
        ::mkdir(dossier.c_str(), 0755);
        krp::test::EcrireOctets(dossier + "a.krp",
                                krp::test::FixtureKRP{"N", "Anne", 1, {38}}.octets());
        banc.ecrireIni("/avant/");
        auto& fenetre = banc.ouvrir();
        // The box holds the converted form of a path, so the bytes go in through CheminVersQt, the
        // inverse of what the other tests read back with CheminDepuisQt.
        banc.controle<QLineEdit>("txtPath")->setText(krp::CheminVersQt(dossier));
        banc.controle<QPushButton>("cmdRefresh")->click();
        QCOMPARE(banc.controle<QTreeView>("lstvNoms")->model()->rowCount(), 1);
        fenetre.close();
        QCOMPARE(krp::test::LireTexte(banc.fichierIni()),
                 std::string("[Configuration]\npath=/avant/\n"));
    }
};

KRP_QTEST_MAIN(TestCheminsEnOctets)

#include "chemins_octets_test.moc"
