#pragma once

#include <QLabel>
#include <QString>

namespace krp {

// A line that shows a path: cut in its middle when the line is too narrow for it, and then
// shown whole in its tool tip. It never widens its box.
class LigneDeChemin : public QLabel {
    Q_OBJECT

  public:
    explicit LigneDeChemin(QWidget* parent = nullptr);

    void definirChemin(const QString& chemin);
    const QString& chemin() const { return chemin_; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* evenement) override;

  private:
    void afficher();

    QString chemin_;
};

}  // namespace krp
