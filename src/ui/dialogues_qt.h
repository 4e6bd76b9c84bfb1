#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/dialogues.h"

namespace krp {

// The dialog service over Qt's own boxes, modal to the main window.
class DialoguesQt : public QObject, public ServiceDialogues {
    Q_OBJECT

  public:
    void definirFenetre(QWidget* fenetre) { fenetre_ = fenetre; }

    void Informer(const std::string& texte) override;
    bool Confirmer(const std::string& texte,
                   const std::optional<std::string>& titre = std::nullopt) override;
    std::string Saisir(const std::string& invite, const std::string& titre,
                       const std::string& defaut) override;
    std::string LirePressePapier() override;
    void EcrirePressePapier(const std::string& texte) override;
    void Sablier(bool actif) override;

    // A close request: the box open is cancelled, and none opens any more; questions get
    // the answer Cancel.
    void interrompre();
    bool interrompu() const { return interrompu_; }

  private:
    int montrer(QDialog& boite);

    QPointer<QWidget> fenetre_;
    QPointer<QDialog> ouverte_;
    bool interrompu_ = false;
};

}  // namespace krp
