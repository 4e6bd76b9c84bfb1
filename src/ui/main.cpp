#include <QApplication>

#include "platform/fichiers.h"
#include "settings/config.h"
#include "ui/conversions.h"
#include "ui/dialogues_qt.h"
#include "ui/frm_exporer_krp.h"
#include "ui/police.h"
#include "ui/signaux_fermeture.h"
#include "ui/traductions.h"

int main(int argc, char** argv) {
    krp::BloquerSignauxDeFermeture();
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("explorateur-krp"));
    krp::ChargerTraductionsFrancaises(application);
    // Qt's own pop-ups too (the text boxes' menus, the tips) in the window's font.
    QApplication::setFont(krp::PoliceDeLaFenetre());

    const krp::SourcesConfig sources{
        krp::CheminDepuisQt(QCoreApplication::applicationFilePath()),
        krp::RepertoireConfigUtilisateur(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
        &krp::RepertoireInscriptible};
    krp::DialoguesQt dialogues;
    krp::frmExporerKRP fenetre(sources, dialogues);
    dialogues.definirFenetre(&fenetre);
    new krp::FermetureSurSignal(&fenetre);
    // The end of the desktop session, or any other way out of the event loop, still saves.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &fenetre,
                     &krp::frmExporerKRP::Form_QueryUnload);
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &fenetre,
                     &krp::frmExporerKRP::Form_QueryUnload);

    fenetre.Form_Load();
    fenetre.show();
    return application.exec();
}
