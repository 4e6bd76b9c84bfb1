#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "platform/etat_dossier.h"

namespace krp {

class NotificationsDossier;

// Follows the listed folder: a record added, removed or changed by another program asks for
// one refresh, at most one a second, and never while a box, a menu or a mouse button is
// down. The folder's own notices are taken, whatever the number of records; a notice that
// leaves the folder as the last refresh saw it (the tool's own write, which arrives after
// its refresh) refreshes nothing, and a record still being written (shorter than a header)
// is waited for a while, so that the list is not cut at it. A folder the system cannot
// follow is left to F5, without a word.
class SuiviDossier : public QObject {
    Q_OBJECT

  public:
    // `rafraichir` runs the refresh; it must not show anything.
    SuiviDossier(QObject* parent, std::function<void()> rafraichir);

    // At the start of every refresh, the tool's own or not: what the folder holds now is
    // what the refresh reads, and what later notices are compared with.
    void suivreDossier(const std::string& dossier);
    // The same in two halves around the refresh's reads: the watch before them, then what
    // they saw of the folder (looked at apart when they could not tell).
    void commencerLeSuivi(const std::string& dossier);
    void dossierLu(const std::optional<EtatDossier>& lu);

    bool suit() const;

  Q_SIGNALS:
    // For the tests, which wait for events rather than time: the folder looked at after a
    // notice (`change`: it differs from what the last refresh saw), a look put off while
    // the user is busy, and a refresh started by a notice.
    void dossierRegarde(bool change);
    void regardReporte();
    void rafraichissementDemande();

  private:
    void changement();
    void echeance();

    std::function<void()> rafraichir_;
    NotificationsDossier* notifications_;
    std::string dossier_;
    EtatDossier etatRafraichi_;  // as the last refresh found it
    EtatDossier dernierRegard_;
    // The look that asked for the refresh under way: that refresh starts from it rather
    // than walking the folder a second time.
    std::optional<EtatDossier> regardDemandeur_;
    std::optional<EtatDossier> regardPris_;  // by the refresh under way
    int regardsSurUnCourt_ = 0;
    QTimer attente_;
    QElapsedTimer depuisLeDernier_;  // since the last refresh
};

}  // namespace krp
