#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/dialogues.h"

namespace krp {

// The dialog service over Qt's own boxes, modal to the main window.
class DialoguesQt : public ServiceDialogues {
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

  private:
    QPointer<QWidget> fenetre_;
};

}  // namespace krp
