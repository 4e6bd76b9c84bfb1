#pragma once

#include <QLabel>
#include <string>

class QLineEdit;

namespace krp {

// A mark beside the path box when the folder listed does not exist, so that an empty list
// is not taken for an empty folder; the path box's tool tip and accessible description say
// it too. No box: the user may be typing a folder still to be made.
class MarqueDossier : public QLabel {
    Q_OBJECT

  public:
    MarqueDossier(QLineEdit& chemin, QWidget* parent);

    // After each refresh, with the folder it listed.
    void verifier(const std::string& dossier);
    bool absent() const { return !isHidden(); }

  private:
    QLineEdit& chemin_;
};

}  // namespace krp
