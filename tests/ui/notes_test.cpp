#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "records/acces_krp.h"
#include "support/fixture_krp.h"
#include "ui/banc_fenetre.h"
#include "ui/chemin_tape.h"
#include "ui/conversions.h"
#include "ui/dialogues_qt.h"
#include "ui/filtre_lignes.h"
#include "ui/main_qt.h"

using krp::test::BancFenetre;
using krp::test::Cellule;

namespace {

QString Q(const std::string& texte) { return QString::fromStdString(texte); }

QStringList Auteurs(QTreeView* liste) {
    QStringList auteurs;
    for (int ligne = 0; ligne < liste->model()->rowCount(); ++ligne)
        auteurs << Cellule(liste, ligne, 0);
    return auteurs;
}

std::string Auteur(const std::string& chemin) {
    return krp::LireKRP(chemin).valeur().enregistrement.Auteur;
}

// HOME for the time of one test.
class MaisonTemporaire {
  public:
    explicit MaisonTemporaire(const std::string& maison) : avant_(qgetenv("HOME")) {
        qputenv("HOME", QFile::encodeName(krp::CheminVersQt(maison)));
    }
    ~MaisonTemporaire() { qputenv("HOME", avant_); }

  private:
    QByteArray avant_;
};

// The real boxes' service, every question answered yes.
struct DialoguesQtOui : krp::DialoguesQt {
    bool Confirmer(const std::string&, const std::optional<std::string>&) override { return true; }
};

}  // namespace

// What the window says when nothing, or something other than typed, was written; where
// Enter and "~" lead.
class TestNotes : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void cleanup() { QCOMPARE(krp::test::FenetresOuvertes(), QString()); }

    void filtrePlieLesLigatures_data() {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("trouve");  // the text it finds, as the filter folds it
        QTest::addColumn<bool>("retenu");
        QTest::newRow("coeur") << "coeur"
                               << "Cœur de pierre" << true;
        QTest::newRow("Œdipe") << "oedipe"
                               << "Œdipe roi" << true;
        QTest::newRow("tapé œ") << "cœur"
                                << "COEUR" << true;
        QTest::newRow("ae") << "aesir"
                            << "Æsir" << true;
        QTest::newRow("ss") << "strasse"
                            << "Straße" << true;
        QTest::newRow("ẞ") << "STRASSE"
                           << "STRAẞE" << true;
        QTest::newRow("ł") << "lukasz"
                           << "Zoé Hélène Łukasz" << true;
        QTest::newRow("ﬁ") << "fin"
                           << "ﬁn" << true;
        QTest::newRow("pas plus") << "coeur"
                                  << "Cœr" << false;
    }
    void filtrePlieLesLigatures() {
        QFETCH(QString, tape);
        QFETCH(QString, trouve);
        QFETCH(bool, retenu);
        QCOMPARE(krp::TexteCompare(trouve).find(krp::TexteCompare(tape)) != std::string::npos,
                 retenu);
    }

    // Enter in the filter's line: the first row kept takes the focus; the window stays.
    void entreeDansLeFiltre() {
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "Anne", "Soleil", 3);
        banc.ajouterKRP("b.krp",
                        "C\x9C"
                        "ur",
                        "Lune", 1);  // "Cœur" in Windows-1252
        banc.ajouterKRP("c.krp", "Coeur", "Mars", 2);
        banc.ecrireIni(banc.dossierKRP());
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        auto* filtre = banc.controle<QLineEdit>("txtFiltre");
        auto* nom = banc.controle<QLineEdit>("txtNom");
        nom->setText(QStringLiteral("tapé"));
        QTest::keyClick(liste, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(filtre, QStringLiteral("coeur"));
        QCOMPARE(Auteurs(liste), (QStringList{QStringLiteral("Cœur"), QStringLiteral("Coeur")}));
        QTest::keyClick(filtre, Qt::Key_Return);
        QVERIFY(fenetre.isVisible());
        QCOMPARE(QApplication::focusWidget(), liste);
        const auto choisies = liste->selectionModel()->selectedRows();
        QCOMPARE(choisies.size(), 1);
        QCOMPARE(choisies.front().row(), 0);
        QCOMPARE(liste->currentIndex().row(), 0);
        QCOMPARE(nom->text(), QStringLiteral("tapé"));
        // With no row kept, Enter stays in the line and closes nothing.
        krp::test::Focaliser(filtre);
        filtre->setText(QStringLiteral("zzz"));
        QTest::keyClick(filtre, Qt::Key_Enter);
        QVERIFY(fenetre.isVisible());
        QCOMPARE(QApplication::focusWidget(), filtre);
        // The two specified boxes keep their Enter: "Quitter".
        krp::test::Focaliser(nom);
        QTest::keyClick(nom, Qt::Key_Return);
        QVERIFY(!fenetre.isVisible());
        QCOMPARE(banc.cheminSauve(), banc.dossierKRP());
    }

    // "Modifier" while the filter hides rows: a question of its own first, then the
    // specified one, unchanged.
    void modifierAvecDesLignesCachees_data() {
        QTest::addColumn<QString>("filtre");
        QTest::addColumn<bool>("oui");
        QTest::addColumn<QString>("question");  // empty: none
        QTest::newRow("deux cachées, non")
            << "anne" << false
            << "Le filtre cache 2 des 3 enregistrements de la liste\u00a0: «\u00a0Modifier\u00a0» "
               "écrit le nom dans tous, les 2 cachés compris.";
        QTest::newRow("une cachée, oui")
            << "o" << true
            << "Le filtre cache 1 des 3 enregistrements de la liste\u00a0: «\u00a0Modifier\u00a0» "
               "écrit le nom dans tous, celui qui est caché compris.";
        QTest::newRow("aucune cachée") << "n" << true << "";
    }
    void modifierAvecDesLignesCachees() {
        QFETCH(QString, filtre);
        QFETCH(bool, oui);
        QFETCH(QString, question);
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "Anne", "N", 3);
        banc.ajouterKRP("b.krp", "Bob", "N", 1);
        banc.ajouterKRP("c.krp", "Léon", "N", 2);
        banc.ecrireIni(banc.dossierKRP());
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        QTest::keyClick(liste, Qt::Key_F, Qt::ControlModifier);
        banc.controle<QLineEdit>("txtFiltre")->setText(filtre);
        banc.controle<QLineEdit>("txtNom")->setText(QStringLiteral("Zoé"));
        banc.dialogues.reponsesConfirmer = {oui, true};
        banc.controle<QPushButton>("cmdModifier")->click();
        const QString specifiee = QStringLiteral(
            "Confirmez-vous la modification de tous les noms des KRP de ce "
            "répertoire par ce nom : [Zoé] ?");
        QStringList posees;
        for (const auto& appel : banc.dialogues.appels) posees << Q(appel.texte);
        if (question.isEmpty()) {
            QCOMPARE(posees, QStringList{specifiee});
        } else if (!oui) {
            QCOMPARE(posees, QStringList{question});
            QCOMPARE(banc.dialogues.appels[0].boutons,
                     (std::vector<std::string>{"Les écrire tous", "Annuler"}));
        } else {
            QCOMPARE(posees, (QStringList{question, specifiee}));
        }
        QCOMPARE(Q(Auteur(banc.dossierKRP() + "b.krp")),
                 oui ? QStringLiteral("Zoé") : QStringLiteral("Bob"));
        fenetre.close();
    }

    // The fading notes, in the real boxes' service: over the list, whole, however long.
    void notesDeLaFenetre() {
        BancFenetre banc;
        banc.ajouterKRP("vide.krp", "Anne", "N", 0);
        banc.ajouterKRP("b.krp", "Bob", "N", 2);
        banc.ecrireIni(banc.dossierKRP());
        DialoguesQtOui dialogues;
        auto& fenetre = banc.ouvrir(&dialogues);
        dialogues.definirFenetre(&fenetre);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        auto* note = banc.controle<QLabel>("noteFugace");
        krp::test::Focaliser(liste);
        liste->setCurrentIndex(liste->model()->index(1, 0));  // vide.krp, sorted by author
        QCOMPARE(Cellule(liste, 1, 4), QStringLiteral("vide.krp"));
        QTest::keyClick(liste, Qt::Key_F2);
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(),
                 QStringLiteral("«\u00a0vide.krp\u00a0» n'a aucun mouvement\u00a0: rien n'est "
                                "renommé."));
        QVERIFY(liste->geometry().contains(note->geometry()));

        banc.controle<QLineEdit>("txtNom")->setText(
            QStringLiteral("Zoé Hélène Łukasz et les autres"));
        banc.controle<QPushButton>("cmdModifier")->click();
        QTRY_VERIFY_WITH_TIMEOUT(note->text().startsWith(QStringLiteral("Nom inscrit")), 20000);
        QVERIFY(note->isVisible());
        QVERIFY(liste->geometry().contains(note->geometry()));
        QVERIFY(note->width() <= liste->width());
        QVERIFY(note->height() > note->fontMetrics().height() * 2);  // wrapped, not cut
        fenetre.close();
    }

    // "~" in the path box is the home folder on Linux; the box's text is saved as typed.
    void tildeDansLeChemin() {
#ifdef _WIN32
        QSKIP("\"~\" begins ordinary names on Windows");
#else
        BancFenetre banc;
        const MaisonTemporaire maison(banc.dossier / "Zoé Hélène Łukasz");
        krp::test::AjouterDossier(banc.dossier / "Zoé Hélène Łukasz");
        krp::test::AjouterDossier(banc.dossier / "Zoé Hélène Łukasz/Korvane");
        krp::test::EcrireOctets(banc.dossier / "Zoé Hélène Łukasz/Korvane/a.krp",
                                krp::test::FixtureKRP{"N", "Anne", 1, {38}}.octets());
        banc.ecrireIni(banc.dossierKRP());
        auto& fenetre = banc.ouvrir();
        auto* chemin = banc.controle<QLineEdit>("txtPath");
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        for (const QString& tape : {QStringLiteral("~/Korvane"), QStringLiteral("~/Korvane/")}) {
            chemin->setText(tape);
            fenetre.cmdRefresh_Click();
            QCOMPARE(Auteurs(liste), QStringList{QStringLiteral("Anne")});
            QCOMPARE(chemin->text(), tape);
            QCOMPARE(Q(fenetre.configuration().CheminKRP),
                     Q(banc.dossier / "Zoé Hélène Łukasz/Korvane/"));
        }
        QVERIFY(banc.dialogues.appels.empty());
        fenetre.close();
        QCOMPARE(banc.cheminSauve(), std::optional<std::string>("~/Korvane/"));
        QCOMPARE(Q(krp::DossierDuTexte("~", "/home/z/")), QStringLiteral("/home/z/"));
        QCOMPARE(Q(krp::DossierDuTexte("~zoe/a", "/home/z")), QStringLiteral("~zoe/a"));
        QCOMPARE(Q(krp::DossierDuTexte("a/~/b", "/home/z")), QStringLiteral("a/~/b"));
        QCOMPARE(Q(krp::DossierDuTexte("~/a", "")), QStringLiteral("~/a"));
#endif
    }
};

KRP_QTEST_MAIN(TestNotes)

#include "notes_test.moc"
