/*
 * Adds a factory to Qt's accessibility that gives the main window a window role and lets marked
 * labels report a value. The mark is a dynamic property that the factory reads when Qt asks for a
 * label's interface.
 */
#include "ui/accessibilite.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace krp {
namespace {

constexpr char kValeur[] = "krpValeurAccessible";

class FenetreAccessible : public QAccessibleWidget {
  public:
    explicit FenetreAccessible(QWidget* fenetre)
        : QAccessibleWidget(fenetre, QAccessible::Window) {}
};

class ValeurAccessible : public QAccessibleWidget {
  public:
    explicit ValeurAccessible(QLabel* etiquette)
        : QAccessibleWidget(etiquette, QAccessible::StaticText) {}
    QString text(QAccessible::Text quoi) const override {
        if (quoi == QAccessible::Value) return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(quoi);
    }
};

// Qt passes the class name with its namespace. Null leaves the object to the other factories and
// to Qt's own interface.
QAccessibleInterface* Fabrique(const QString& classe, QObject* objet) {
    if (classe == QLatin1String("krp::frmExporerKRP") && objet->isWidgetType())
        return new FenetreAccessible(static_cast<QWidget*>(objet));
    if (classe == QLatin1String("QLabel") && objet->property(kValeur).toBool())
        return new ValeurAccessible(static_cast<QLabel*>(objet));
    return nullptr;
}

}  // namespace

void InstallerAccessibilite() { QAccessible::installFactory(&Fabrique); }

// Has an effect on a QLabel only, and must come before Qt first asks for the label's interface,
// because Qt keeps the one it made.
void MarquerCommeValeur(QWidget& etiquette) { etiquette.setProperty(kValeur, true); }

}  // namespace krp
