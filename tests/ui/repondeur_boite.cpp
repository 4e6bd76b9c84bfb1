#include "ui/repondeur_boite.h"

#include <QApplication>
#include <QDialog>

namespace krp::test {
namespace {

// An action that failed half-way may leave its box open; past this, the box is closed so
// that its event loop returns and the test fails on its own instead of hanging the suite.
// Generous: some actions leave their box open on purpose while work goes on behind it (a
// progress box), which a loaded machine under the sanitizers may take seconds to finish.
constexpr qint64 kDelaiDeGraceMs = 20000;

}  // namespace

RepondeurBoite::RepondeurBoite(std::function<void(QWidget*)> action) : action_(std::move(action)) {
    minuterie_.setInterval(10);
    QObject::connect(&minuterie_, &QTimer::timeout, [this] { guetter(); });
    minuterie_.start();
}

RepondeurBoite::~RepondeurBoite() { minuterie_.stop(); }

bool RepondeurBoite::done() const {
    return agi_ && !fermeeDeForce_ && (boite_.isNull() || !boite_->isVisible());
}

void RepondeurBoite::guetter() {
    if (!agi_) {
        QWidget* boite = QApplication::activePopupWidget();
        if (boite == nullptr) boite = QApplication::activeModalWidget();
        if (boite == nullptr) return;
        boite_ = boite;
        agi_ = true;
        minuterie_.stop();  // the action may open boxes of its own, answered by others
        action_(boite);
        depuisLAction_.start();
        minuterie_.start();
        return;
    }
    if (boite_.isNull() || !boite_->isVisible()) {
        minuterie_.stop();
        return;
    }
    if (depuisLAction_.elapsed() < kDelaiDeGraceMs) return;
    qWarning("La boîte « %s » est restée ouverte après sa réponse ; elle est fermée.",
             qPrintable(boite_->windowTitle()));
    fermeeDeForce_ = true;
    minuterie_.stop();
    if (auto* dialogue = qobject_cast<QDialog*>(boite_.data())) {
        dialogue->reject();
    } else {
        boite_->close();
    }
}

}  // namespace krp::test
