#include <QApplication>

#include "platform/dossiers_utilisateur.h"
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

    const auto dossiers = krp::DossiersDeLUtilisateur();
    const krp::SourcesConfig sources{krp::CheminDepuisQt(QCoreApplication::applicationFilePath()),
                                     dossiers.configuration, &krp::RepertoireInscriptible,
                                     dossiers.etat};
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
