#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/emplacements.h"

#include "platform/dossiers_utilisateur.h"
#include "platform/fichiers.h"
#include "settings/config.h"
#include "ui/arguments_fenetre.h"
#include "ui/conversions.h"
#include "ui/dialogues_qt.h"
#include "ui/frm_exporer_krp.h"
#include "ui/police.h"
#include "ui/signaux_fermeture.h"
#include "ui/traductions.h"

namespace {

#ifdef _WIN32
// A window program has no console of its own: its answers come in a box.
int Repondre(const std::string& texte, bool erreur) {
    if (erreur) {
        QMessageBox::warning(nullptr, QStringLiteral("Explorateur KRP"), krp::VersQt(texte));
    } else {
        QMessageBox::information(nullptr, QStringLiteral("Explorateur KRP"), krp::VersQt(texte));
    }
    return erreur ? 2 : 0;
}

// The arguments Qt leaves, from the wide command line.
std::vector<std::string> ArgumentsRestants(int, char**) {
    std::vector<std::string> arguments;
    const QStringList liste = QCoreApplication::arguments();
    for (qsizetype i = 1; i < liste.size(); ++i) arguments.push_back(krp::DepuisQt(liste[i]));
    return arguments;
}
#else
int Repondre(const std::string& texte, bool erreur) {
    std::FILE* flux = erreur ? stderr : stdout;
    const bool ecrit =
        std::fwrite(texte.data(), 1, texte.size(), flux) == texte.size() && std::fflush(flux) == 0;
    if (!ecrit && !erreur) {
        std::fputs("explorateur-krp\u00a0: la réponse n'a pas pu être écrite en entier.\n", stderr);
        return 1;
    }
    return erreur ? 2 : 0;
}

// The arguments Qt leaves (it takes its own, -platform and the like, out of argv), as bytes.
std::vector<std::string> ArgumentsRestants(int argc, char** argv) {
    return krp::ArgumentsDuProgramme(argc, argv);
}
#endif

// The answer to --help or --version, or an error; none when the window is to open.
std::optional<int> RepondreAuxArguments(const krp::ArgumentsFenetre& arguments) {
    switch (arguments.demande) {
        case krp::ArgumentsFenetre::Demande::Aide:
            return Repondre(krp::AideFenetre(), false);
        case krp::ArgumentsFenetre::Demande::Version:
            return Repondre(krp::VersionFenetre(), false);
        case krp::ArgumentsFenetre::Demande::Erreur:
            return Repondre(arguments.erreur, true);
        case krp::ArgumentsFenetre::Demande::Ouvrir:
            break;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
#ifndef _WIN32
    // Answered before Qt needs a display: they must work in a terminal with none.
    if (const auto premiers = krp::LireArgumentsFenetre(krp::ArgumentsDuProgramme(argc, argv));
        premiers.demande == krp::ArgumentsFenetre::Demande::Aide ||
        premiers.demande == krp::ArgumentsFenetre::Demande::Version) {
        return *RepondreAuxArguments(premiers);
    }
#endif
    krp::BloquerSignauxDeFermeture();
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("explorateur-krp"));
    krp::ChargerTraductionsFrancaises(application);
    // Qt's own pop-ups too (the text boxes' menus, the tips) in the window's font.
    QApplication::setFont(krp::PoliceDeLaFenetre());
    const auto arguments = krp::LireArgumentsFenetre(ArgumentsRestants(argc, argv));
    if (const auto code = RepondreAuxArguments(arguments)) return *code;
    const auto ouverture = krp::DepotDesArguments(arguments.chemins);

    const auto dossiers = krp::DossiersDeLUtilisateur();
    const krp::SourcesConfig sources{krp::CheminDepuisQt(QCoreApplication::applicationFilePath()),
                                     dossiers.configuration, &krp::RepertoireInscriptible,
                                     dossiers.etat, &krp::ProgrammeInstalle};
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

    if (!arguments.chemins.empty() && !ouverture) {
        dialogues.Informer(krp::RienAOuvrir(arguments.chemins));
    }
    fenetre.Form_Load(ouverture);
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
