#include "ui/banc_fenetre.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "settings/ini.h"
#include "support/fixture_krp.h"
#include "ui/conversions.h"
#include "ui/police.h"

namespace krp::test {

void DemarrerUneCopie(QProcess& processus, const DossierTemporaire& dossier,
                      const std::string& programme) {
    const std::string executable = dossier / "explorateur-krp";
    // copy_file throws if the target exists, so a folder can take one copy only. The process is
    // merely started here: waiting for it is up to the caller.
    std::filesystem::copy_file(programme, executable);
    auto environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    processus.setProcessEnvironment(environnement);
    processus.start(CheminVersQt(executable));
}

void Focaliser(QWidget* controle) {
    controle->setFocus();
    // A window never shown is never active: its controls take keys sent to them as they are.
    if (!controle->window()->isVisible()) return;
    controle->window()->activateWindow();
    controle->setFocus();
    if (!QTest::qWaitFor([controle] { return controle->hasFocus(); }, 30000)) {
        qWarning("%s n'a pas pris le focus", qPrintable(controle->objectName()));
    }
}

#ifndef _WIN32
bool SignauxBloques(qint64 pid) {
    std::ifstream etat("/proc/" + std::to_string(pid) + "/status");
    std::string ligne;
    while (std::getline(etat, ligne)) {
        if (ligne.rfind("SigBlk:", 0) == 0) {
            const unsigned long long masque = std::stoull(ligne.substr(7), nullptr, 16);
            return (masque >> (SIGTERM - 1)) & 1;
        }
    }
    return false;
}
#endif

QString FenetresOuvertes() {
    QStringList noms;
    for (QWidget* fenetre : QApplication::topLevelWidgets()) {
        if (fenetre->isVisible()) {
            noms << QString::fromLatin1(fenetre->metaObject()->className()) + QLatin1Char(' ') +
                        fenetre->objectName();
        }
    }
    return noms.join(QStringLiteral(", "));
}

void AjouterDossier(const std::string& chemin) { QDir().mkdir(CheminVersQt(chemin)); }

QStringList LegendesCoupees(QWidget* boite) {
    QStringList coupees;
    if (boite->font() != PoliceDeLaFenetre()) coupees << QStringLiteral("<police>");
    for (auto* bouton : boite->findChildren<QAbstractButton*>()) {
        if (!bouton->isVisible()) continue;
        // The ampersand marks a shortcut letter and is not drawn, so it must not add to the
        // measured width.
        const QString texte = bouton->text().remove(QLatin1Char('&'));
        // The frame and margins of a button, or the box of a check box, take some pixels.
        const int marge = bouton->inherits("QCheckBox") ? 20 : 8;
        // A caption of 70 pixels needs a button at least 78 wide, or a check box at least 90. A
        // wrong font is reported under the same caption.
        if (bouton->fontMetrics().horizontalAdvance(texte) + marge > bouton->width() ||
            bouton->font() != PoliceDeLaFenetre())
            coupees << texte;
    }
    for (auto* etiquette : boite->findChildren<QLabel*>()) {
        if (etiquette->isVisible() && !etiquette->wordWrap() &&
            etiquette->fontMetrics().horizontalAdvance(etiquette->text()) > etiquette->width())
            coupees << etiquette->text();
    }
    if (boite->width() < LargeurPourLeTitre(boite->windowTitle())) coupees << boite->windowTitle();
    return coupees;
}

void BancFenetre::ecrireIni(const std::string& chemin) const {
    EcrireTexte(fichierIni(), "[Configuration]\npath=" + chemin + "\n");
}

void BancFenetre::ajouterKRP(const std::string& nom, const std::string& auteur,
                             const std::string& niveau, int mouvements) const {
    AjouterDossier(dossierKRP());
    EcrireOctets(dossierKRP() + nom,
                 FixtureKRP{niveau, auteur, 1, std::vector<std::uint8_t>(mouvements, 38)}.octets());
}

std::optional<std::string> BancFenetre::cheminSauve() const {
    // The default value tells a missing key, which gives nullopt, from a key present with an empty
    // path, which gives an empty string.
    const std::string absent = "<absent>";
    const std::string valeur = LireIni(fichierIni(), "Configuration", "path", absent);
    if (valeur == absent) return std::nullopt;
    return valeur;
}

// A second call replaces the window, so references and controls taken from the first are no longer
// valid.
frmExporerKRP& BancFenetre::ouvrir(ServiceDialogues* service) {
    fenetre = std::make_unique<frmExporerKRP>(
        SourcesConfig{dossier / "outil", std::nullopt, [](const std::string&) { return true; },
                      dossierEtat()},
        service ? *service : dialogues);
    fenetre->Form_Load();
    return *fenetre;
}

}  // namespace krp::test
