#include <QApplication>

#include "actions/journal.h"
#include "platform/fichiers.h"
#include "settings/config.h"
#include "ui/conversions.h"
#include "ui/dialogues_qt.h"
#include "ui/frm_exporer_krp.h"
#include "ui/police.h"
#include "ui/signaux_fermeture.h"
#include "ui/traductions.h"
#ifdef _WIN32
#include "platform/emplacements.h"
#endif

int main(int argc, char** argv) {
    krp::BloquerSignauxDeFermeture();
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("explorateur-krp"));
    krp::ChargerTraductionsFrancaises(application);
    // Qt's own pop-ups too (the text boxes' menus, the tips) in the window's font.
    QApplication::setFont(krp::PoliceDeLaFenetre());

    const krp::SourcesConfig sources{
        krp::CheminDepuisQt(QCoreApplication::applicationFilePath()),
#ifdef _WIN32
        krp::RepertoireConfigWindows(krp::VariableEnvironnement("APPDATA")),
#else
        krp::RepertoireConfigUtilisateur(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
#endif
        &krp::RepertoireInscriptible,
#ifdef _WIN32
        krp::RepertoireEtatWindows(std::getenv("LOCALAPPDATA"))};
#else
        krp::RepertoireEtatUtilisateur(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"))};
#endif
    krp::DialoguesQt dialogues;
    krp::frmExporerKRP fenetre(sources, dialogues);
    dialogues.definirFenetre(&fenetre);
    krp::FermetureSurSignal signaux;
    // The boxes first: once the request is known, none opens any more.
    QObject::connect(&signaux, &krp::FermetureSurSignal::demandee, &dialogues,
                     &krp::DialoguesQt::interrompre);
    QObject::connect(&signaux, &krp::FermetureSurSignal::demandee, &fenetre,
                     &krp::frmExporerKRP::demanderFermeture);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &fenetre,
                     &krp::frmExporerKRP::sauverPourLaSession);

    fenetre.Form_Load();
    signaux.relever();
    int code = 0;
    if (!fenetre.fermetureDemandee()) {
        fenetre.show();
        code = application.exec();
    }
    // Whatever the way out (the window closed, a signal, the end of the session), the path
    // box's text as it stands at the very end; once, since the closing may have saved it.
    fenetre.Form_QueryUnload();
    return code;
}
