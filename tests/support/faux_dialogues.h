#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogues.h"

namespace krp::test {

// One call made to the dialog service, in the order made.
struct Appel {
    enum class Genre {
        Informer,
        Confirmer,
        Saisir,
        LirePressePapier,
        EcrirePressePapier,
        Sablier,
        ConfirmerCollage,
        MontrerDetails,
        MontrerBilan,
        ChoisirFichierAEnregistrer,
        ChoisirFichierAOuvrir,
        MontrerComparaison,
        MontrerMeilleures,
        ConfirmerImport,
        ChoisirDossier,
    };
    Genre genre;
    std::string texte;                      // message, prompt or clipboard text
    std::optional<std::string> titre;       // Confirmer and Saisir
    std::string defaut;                     // Saisir
    bool actif = false;                     // Sablier
    std::vector<std::string> boutons = {};  // Choisir and InformerOuArreter: their captions
};

// The dialog service of the tests: records every call, answers from scripted queues.
// A question without a scripted answer is answered Cancel.
class FauxDialogues : public ServiceDialogues {
  public:
    void Informer(const std::string& texte) override;
    bool Confirmer(const std::string& texte, const std::optional<std::string>& titre) override;
    // Recorded as a Confirmer with its buttons, answered from reponsesConfirmer.
    bool Choisir(const std::string& texte, const std::string& titre, const std::string& oui,
                 const std::string& non) override;
    // Recorded as an Informer with its buttons; "Arrêter" when reponsesArreter says so.
    bool InformerOuArreter(const std::string& texte) override;
    void Annoncer(const std::string& texte) override;
    std::string Saisir(const std::string& invite, const std::string& titre,
                       const std::string& defaut) override;
    std::string LirePressePapier() override;
    void EcrirePressePapier(const std::string& texte) override;
    void Sablier(bool actif) override;

    bool ConfirmerCollage(const ApercuCollage& apercu) override;
    bool MontrerDetails(const DetailsEnregistrement& details) override;
    std::optional<std::size_t> MontrerBilan(const BilanDossier& bilan) override;
    std::optional<std::string> ChoisirFichierAEnregistrer(const ChoixFichier& choix) override;
    std::optional<std::string> ChoisirFichierAOuvrir(const ChoixFichier& choix) override;
    void MontrerComparaison(const ComparaisonEnregistrements& comparaison) override;
    ReponseMeilleures MontrerMeilleures(const TableMeilleures& table) override;
    bool ConfirmerImport(const ApercuImport& apercu) override;
    std::optional<std::string> ChoisirDossier(const std::string& titre,
                                              const std::string& depart) override;

    // The texts of the Informer calls.
    std::vector<std::string> messages() const;
    std::size_t nombre(Appel::Genre genre) const;

    std::vector<Appel> appels;
    std::deque<bool> reponsesConfirmer;
    std::deque<bool> reponsesArreter;
    std::vector<std::string> annonces;  // the notes, which are no box
    std::optional<std::size_t> ligneOuverteDuBilan;
    std::deque<std::string> reponsesSaisir;
    std::string pressePapier;
    int sabliersActifs = 0;  // shows minus restores
    // What the boxes that look before writing showed, and how they are answered (Annuler,
    // and no copy, when nothing is scripted).
    std::vector<ApercuCollage> apercus;
    std::vector<DetailsEnregistrement> details;
    std::vector<BilanDossier> bilans;
    std::deque<bool> reponsesCollage;
    std::deque<bool> reponsesDetails;
    // The file boxes, save and open alike: what they started from and the paths answered
    // (Annuler when none is scripted); the comparisons shown.
    std::vector<ChoixFichier> choixFichiers;
    std::deque<std::string> reponsesFichier;
    std::vector<ComparaisonEnregistrements> comparaisons;
    // The best solutions' box, answered Fermer once its answers run out; the import's
    // preview, answered Annuler when none is scripted; the folder picker, Annuler likewise.
    std::vector<TableMeilleures> tablesMeilleures;
    std::deque<ReponseMeilleures> reponsesMeilleures;
    std::vector<ApercuImport> apercusImport;
    std::deque<bool> reponsesImport;
    std::deque<std::string> reponsesDossier;
    // Runs at every call, after it is recorded: lets a test act while a box is open.
    std::function<void(const Appel&)> pendantAppel;

    // Progress of long work, kept apart from the boxes above.
    bool Progression(const std::string& texte, std::size_t fait, std::size_t total) override;
    void FinProgression() override;
    std::vector<std::string> progressions;  // every text shown, in order
    int finsProgression = 0;
    // "Arrêter" is pressed when this text shows, e.g. "Modification des enregistrements : 2 sur 3".
    std::optional<std::string> arreterSur;
    // Runs at every step, before it is answered.
    std::function<void(std::size_t fait)> pendantProgression;

  private:
    void Noter(Appel appel);
};

}  // namespace krp::test
