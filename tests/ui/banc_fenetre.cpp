#include "ui/banc_fenetre.h"

#include <sys/stat.h>
#include <QTimer>

#include "settings/ini.h"
#include "support/fixture_krp.h"

namespace krp::test {

void BancFenetre::ecrireIni(const std::string& chemin) const {
    EcrireTexte(fichierIni(), "[Configuration]\npath=" + chemin + "\n");
}

void BancFenetre::ajouterKRP(const std::string& nom, const std::string& auteur,
                             const std::string& niveau, int mouvements) const {
    ::mkdir(dossierKRP().c_str(), 0755);
    EcrireOctets(dossierKRP() + nom,
                 FixtureKRP{niveau, auteur, 1, std::vector<std::uint8_t>(mouvements, 38)}.octets());
}

std::optional<std::string> BancFenetre::cheminSauve() const {
    const std::string absent = "<absent>";
    const std::string valeur = LireIni(fichierIni(), "Configuration", "path", absent);
    if (valeur == absent) return std::nullopt;
    return valeur;
}

frmExporerKRP& BancFenetre::ouvrir(ServiceDialogues* service) {
    fenetre = std::make_unique<frmExporerKRP>(
        SourcesConfig{dossier / "outil", std::nullopt, [](const std::string&) { return true; }},
        service ? *service : dialogues);
    fenetre->Form_Load();
    return *fenetre;
}

void QuandUneBoiteSOuvre(std::function<void(QWidget*)> action) {
    auto* minuterie = new QTimer(qApp);
    minuterie->setInterval(10);
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, action] {
        QWidget* boite = QApplication::activePopupWidget();
        if (boite == nullptr) boite = QApplication::activeModalWidget();
        if (boite == nullptr) return;
        minuterie->stop();
        minuterie->deleteLater();
        action(boite);
    });
    minuterie->start();
}

}  // namespace krp::test
