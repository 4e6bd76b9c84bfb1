#include "ui/traductions.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace krp {

void ChargerTraductionsFrancaises(QApplication& application) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto* traducteur = new QTranslator(&application);
    if (traducteur->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(traducteur);
    } else {
        qWarning("Traductions françaises de Qt introuvables (qtbase_fr.qm)");
    }
}

}  // namespace krp
