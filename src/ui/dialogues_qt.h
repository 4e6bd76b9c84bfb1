#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <memory>

#include "platform/dialogues.h"

class QProgressDialog;

namespace krp {

// The dialog service over Qt's own boxes, modal to the main window.
class DialoguesQt : public QObject, public ServiceDialogues {
    Q_OBJECT

  public:
    // Work that ends within avantLaProgression shows no progress box.
    explicit DialoguesQt(
        std::chrono::milliseconds avantLaProgression = std::chrono::milliseconds(500));
    ~DialoguesQt() override;

    void definirFenetre(QWidget* fenetre) { fenetre_ = fenetre; }

    void Informer(const std::string& texte) override;
    bool Confirmer(const std::string& texte,
                   const std::optional<std::string>& titre = std::nullopt) override;
    bool Choisir(const std::string& texte, const std::string& titre, const std::string& oui,
                 const std::string& non) override;
    bool InformerOuArreter(const std::string& texte) override;
    // In the window's fading note, when it has one.
    void Annoncer(const std::string& texte) override;
    std::string Saisir(const std::string& invite, const std::string& titre,
                       const std::string& defaut) override;
    std::string LirePressePapier() override;
    void LirePressePapierParMorceaux(
        const std::function<bool(std::string_view)>& recevoir) override;
    void EcrirePressePapier(const std::string& texte) override;
    void Sablier(bool actif) override;

    bool ConfirmerCollage(const ApercuCollage& apercu) override;
    bool MontrerDetails(const DetailsEnregistrement& details) override;
    std::optional<std::size_t> MontrerBilan(const BilanDossier& bilan) override;
    void MontrerAPropos(const AProposDuProgramme& apropos) override;
    std::optional<std::string> ChoisirFichierAEnregistrer(const ChoixFichier& choix) override;
    std::optional<std::string> ChoisirFichierAOuvrir(const ChoixFichier& choix) override;
    void MontrerComparaison(const ComparaisonEnregistrements& comparaison) override;
    ReponseMeilleures MontrerMeilleures(const TableMeilleures& table) override;
    bool ConfirmerImport(const ApercuImport& apercu) override;
    // The folder picker, opened on `depart`.
    std::optional<std::string> ChoisirDossier(const std::string& titre,
                                              const std::string& depart) override;

    // A close request: the box open is cancelled, and none opens any more; questions get
    // the answer Cancel.
    void interrompre();

    // Progress of long work: a modal box once the work has lasted half a second; a close
    // request stops the work like "Arrêter".
    bool Progression(const std::string& texte, std::size_t fait, std::size_t total) override;
    void FinProgression() override;

  private:
    int montrer(QDialog& boite);

    QPointer<QWidget> fenetre_;
    QPointer<QDialog> ouverte_;
    bool interrompu_ = false;
    std::chrono::milliseconds avantLaProgression_;
    QElapsedTimer depuisLeDebut_;
    std::unique_ptr<QProgressDialog> progression_;
};

}  // namespace krp
