#include "ui/marque_dossier.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QStyle>

#include "ui/conversions.h"

namespace krp {
namespace {

const char kDescription[] = "Dossier des enregistrements listés";

}  // namespace

MarqueDossier::MarqueDossier(QLineEdit& chemin, QWidget* parent) : QLabel(parent), chemin_(chemin) {
    setObjectName(QStringLiteral("lblDossierAbsent"));
    setAccessibleName(QStringLiteral("Dossier inexistant"));
    chemin_.setAccessibleDescription(QString::fromUtf8(kDescription));
    // An explicit hide keeps Qt from showing the label along with its parent, which would make
    // absent() true before any check.
    hide();
}

void MarqueDossier::verifier(const std::string& dossier) {
    const QString chemin = CheminVersQt(dossier);
    const QFileInfo infos(chemin);
    if (infos.isDir()) {
        hide();
        chemin_.setToolTip(QString());
        // Puts the constructor's description back, so an earlier warning does not outlive its
        // cause.
        chemin_.setAccessibleDescription(QString::fromUtf8(kDescription));
        return;
    }
    const QString texte = infos.exists()
                              ? QStringLiteral("%1 n'est pas un dossier.").arg(chemin)
                              : QStringLiteral("Le dossier %1 n'existe pas.").arg(chemin);
    setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(height(), height()));
    setToolTip(texte);
    setAccessibleDescription(texte);
    chemin_.setToolTip(texte);
    chemin_.setAccessibleDescription(texte);
    show();
}

}  // namespace krp
