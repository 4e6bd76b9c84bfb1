#pragma once

#include <QLabel>
#include <QTimer>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

namespace krp {

// A short note in a tool tip's colours over the bottom of a control, fading after a few
// seconds: what was done, told without a box to close. A screen reader is told it as an
// alert.
class NoteFugace : public QLabel {
    Q_OBJECT

  public:
    NoteFugace(QWidget& sous, QWidget* parent);

    void montrer(const QString& texte);

  private:
    void palir();

    QWidget& sous_;
    QTimer attente_;
    QGraphicsOpacityEffect* opacite_;
    QPropertyAnimation* fondu_;
};

}  // namespace krp
