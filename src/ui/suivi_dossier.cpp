#include "ui/suivi_dossier.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

#include "ui/conversions.h"

namespace krp {
namespace {

constexpr int kIntervalle = 1000;  // ms between two refreshes of the folder's own changes
constexpr int kReessai = 250;      // ms before trying again while the user is busy

}  // namespace

SuiviDossier::SuiviDossier(QObject* parent, std::function<void()> rafraichir)
    : QObject(parent), rafraichir_(std::move(rafraichir)), observateur_(this), attente_(this) {
    attente_.setSingleShot(true);
    connect(&attente_, &QTimer::timeout, this, &SuiviDossier::echeance);
    connect(&observateur_, &QFileSystemWatcher::directoryChanged, this, &SuiviDossier::changement);
    connect(&observateur_, &QFileSystemWatcher::fileChanged, this, &SuiviDossier::changement);
}

void SuiviDossier::suivreDossier(const std::string& dossier) {
    attente_.stop();
    depuisLeDernier_.start();
    // A watch taken again is a new one: what the old one saw is dropped with it.
    const QStringList suivis = observateur_.directories() + observateur_.files();
    if (!suivis.isEmpty()) observateur_.removePaths(suivis);
    const QString chemin = CheminVersQt(dossier);
    if (!chemin.isEmpty()) observateur_.addPath(chemin);
}

void SuiviDossier::suivreFichiers(const std::string& dossier, const LignesCompactes& lignes) {
    if (!suit() || lignes.size() > kFichiersSuivis) return;
    QStringList chemins;
    chemins.reserve(static_cast<qsizetype>(lignes.size()));
    for (std::size_t rang = 0; rang < lignes.size(); ++rang)
        chemins << CheminVersQt(dossier + std::string(lignes[rang].Fichier));
    if (!chemins.isEmpty()) observateur_.addPaths(chemins);
}

void SuiviDossier::changement() {
    if (attente_.isActive()) return;
    const qint64 ecoule = depuisLeDernier_.isValid() ? depuisLeDernier_.elapsed() : kIntervalle;
    attente_.start(static_cast<int>(std::max<qint64>(0, kIntervalle - ecoule)));
}

void SuiviDossier::echeance() {
    // Not under a box, a menu, a drag or a selection made with the mouse.
    if (QApplication::activeModalWidget() != nullptr ||
        QApplication::activePopupWidget() != nullptr ||
        QApplication::mouseButtons() != Qt::NoButton) {
        attente_.start(kReessai);
        return;
    }
    rafraichir_();
}

}  // namespace krp
