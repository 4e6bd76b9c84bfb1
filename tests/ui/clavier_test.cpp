#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <QTreeView>

#include "records/acces_krp.h"
#include "settings/tri_liste.h"
#include "support/fixture_krp.h"
#include "ui/banc_fenetre.h"
#include "ui/dialogues_qt.h"
#include "ui/main_qt.h"

using krp::test::BancFenetre;
using krp::test::Cellule;
using krp::test::Controle;
using krp::test::RepondeurBoite;

namespace {

QString Q(const std::string& texte) { return QString::fromStdString(texte); }

// Where a key goes: the open menu, else the widget that has the focus.
QWidget* Cible() {
    if (QWidget* menu = QApplication::activePopupWidget()) return menu;
    return QApplication::focusWidget();
}

// The focus as keys find it. A box just opened takes it once the system has made the box
// active; a window whose box has closed is made active again, as a window manager does
// (offscreen has none).
QWidget* Focus() {
    // Half a second lets a new box take the focus on its own. Only when nothing has it by then is
    // the main window activated, followed by a wait of up to ten seconds. The result may still be
    // null, which Touche turns into a fatal error.
    if (!QTest::qWaitFor([] { return Cible() != nullptr; }, 500)) {
        for (QWidget* fenetre : QApplication::topLevelWidgets()) {
            if (fenetre->isVisible() && fenetre->objectName() == QLatin1String("frmExporerKRP"))
                fenetre->activateWindow();
        }
        (void)QTest::qWaitFor([] { return Cible() != nullptr; }, 10000);
    }
    return QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                             : QApplication::focusWidget();
}

void Touche(Qt::Key touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier) {
    QWidget* cible = Focus();
    if (cible == nullptr) qFatal("aucun contrôle n'a le focus");
    QTest::keyClick(cible, touche, modificateurs);
}

// With KRP_CAPTURES set to a folder, the window or box as shown, in nom.png there: the
// pictures a person looks at.
void Capturer(QWidget* quoi, const QString& nom) {
    const QString dossier = qEnvironmentVariable("KRP_CAPTURES");
    if (dossier.isEmpty()) return;
    QApplication::processEvents();
    (void)quoi->window()->grab().save(dossier + QLatin1Char('/') + nom + QStringLiteral(".png"));
}

// Once the box is the active window and holds the focus, as the user sees it.
void AttendreLeFocus(QWidget* boite) {
    (void)QTest::qWaitFor(
        [boite] {
            // Focus anywhere in the box counts, compared by top-level window. After ten seconds
            // the wait gives up without a failure, and it is left to the caller's own checks to
            // show it.
            return QApplication::focusWidget() != nullptr &&
                   QApplication::focusWidget()->window() == boite->window();
        },
        10000);
}

// Typed one character at a time into the focus, accents included.
void Taper(const QString& texte) {
    // The events carry only text, with key code 0, so shortcuts and Return go through Touche
    // instead. Cible() does not wait, so the focus must already be settled. The loop runs by
    // UTF-16 unit: é is one unit, while a character beyond U+FFFF would arrive as two halves.
    for (const QChar caractere : texte) {
        QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, QString(caractere));
        QKeyEvent relache(QEvent::KeyRelease, 0, Qt::NoModifier, QString(caractere));
        QApplication::sendEvent(Cible(), &appui);
        QApplication::sendEvent(Cible(), &relache);
    }
}

// The caption without its mnemonic mark, so "&OK" compares as "OK". A widget that is not a button,
// or no focus at all, gives an empty string, which is why the Saisir rows expect "" at the start.
QString TexteDuFocus() {
    auto* bouton = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    return bouton ? bouton->text().remove(QLatin1Char('&')) : QString();
}

// Tab until the button of that caption has the focus; false when it never does.
bool TabulerJusqua(const QString& legende) {
    // The focus is looked at before each Tab, so a button that already has it needs no key.
    // Sixteen positions are examined, the starting one included, which also ends the search in a
    // box without that caption.
    for (int i = 0; i < 16; ++i) {
        if (TexteDuFocus() == legende) return true;
        Touche(Qt::Key_Tab);
    }
    return false;
}

// Every accessible object under `interface`, with a role and a name, or what lacks them.
void Parcourir(QAccessibleInterface* interface, const QString& chemin, QStringList& manques,
               int& vus) {
    // Counted before any filtering, hidden objects included, so the caller can tell a full walk
    // from one that stopped at the root.
    ++vus;
    const QString nom = interface->text(QAccessible::Name);
    const QString ici = chemin + QLatin1Char('/') + QString::number(int(interface->role()));
    // What is hidden is not read; it is named once it shows.
    const bool cache = interface->state().invisible;
    // A hidden object is excused, but its children are still visited below.
    if (!cache && (interface->role() == QAccessible::NoRole || nom.trimmed().isEmpty())) {
        manques << ici + QLatin1Char(' ') +
                       (interface->object() ? interface->object()->objectName() : QString());
    }
    for (int i = 0; i < interface->childCount(); ++i) {
        if (QAccessibleInterface* enfant = interface->child(i))
            Parcourir(enfant, ici, manques, vus);
    }
}

// A bench whose settings already point at three records of 3, 1 and 2 moves. Name order (a, b, c)
// and size order (b, c, a) differ, so sorting by size shows. Tests that need another record add it
// before ouvrir().
struct BancTrois : BancFenetre {
    BancTrois() {
        ajouterKRP("a.krp", "Anne", "N", 3);
        ajouterKRP("b.krp", "Bob", "N", 1);
        ajouterKRP("c.krp", "Carl", "N", 2);
        ecrireIni(dossierKRP());
    }
};

}  // namespace

// The window and its boxes with the keyboard alone.
class TestClavier : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs after each test function and data row, so a box or window left open is charged to the
    // test that left it.
    void cleanup() { QCOMPARE(krp::test::FenetresOuvertes(), QString()); }

    void tabDansLaListeSelectionneSansToucherAuNom() {
        BancTrois banc;
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        auto* nom = banc.controle<QLineEdit>("txtNom");
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        krp::test::Focaliser(nom);
        nom->setText(QStringLiteral("Zoé tapé"));
        Touche(Qt::Key_Tab);  // cmdRefresh
        Touche(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), liste);
        QCOMPARE(liste->selectionModel()->selectedRows().size(), 1);
        // The list's keys have a row at once; the name typed stays.
        banc.dialogues.reponsesSaisir.push_back({});
        Touche(Qt::Key_F2);
        QCOMPARE(Q(banc.fenetre->FichierSelectionne()), QStringLiteral("a.krp"));
        QCOMPARE(nom->text(), QStringLiteral("Zoé tapé"));
        // A row chosen with the arrows fills the name box as a click does.
        Touche(Qt::Key_Down);
        QCOMPARE(nom->text(), QStringLiteral("Bob"));
        Touche(Qt::Key_End);
        QCOMPARE(nom->text(), QStringLiteral("Carl"));
        Touche(Qt::Key_Home);
        QCOMPARE(nom->text(), QStringLiteral("Anne"));
        fenetre.close();
    }

    void entreePresseLeBoutonQuiALeFocus_data() {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QString>("depart");  // the button the focus starts on
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<QString>("resultat");
        QTest::newRow("Informer") << "Informer"
                                  << "OK"
                                  << "OK"
                                  << "-";
        QTest::newRow("Confirmer OK") << "Confirmer"
                                      << "Annuler"
                                      << "OK"
                                      << "1";
        QTest::newRow("Confirmer Annuler") << "Confirmer"
                                           << "Annuler"
                                           << "Annuler"
                                           << "0";
        QTest::newRow("Saisir OK") << "Saisir"
                                   << ""
                                   << "OK"
                                   << "Zoé";
        QTest::newRow("Saisir Annuler") << "Saisir"
                                        << ""
                                        << "Annuler"
                                        << "";
        QTest::newRow("Choisir oui") << "Choisir"
                                     << "Ne rien changer"
                                     << "Revenir en arrière"
                                     << "1";
        QTest::newRow("Choisir non") << "Choisir"
                                     << "Ne rien changer"
                                     << "Ne rien changer"
                                     << "0";
        QTest::newRow("Erreur OK") << "InformerOuArreter"
                                   << "OK"
                                   << "OK"
                                   << "0";
        QTest::newRow("Erreur Arrêter") << "InformerOuArreter"
                                        << "OK"
                                        << "Arrêter"
                                        << "1";
        QTest::newRow("Aperçu Coller") << "ConfirmerCollage"
                                       << "Annuler"
                                       << "Coller"
                                       << "1";
        QTest::newRow("Aperçu Annuler") << "ConfirmerCollage"
                                        << "Annuler"
                                        << "Annuler"
                                        << "0";
        QTest::newRow("Détails Copier") << "MontrerDetails"
                                        << "Fermer"
                                        << "Copier"
                                        << "1";
        QTest::newRow("Détails Fermer") << "MontrerDetails"
                                        << "Fermer"
                                        << "Fermer"
                                        << "0";
        QTest::newRow("Bilan") << "MontrerBilan"
                               << "Fermer"
                               << "Fermer"
                               << "-";
        QTest::newRow("À propos") << "MontrerAPropos"
                                  << "Fermer"
                                  << "Fermer"
                                  << "-";
    }
    void entreePresseLeBoutonQuiALeFocus() {
        QFETCH(QString, genre);
        QFETCH(QString, depart);
        QFETCH(QString, bouton);
        QFETCH(QString, resultat);
        krp::DialoguesQt dialogues;
        QString focusAuDepart;
        bool atteint = false;
        RepondeurBoite repondeur([&](QWidget* boite) {
            AttendreLeFocus(boite);
            focusAuDepart = TexteDuFocus();
            Capturer(boite, genre);
            atteint = TabulerJusqua(bouton);
            Touche(Qt::Key_Return);
        });
        QString obtenu = QStringLiteral("-");
        const std::string b = genre.toStdString();
        if (b == "Informer") {
            dialogues.Informer("Erreur: disque plein");
        } else if (b == "Confirmer") {
            obtenu = QString::number(dialogues.Confirmer("Confirmez-vous ?"));
        } else if (b == "Saisir") {
            obtenu = Q(dialogues.Saisir("Saisissez", "Renommer l'auteur", "Zoé"));
        } else if (b == "Choisir") {
            obtenu = QString::number(dialogues.Choisir("Annuler «\u00a0Modifier\u00a0»\u202f?",
                                                       "Annuler", "Revenir en arrière",
                                                       "Ne rien changer"));
        } else if (b == "InformerOuArreter") {
            obtenu = QString::number(dialogues.InformerOuArreter("Erreur: a.krp"));
        } else if (b == "ConfirmerCollage") {
            obtenu = QString::number(
                dialogues.ConfirmerCollage({"3 mouvements", {"3 Haut "}, {}, {}, {}}));
        } else if (b == "MontrerDetails") {
            obtenu = QString::number(dialogues.MontrerDetails({{{"Fichier", "a.krp"}}}));
        } else if (b == "MontrerBilan") {
            QVERIFY(!dialogues.MontrerBilan({"1 problème", {{"a.krp", "Aucun mouvement"}}, "n"}));
        } else {
            dialogues.MontrerAPropos({"Explorateur KRP", "Libre", {{"Réglages", "/r.ini"}}});
        }
        QTRY_VERIFY(repondeur.done());
        QCOMPARE(focusAuDepart, depart);
        QVERIFY2(atteint, qPrintable(bouton));
        QCOMPARE(obtenu, resultat);
    }

    void bilanMeneAuFichier() {
        BancTrois banc;
        banc.ajouterKRP("d Zoé Łukasz.krp", "Dan", "N", 0);  // no moves: a problem
        krp::DialoguesQt dialogues;
        auto& fenetre = banc.ouvrir(&dialogues);
        // The window is given its dialogues when it opens, and the dialogues need the window in
        // turn, so the link back is made once ouvrir() has returned.
        dialogues.definirFenetre(&fenetre);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        bool atteint = false;
        RepondeurBoite bilan([&](QWidget* boite) {
            AttendreLeFocus(boite);
            Capturer(boite, QStringLiteral("bilan"));
            // Tabs until the table has the focus, eight times at most. Just one record was added
            // without moves, so no line has to be chosen before Enter.
            for (int i = 0; i < 8 && !atteint; ++i) {
                Touche(Qt::Key_Tab);
                atteint = qobject_cast<QTableWidget*>(QApplication::focusWidget()) != nullptr;
            }
            Touche(Qt::Key_Return);
        });
        Touche(Qt::Key_F6);
        QTRY_VERIFY(bilan.done());
        QVERIFY(atteint);
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        const auto lignes = liste->selectionModel()->selectedRows();
        QCOMPARE(lignes.size(), 1);
        QCOMPARE(Cellule(liste, lignes.front().row(), 4), QStringLiteral("d Zoé Łukasz.krp"));
        // Asks the window for its own focus widget, which can be read even if the window is not
        // active again after the box.
        QCOMPARE(fenetre.focusWidget(), liste);
        fenetre.close();
    }

    // A missing folder is reported by a mark in the window and not by a box. The same sentence
    // must reach the mark's tooltip, the path box's tooltip and the path box's accessible
    // description, so mouse and screen reader users get the same text.
    void dossierAbsentMontreSansBoite() {
        BancTrois banc;
        auto& fenetre = banc.ouvrir();
        auto* chemin = banc.controle<QLineEdit>("txtPath");
        auto* marque = banc.controle<QLabel>("lblDossierAbsent");
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QVERIFY(!marque->isVisible());
        const QString absent = Q(banc.dossier / krp::test::Natif("Zoé Hélène Łukasz/"));
        chemin->setText(absent);
        Touche(Qt::Key_F5);
        const QString texte = QStringLiteral("Le dossier %1 n'existe pas.").arg(absent);
        QVERIFY(marque->isVisible());
        Capturer(&fenetre, QStringLiteral("dossier-absent"));
        QCOMPARE(marque->toolTip(), texte);
        QCOMPARE(chemin->toolTip(), texte);
        QCOMPARE(chemin->accessibleDescription(), texte);
        QCOMPARE(banc.dialogues.appels.size(), 0u);  // no box
        // Back on an existing folder, the mark and the path box's tooltip must go.
        chemin->setText(Q(banc.dossierKRP()));
        Touche(Qt::Key_F5);
        QVERIFY(!marque->isVisible());
        QVERIFY(chemin->toolTip().isEmpty());
        fenetre.close();
    }

    void noteQuiPasseApresCopier() {
        BancTrois banc;
        krp::DialoguesQt dialogues;
        auto& fenetre = banc.ouvrir(&dialogues);
        dialogues.definirFenetre(&fenetre);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        krp::test::Focaliser(banc.controle<QTreeView>("lstvNoms"));
        Touche(Qt::Key_C, Qt::ControlModifier);
        auto* note = banc.controle<QLabel>("noteFugace");
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("3 mouvements copiés"));
        Capturer(&fenetre, QStringLiteral("note"));
        // Over the list, and gone by itself.
        QVERIFY(banc.controle<QWidget>("lstvNoms")->geometry().contains(note->geometry()));
        QTRY_VERIFY_WITH_TIMEOUT(!note->isVisible(), 8000);
        fenetre.close();
    }

    // A tooltip appears for a cell whose text is cut, and not for one shown whole. The
    // 84-character name, 80 x's and the extension, is there to overflow its column.
    void infobulleDesCellulesCoupees() {
        BancTrois banc;
        const std::string long_ = std::string(80, 'x') + ".krp";
        banc.ajouterKRP(long_, "Eve");
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        // Asks for the tooltip at the middle of a cell, as a resting mouse would. visualRect is in
        // viewport coordinates, so the event goes to the viewport. A tooltip hides after a delay,
        // and the wait keeps one call's text from being read by the next.
        const auto bulle = [&](int ligne, int colonne) {
            const QRect cellule = liste->visualRect(liste->model()->index(ligne, colonne));
            QHelpEvent aide(QEvent::ToolTip, cellule.center(),
                            liste->viewport()->mapToGlobal(cellule.center()));
            QApplication::sendEvent(liste->viewport(), &aide);
            const QString texte = QToolTip::isVisible() ? QToolTip::text() : QString();
            QToolTip::hideText();
            (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); });
            return texte;
        };
        // The row is searched by name, as its position depends on the sort. The loop ends only on
        // a match, so the record has to be in the list.
        int rang = 0;
        while (Cellule(liste, rang, 4) != Q(long_)) ++rang;
        QCOMPARE(bulle(rang, 4), Q(long_));
        QCOMPARE(bulle(rang, 0), QString());  // "Eve" shows whole
        QTRY_VERIFY(!QToolTip::isVisible());
        fenetre.close();
    }

    void aProposParF1() {
        BancTrois banc;
        krp::DialoguesQt dialogues;
        auto& fenetre = banc.ouvrir(&dialogues);
        dialogues.definirFenetre(&fenetre);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        QString titre;
        QStringList textes;
        RepondeurBoite apropos([&](QWidget* boite) {
            AttendreLeFocus(boite);
            titre = boite->windowTitle();
            Capturer(boite, QStringLiteral("a-propos"));
            // The texts are copied while the box is open, as its labels cannot be counted on once
            // it closes.
            for (auto* etiquette : boite->findChildren<QLabel*>()) textes << etiquette->text();
            Touche(Qt::Key_Return);
        });
        Touche(Qt::Key_F1);
        QTRY_VERIFY(apropos.done());
        QCOMPARE(titre, QStringLiteral("À propos d'Explorateur KRP"));
        const QString tout = textes.join(QLatin1Char('\n'));
        QVERIFY2(tout.contains(QStringLiteral("version 1.2001.0.15")), qPrintable(tout));
        QVERIFY(tout.contains(QStringLiteral("GNU GPL, version 3 ou ultérieure")));
        QVERIFY(tout.contains(Q(banc.fichierIni())));
        QVERIFY(tout.contains(Q(banc.dossierEtat())));
        fenetre.close();
    }

    // A whole session without the mouse: rename, copy, paste, Modifier, sort, undo, check, quit.
    void sessionAuClavierSeul() {
        BancTrois banc;
        krp::DialoguesQt dialogues;
        auto& fenetre = banc.ouvrir(&dialogues);
        dialogues.definirFenetre(&fenetre);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        auto* liste = banc.controle<QTreeView>("lstvNoms");
        auto* note = banc.controle<QLabel>("noteFugace");
        const auto auteurs = [&] {
            QStringList textes;
            for (int ligne = 0; ligne < liste->model()->rowCount(); ++ligne)
                textes << Cellule(liste, ligne, 4) + QLatin1Char('=') + Cellule(liste, ligne, 0);
            textes.sort();
            return textes.join(QLatin1Char(' '));
        };
        const auto repondre = [](const QString& bouton) {
            return [bouton](QWidget* boite) {
                AttendreLeFocus(boite);
                if (!TabulerJusqua(bouton)) qWarning("bouton introuvable : %s", qPrintable(bouton));
                Touche(Qt::Key_Return);
            };
        };
        QCOMPARE(Focus()->objectName(), QStringLiteral("cmdModifier"));
        for (int i = 0; i < 5; ++i) Touche(Qt::Key_Tab);
        QCOMPARE(Focus(), liste);

        {  // F2: rename the author of the first row
            RepondeurBoite saisie([](QWidget* boite) {
                AttendreLeFocus(boite);
                Touche(Qt::Key_A, Qt::ControlModifier);
                Taper(QStringLiteral("Zoé"));
                Touche(Qt::Key_Return);
            });
            Touche(Qt::Key_F2);
            QTRY_VERIFY(saisie.done());
        }
        QCOMPARE(auteurs(), QStringLiteral("a.krp=Zoé b.krp=Bob c.krp=Carl"));

        Touche(Qt::Key_C, Qt::ControlModifier);  // copy a's three moves
        QCOMPARE(note->text(), QStringLiteral("3 mouvements copiés"));
        Touche(Qt::Key_Down);
        QCOMPARE(banc.controle<QLineEdit>("txtNom")->text(), QStringLiteral("Bob"));
        {  // Ctrl+V over b, confirmed with OK
            RepondeurBoite confirmation(repondre(QStringLiteral("OK")));
            Touche(Qt::Key_V, Qt::ControlModifier);
            QTRY_VERIFY(confirmation.done());
        }
        QCOMPARE(krp::LireKRP(banc.dossierKRP() + "b.krp").valeur().enregistrement.Taille(), 3);

        // Modifier with a name typed in the name box.
        Touche(Qt::Key_Tab, Qt::ShiftModifier);
        Touche(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(Focus()->objectName(), QStringLiteral("txtNom"));
        Touche(Qt::Key_A, Qt::ControlModifier);
        Taper(QStringLiteral("Hélène"));
        for (int i = 0; i < 4; ++i) Touche(Qt::Key_Tab);
        QCOMPARE(Focus()->objectName(), QStringLiteral("cmdModifier"));
        {
            RepondeurBoite confirmation(repondre(QStringLiteral("OK")));
            Touche(Qt::Key_Return);
            QTRY_VERIFY(confirmation.done());
        }
        QCOMPARE(auteurs(), QStringLiteral("a.krp=Hélène b.krp=Hélène c.krp=Hélène"));

        // Sort by "Taille" from the menu.
        Touche(Qt::Key_Tab, Qt::ShiftModifier);
        Touche(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(Focus(), liste);
        {
            RepondeurBoite menu([](QWidget* boite) {
                Touche(Qt::Key_T);
                for (int i = 0; i < 3; ++i) Touche(Qt::Key_Down);
                Capturer(boite, QStringLiteral("menu"));
                Capturer(QApplication::activePopupWidget(), QStringLiteral("menu-trier-par"));
                Touche(Qt::Key_Return);
            });
            Touche(Qt::Key_F10, Qt::ShiftModifier);
            QTRY_VERIFY(menu.done());
        }
        QCOMPARE(Cellule(liste, 0, 4), QStringLiteral("c.krp"));
        QCOMPARE(krp::ChargerTriListe(banc.fichierIni()), (krp::TriListe{3, false}));

        {  // Ctrl+Z: undo Modifier, the button that says so
            RepondeurBoite question(repondre(QStringLiteral("Revenir en arrière")));
            Touche(Qt::Key_Z, Qt::ControlModifier);
            QTRY_VERIFY(question.done());
        }
        QCOMPARE(auteurs(), QStringLiteral("a.krp=Zoé b.krp=Bob c.krp=Carl"));
        QCOMPARE(note->text(),
                 QStringLiteral("«\u00a0Modifier\u00a0» annulé\u00a0: 3 sur 3 remis comme avant"));

        {  // F6: the folder check, closed with Enter
            RepondeurBoite bilan(repondre(QStringLiteral("Fermer")));
            Touche(Qt::Key_F6);
            QTRY_VERIFY(bilan.done());
        }
        // Quit: Tab to "Quitter", Enter.
        QCOMPARE(Focus(), liste);
        for (int i = 0; i < 4; ++i) Touche(Qt::Key_Tab);
        QCOMPARE(Focus()->objectName(), QStringLiteral("cmdQuitter"));
        Touche(Qt::Key_Return);
        QVERIFY(!fenetre.isVisible());
        QCOMPARE(banc.cheminSauve(), banc.dossierKRP());
    }

    void arbreAccessible() {
        BancTrois banc;
        auto& fenetre = banc.ouvrir();
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QAccessibleInterface* racine = QAccessible::queryAccessibleInterface(&fenetre);
        QCOMPARE(racine->role(), QAccessible::Window);  // a frame, not a filler
        QStringList manques;
        int vus = 0;
        Parcourir(racine, QString(), manques, vus);
        QVERIFY2(manques.isEmpty(), qPrintable(manques.join(QLatin1Char('\n'))));
        // Guards against a walk that found nothing lacking because it reached almost nothing.
        QVERIFY(vus > 20);
        // findChildren goes through the whole tree, so the filter keeps the window's visible
        // direct children. These need a description, except buttons, whose caption already names
        // their action.
        for (auto* controle : fenetre.findChildren<QWidget*>()) {
            if (!controle->isVisible() || controle->parent() != &fenetre) continue;
            QVERIFY2(!controle->accessibleDescription().isEmpty() ||
                         qobject_cast<QAbstractButton*>(controle) != nullptr,
                     qPrintable(controle->objectName()));
        }
        fenetre.close();
    }
};

KRP_QTEST_MAIN(TestClavier)

#include "clavier_test.moc"
