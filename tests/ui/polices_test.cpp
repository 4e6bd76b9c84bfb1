#include <QAbstractButton>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include "ui/banc_fenetre.h"
#include "ui/ligne_chemin.h"
#include "ui/main_qt.h"
#include "ui/police.h"

using krp::test::BancFenetre;

namespace {

// The families of the desktops the tool is for, those this machine has.
QStringList FamillesInstallees() {
    static const char* const kFamilles[] = {
        "DejaVu Sans", "Liberation Sans", "Noto Sans", "Tahoma", "Segoe UI", "Arial",
        "Nimbus Sans", "FreeSans",        "Cantarell", "Ubuntu", "Arimo",
    };
    const QStringList installees = QFontDatabase::families();
    QStringList familles;
    for (const char* famille : kFamilles) {
        if (installees.contains(QString::fromLatin1(famille), Qt::CaseInsensitive))
            familles << QString::fromLatin1(famille);
    }
    return familles;
}

// The texts of the window that do not show whole in their controls, each with its control.
QStringList TextesCoupes(QWidget& fenetre) {
    QStringList coupes;
    const auto noter = [&](const QWidget* controle, const QString& texte) {
        coupes << controle->objectName() + QStringLiteral(": ") + texte;
    };
    for (auto* etiquette : fenetre.findChildren<QLabel*>()) {
        // A path line cuts its middle on purpose, the note wraps: neither is a caption.
        if (qobject_cast<krp::LigneDeChemin*>(etiquette) || etiquette->wordWrap() ||
            etiquette->objectName() == QStringLiteral("noteFugace") || etiquette->text().isEmpty())
            continue;
        const QFontMetrics mesures = etiquette->fontMetrics();
        const QRect encre = mesures.boundingRect(etiquette->text());
        if (encre.x() < 0 || encre.x() + encre.width() > etiquette->contentsRect().width() ||
            mesures.height() > etiquette->height())
            noter(etiquette, etiquette->text());
    }
    for (auto* bouton : fenetre.findChildren<QAbstractButton*>()) {
        const QString texte = bouton->text().remove(QLatin1Char('&'));
        if (texte.isEmpty()) continue;
        const QFontMetrics mesures = bouton->fontMetrics();
        if (mesures.horizontalAdvance(texte) + 4 > bouton->width() ||
            mesures.height() > bouton->height())
            noter(bouton, texte);
    }
    for (auto* ligne : fenetre.findChildren<QLineEdit*>()) {
        // A text box holds one line of its font.
        if (ligne->fontMetrics().height() + 2 > ligne->height())
            noter(ligne, QStringLiteral("<hauteur>"));
    }
    auto* entetes = krp::test::Controle<QTreeView>(&fenetre, "lstvNoms")->header();
    for (int colonne = 0; colonne < entetes->count(); ++colonne) {
        const QString texte = entetes->model()->headerData(colonne, Qt::Horizontal).toString();
        // The header's own margins, 3 pixels a side.
        if (entetes->fontMetrics().horizontalAdvance(texte) + 6 > entetes->sectionSize(colonne))
            noter(entetes, texte);
    }
    return coupes;
}

}  // namespace

// Every text of the window shows whole in its control, whatever sans-serif family the desktop
// has: the window's font is chosen so (at 100 %, and at 150 % when run scaled).
class TestPolices : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void cleanup() { QCOMPARE(krp::test::FenetresOuvertes(), QString()); }

    void chaqueTexteTient_data() {
        QTest::addColumn<QString>("famille");
        QTest::addColumn<bool>("choisie");  // else the family at the layout's 11 pixels as is
        const QStringList familles = FamillesInstallees();
        if (familles.isEmpty()) QSKIP("none of the desktops' families is installed here");
        for (const QString& famille : familles)
            QTest::newRow(qPrintable(famille)) << famille << true;
        QTest::newRow("la police de la fenêtre") << QString() << true;
        // The fault this guards against: DejaVu Sans, wider than the layout's font, as is.
        if (familles.contains(QStringLiteral("DejaVu Sans")))
            QTest::newRow("DejaVu Sans telle quelle") << QStringLiteral("DejaVu Sans") << false;
    }
    void chaqueTexteTient() {
        QFETCH(QString, famille);
        QFETCH(bool, choisie);
        QFont police = famille.isEmpty() ? krp::PoliceDeLaFenetre() : krp::ChoisirPolice({famille});
        if (!choisie) police.setPixelSize(11);
        qInfo("%s: %s %d px", qPrintable(famille), qPrintable(QFontInfo(police).family()),
              police.pixelSize());
        QVERIFY(police.pixelSize() >= 9);
        BancFenetre banc;
        banc.ajouterKRP("a.krp", "Zoé Hélène Łukasz", "Étoile", 3);
        banc.ecrireIni(banc.dossierKRP());
        auto& fenetre = banc.ouvrir();
        fenetre.setFont(police);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        // The filter's line too, with its count.
        QTest::keyClick(banc.controle<QTreeView>("lstvNoms"), Qt::Key_F, Qt::ControlModifier);
        const QStringList coupes = TextesCoupes(fenetre);
        if (choisie) {
            QCOMPARE(coupes, QStringList());
        } else {
            QVERIFY(coupes.contains(QStringLiteral("Label2: Nouveau nom à inscrire :")));
        }
        fenetre.close();
    }
};

KRP_QTEST_MAIN(TestPolices)

#include "polices_test.moc"
