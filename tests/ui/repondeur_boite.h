#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace krp::test {

// Answers the next modal box or pop-up menu as soon as it is open. It belongs to the test
// that makes it: its timer dies with it, so a box that never opens cannot be answered in a
// later test. Declare it after the variables its action uses, and end the step with
// QTRY_VERIFY(repondeur.done()).
class RepondeurBoite {
  public:
    explicit RepondeurBoite(std::function<void(QWidget*)> action);
    ~RepondeurBoite();
    RepondeurBoite(const RepondeurBoite&) = delete;
    RepondeurBoite& operator=(const RepondeurBoite&) = delete;

    // The action ran and its box is closed.
    bool done() const;

  private:
    void guetter();

    std::function<void(QWidget*)> action_;
    QTimer minuterie_;
    QPointer<QWidget> boite_;
    QElapsedTimer depuisLAction_;
    bool agi_ = false;
    bool fermeeDeForce_ = false;
};

}  // namespace krp::test
