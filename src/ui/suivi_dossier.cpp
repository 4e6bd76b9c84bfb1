#include "ui/suivi_dossier.h"

#include <QApplication>
#include <QWidget>
#include <utility>

#include "records/format_krp.h"
#include "ui/notifications_dossier.h"

namespace krp {
namespace {

constexpr int kIntervalle = 1000;  // ms between two refreshes of the folder's own changes
constexpr int kReessai = 250;      // ms before looking again
// Looks at an unchanged short record before it is taken as it is: a broken record, not one
// being written.
constexpr int kRegardsSurUnCourt = 8;

EtatDossier Regarder(const std::string& dossier) {
    return RegarderDossier(dossier, ".krp", kTailleEntete);
}

}  // namespace

SuiviDossier::SuiviDossier(QObject* parent, std::function<void()> rafraichir)
    : QObject(parent),
      rafraichir_(std::move(rafraichir)),
      notifications_(new NotificationsDossier(this)),
      attente_(this) {
    attente_.setSingleShot(true);
    // A coarse timer may fire early, and two refreshes come closer than a second.
    attente_.setTimerType(Qt::PreciseTimer);
    connect(&attente_, &QTimer::timeout, this, &SuiviDossier::echeance);
    connect(notifications_, &NotificationsDossier::changement, this, &SuiviDossier::changement);
}

void SuiviDossier::suivreDossier(const std::string& dossier) {
    commencerLeSuivi(dossier);
    dossierLu(std::nullopt);
}

void SuiviDossier::commencerLeSuivi(const std::string& dossier) {
    attente_.stop();
    depuisLeDernier_.start();
    regardsSurUnCourt_ = 0;
    // The same folder keeps its watch: the notices of the tool's own write, still on their
    // way, are then recognised by the folder's state instead of being lost or refreshed.
    regardPris_ = std::exchange(regardDemandeur_, std::nullopt);
    if (dossier != dossier_ || !notifications_->suit()) {
        // A watch made anew comes after the look: only a look after it misses nothing.
        regardPris_.reset();
        dossier_ = dossier;
        if (dossier.empty() || !notifications_->suivre(dossier)) notifications_->arreter();
    }
}

void SuiviDossier::dossierLu(const std::optional<EtatDossier>& lu) {
    // The reads came after the watch was made, like any look taken now.
    etatRafraichi_ = lu ? *lu : regardPris_ ? *regardPris_ : Regarder(dossier_);
    regardPris_.reset();
    dernierRegard_ = etatRafraichi_;
    // A folder that is not there (removed, or not yet made) is followed anew once it is.
    if (!etatRafraichi_.lu) notifications_->arreter();
}

bool SuiviDossier::suit() const { return notifications_->suit(); }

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
        Q_EMIT regardReporte();
        attente_.start(kReessai);
        return;
    }
    const EtatDossier etat = Regarder(dossier_);
    const bool change = etat != etatRafraichi_;
    Q_EMIT dossierRegarde(change);
    if (!change) return;
    // A record shorter than its header is most often one being written: looked at again
    // until it grows or stays as it is for a while.
    if (etat.courts > 0) {
        regardsSurUnCourt_ = etat == dernierRegard_ ? regardsSurUnCourt_ + 1 : 0;
        dernierRegard_ = etat;
        if (regardsSurUnCourt_ < kRegardsSurUnCourt) {
            attente_.start(kReessai);
            return;
        }
    }
    Q_EMIT rafraichissementDemande();
    regardDemandeur_ = etat;
    rafraichir_();
    regardDemandeur_.reset();
}

}  // namespace krp
