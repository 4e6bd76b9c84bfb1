#include "support/faux_dialogues.h"

#include <algorithm>

namespace krp::test {

void FauxDialogues::Noter(Appel appel) {
    appels.push_back(std::move(appel));
    // The hook receives a reference into appels. If it causes another dialog call, the vector may
    // grow and move its elements, so the argument must not be used after that.
    if (pendantAppel) pendantAppel(appels.back());
}

void FauxDialogues::Informer(const std::string& texte) {
    Noter({Appel::Genre::Informer, texte, std::nullopt, {}});
}

bool FauxDialogues::Confirmer(const std::string& texte, const std::optional<std::string>& titre) {
    Noter({Appel::Genre::Confirmer, texte, titre, {}});
    // The queue is read after Noter, so the hook can still script the answer to the very box that
    // is open.
    if (reponsesConfirmer.empty()) return false;
    const bool reponse = reponsesConfirmer.front();
    reponsesConfirmer.pop_front();
    return reponse;
}

bool FauxDialogues::Choisir(const std::string& texte, const std::string& titre,
                            const std::string& oui, const std::string& non) {
    // Noted with the kind Confirmer, so nombre(Confirmer) counts these questions too and both
    // share one queue: answers must be pushed in the order the questions come.
    Noter({Appel::Genre::Confirmer, texte, titre, {}, false, {oui, non}});
    if (reponsesConfirmer.empty()) return false;
    const bool reponse = reponsesConfirmer.front();
    reponsesConfirmer.pop_front();
    return reponse;
}

bool FauxDialogues::InformerOuArreter(const std::string& texte) {
    Noter({Appel::Genre::Informer, texte, std::nullopt, {}, false, {"OK", "Arrêter"}});
    if (reponsesArreter.empty()) return false;
    const bool reponse = reponsesArreter.front();
    reponsesArreter.pop_front();
    return reponse;
}

void FauxDialogues::Annoncer(const std::string& texte) { annonces.push_back(texte); }

std::string FauxDialogues::Saisir(const std::string& invite, const std::string& titre,
                                  const std::string& defaut) {
    Noter({Appel::Genre::Saisir, invite, titre, defaut});
    if (reponsesSaisir.empty()) return {};
    std::string reponse = reponsesSaisir.front();
    reponsesSaisir.pop_front();
    return reponse;
}

std::string FauxDialogues::LirePressePapier() {
    Noter({Appel::Genre::LirePressePapier, {}, std::nullopt, {}});
    // Read after the hook, which may change the clipboard as another program would.
    return pressePapier;
}

void FauxDialogues::EcrirePressePapier(const std::string& texte) {
    Noter({Appel::Genre::EcrirePressePapier, texte, std::nullopt, {}});
    pressePapier = texte;
}

void FauxDialogues::Sablier(bool actif) {
    // Counted before Noter so that the hook sees the new state. Nested calls add up: two shows and
    // one restore leave 1, and 0 means that every show was restored.
    sabliersActifs += actif ? 1 : -1;
    Noter({Appel::Genre::Sablier, {}, std::nullopt, {}, actif});
}

namespace {

bool Reponse(std::deque<bool>& reponses) {
    if (reponses.empty()) return false;
    const bool reponse = reponses.front();
    reponses.pop_front();
    return reponse;
}

}  // namespace

bool FauxDialogues::ConfirmerCollage(const ApercuCollage& apercu) {
    apercus.push_back(apercu);
    Noter({Appel::Genre::ConfirmerCollage, apercu.resume, std::nullopt, {}});
    return Reponse(reponsesCollage);
}

bool FauxDialogues::MontrerDetails(const DetailsEnregistrement& contenu) {
    details.push_back(contenu);
    Noter({Appel::Genre::MontrerDetails, {}, std::nullopt, {}});
    return Reponse(reponsesDetails);
}

std::optional<std::size_t> FauxDialogues::MontrerBilan(const BilanDossier& bilan) {
    bilans.push_back(bilan);
    Noter({Appel::Genre::MontrerBilan, bilan.resume, std::nullopt, {}});
    // Not a queue: the same line is answered for every report until the test changes it.
    return ligneOuverteDuBilan;
}

ReponseMeilleures FauxDialogues::MontrerMeilleures(const TableMeilleures& table) {
    tablesMeilleures.push_back(table);
    Noter({Appel::Genre::MontrerMeilleures, table.resume, std::nullopt, {}});
    if (reponsesMeilleures.empty()) return {};
    const ReponseMeilleures reponse = reponsesMeilleures.front();
    reponsesMeilleures.pop_front();
    return reponse;
}

bool FauxDialogues::ConfirmerImport(const ApercuImport& apercu) {
    apercusImport.push_back(apercu);
    Noter({Appel::Genre::ConfirmerImport, apercu.resume, std::nullopt, {}});
    return Reponse(reponsesImport);
}

std::optional<std::string> FauxDialogues::ChoisirDossier(const std::string& titre,
                                                         const std::string& depart) {
    Noter({Appel::Genre::ChoisirDossier, depart, titre, {}});
    if (reponsesDossier.empty()) return std::nullopt;
    std::string reponse = std::move(reponsesDossier.front());
    reponsesDossier.pop_front();
    return reponse;
}

namespace {

// No scripted path gives nullopt, which is Cancel; a scripted empty string is still returned as a
// path.
std::optional<std::string> Fichier(std::deque<std::string>& reponses) {
    if (reponses.empty()) return std::nullopt;
    std::string reponse = std::move(reponses.front());
    reponses.pop_front();
    return reponse;
}

}  // namespace

std::optional<std::string> FauxDialogues::ChoisirFichierAEnregistrer(const ChoixFichier& choix) {
    choixFichiers.push_back(choix);
    Noter({Appel::Genre::ChoisirFichierAEnregistrer, choix.titre, std::nullopt, choix.nom});
    return Fichier(reponsesFichier);
}

std::optional<std::string> FauxDialogues::ChoisirFichierAOuvrir(const ChoixFichier& choix) {
    choixFichiers.push_back(choix);
    Noter({Appel::Genre::ChoisirFichierAOuvrir, choix.titre, std::nullopt, choix.nom});
    return Fichier(reponsesFichier);
}

void FauxDialogues::MontrerComparaison(const ComparaisonEnregistrements& comparaison) {
    comparaisons.push_back(comparaison);
    Noter({Appel::Genre::MontrerComparaison, comparaison.ecart, std::nullopt, {}});
}

std::vector<std::string> FauxDialogues::messages() const {
    std::vector<std::string> textes;
    for (const auto& appel : appels) {
        if (appel.genre == Appel::Genre::Informer) textes.push_back(appel.texte);
    }
    return textes;
}

std::size_t FauxDialogues::nombre(Appel::Genre genre) const {
    return static_cast<std::size_t>(std::count_if(
        appels.begin(), appels.end(), [&](const Appel& appel) { return appel.genre == genre; }));
}

bool FauxDialogues::Progression(const std::string& texte, std::size_t fait, std::size_t) {
    progressions.push_back(texte);
    if (pendantProgression) pendantProgression(fait);
    // False asks the work to stop. While arreterSur is unset it differs from every text, so the
    // work goes on.
    return texte != arreterSur;
}

void FauxDialogues::FinProgression() { ++finsProgression; }

}  // namespace krp::test
