/*
 * Makes French the default locale and installs Qt's French translation for the whole application.
 * When the translation cannot be loaded, a warning is logged and the program goes on.
 */
#include "ui/traductions.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace krp {

void ChargerTraductionsFrancaises(QApplication& application) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // A build that carries the translations (the one-file Windows program) uses its own copy.
    const QString integrees = QStringLiteral(":/traductions");
    const QString dossier = QFile::exists(integrees + QStringLiteral("/qtbase_fr.qm"))
                                ? integrees
                                : QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Installing a translator does not hand over its ownership, and it must outlive this function:
    // the application is its parent.
    auto* traducteur = new QTranslator(&application);
    if (traducteur->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                         dossier)) {
        QApplication::installTranslator(traducteur);
    } else {
        qWarning("Traductions françaises de Qt introuvables (qtbase_fr.qm)");
    }
}

}  // namespace krp
