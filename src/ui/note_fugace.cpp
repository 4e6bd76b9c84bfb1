#include "ui/note_fugace.h"

#include <QAccessible>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

namespace krp {
namespace {

constexpr int kAffichageMs = 3000;
constexpr int kFonduMs = 600;
constexpr int kMarge = 6;

}  // namespace

NoteFugace::NoteFugace(QWidget& sous, QWidget* parent) : QLabel(parent), sous_(sous) {
    setObjectName(QStringLiteral("noteFugace"));
    setTextFormat(Qt::PlainText);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    setMargin(3);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("Note"));
    setAccessibleDescription(QStringLiteral("Ce qui vient d'être fait"));
    opacite_ = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(opacite_);
    fondu_ = new QPropertyAnimation(opacite_, "opacity", this);
    fondu_->setDuration(kFonduMs);
    fondu_->setStartValue(1.0);
    fondu_->setEndValue(0.0);
    attente_.setSingleShot(true);
    attente_.setInterval(kAffichageMs);
    connect(&attente_, &QTimer::timeout, this, &NoteFugace::palir);
    connect(fondu_, &QPropertyAnimation::finished, this, &QWidget::hide);
    hide();
}

void NoteFugace::montrer(const QString& texte) {
    fondu_->stop();
    opacite_->setOpacity(1.0);
    setText(texte);
    setAccessibleName(texte);
    const QRect zone = sous_.geometry();
    // One line when it fits over the control, else as many as its width needs.
    setWordWrap(false);
    adjustSize();
    if (const int largeur = zone.width() - 2 * kMarge; width() > largeur) {
        setWordWrap(true);
        resize(largeur, heightForWidth(largeur));
    }
    move(zone.left() + kMarge, zone.bottom() - height() - kMarge);
    show();
    raise();
    attente_.start();
    QAccessibleEvent alerte(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alerte);
}

void NoteFugace::palir() { fondu_->start(); }

}  // namespace krp
