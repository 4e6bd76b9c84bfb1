#include "actions/copie_avant.h"

#include <algorithm>
#include <chrono>

#include "actions/lecture.h"
#include "actions/reprise.h"
#include "platform/chemins.h"
#include "platform/contenu_fichier.h"
#include "platform/fichiers.h"

namespace krp {

Garde GarderAvantEcriture(const Journal& journal, const Resultat<EntreeJournal>& copie,
                          ServiceDialogues& dialogues) {
    // An action that will write no record has nothing to keep.
    if (copie && copie.valeur().enregistrements.empty()) return Garde{true, {}, {}};
    std::string cause = copie ? std::string() : copie.description();
    if (copie) {
        // A run stopped since this program started is taken over before this one writes, so
        // that no later start takes this run's writes for its torn record.
        ReprendreEcrituresInterrompues(journal, dialogues);
        // The mark comes first: without it, a half-written record could not be told.
        auto ouverte = journal.Ouvrir(copie.valeur());
        if (ouverte) {
            return Garde{true, std::move(ouverte.valeur().fichier),
                         std::move(ouverte.valeur().marque)};
        }
        cause = ouverte.description();
    }
    dialogues.FinProgression();  // the question is not put behind a progress box
    const bool continuer = dialogues.Confirmer(QuestionSansCopie(cause));
    return Garde{continuer, {}, {}};
}

std::string QuestionSansCopie(const std::string& cause) {
    return std::string(kQuestionSansCopie) + " (" + cause + "). Continuer quand même\u202f?";
}

std::optional<std::string> CauseSansCopie(const std::string& question) {
    const std::string debut = std::string(kQuestionSansCopie) + " (";
    const std::string fin = "). Continuer quand même\u202f?";
    if (!question.starts_with(debut) || !question.ends_with(fin) ||
        question.size() < debut.size() + fin.size()) {
        return std::nullopt;
    }
    return question.substr(debut.size(), question.size() - debut.size() - fin.size());
}

Statut NoterAvantEcriture(const Garde& garde, std::size_t rang, const CopieEnregistrement& copie) {
    if (!garde.enCours) return Reussite();
    if (auto note = NoterEcriture(
            *garde.enCours,
            Ecriture(rang, copie.nom, copie.avant, copie.tailleApres, copie.empreinteApres));
        !note) {
        return Echec{"impossible de noter l'écriture en cours dans le journal (" +
                     note.description() + "), " + copie.nom + " n'est pas écrit"};
    }
    return Reussite();
}

std::optional<Resultat<EntreeJournal>> CopieDUnEnregistrement(const std::string& action,
                                                              const std::string& chemin,
                                                              std::span<const std::uint8_t> debut,
                                                              const FichierLu& lu) {
    // Another file or none since the read: a FIFO, a folder, a link put in its place.
    if (!lu.NommeToujours(chemin)) return std::nullopt;
    if (!lu.complet()) return Resultat<EntreeJournal>(Echec{TropGrandPourUneCopie(chemin)});
    const std::string nom = NomDuFichier(chemin);
    // What killed writes left beside the record goes before this one writes.
    NettoyerTemporaires(chemin.substr(0, chemin.size() - nom.size()));
    EntreeJournal entree{
        action, HeureActuelle(), chemin.substr(0, chemin.size() - nom.size()), {}, {}};
    entree.enregistrements.push_back(CopieAvantEcriture(nom, lu.octets(), debut));
    return Resultat<EntreeJournal>(std::move(entree));
}

VerifierContenu CommeCopie(const CopieEnregistrement& copie, const std::string& chemin) {
    return [&copie, chemin](std::span<const std::uint8_t> actuel) -> Statut {
        if (std::equal(actuel.begin(), actuel.end(), copie.avant.begin(), copie.avant.end()) ||
            LaissePar(copie, actuel)) {
            return Reussite();
        }
        return Echec{"Fichier modifié depuis sa copie, laissé tel quel\u00a0: " + chemin};
    };
}

std::int64_t HeureActuelle() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

IssueEcriture EcrireApresSaCopie(const std::string& chemin, const EnregistrementKRP& enregistrement,
                                 FichierLu& lu, const std::optional<Resultat<EntreeJournal>>& copie,
                                 const Journal& journal, ServiceDialogues& dialogues) {
    // Kept until the write is over.
    const Garde garde =
        copie ? GarderAvantEcriture(journal, *copie, dialogues) : Garde{true, {}, {}};
    if (!garde.continuer) return IssueEcriture::Abandonnee;
    // What is kept must be what the write replaces, whatever another program did since.
    if (const auto note = garde.entree
                              ? NoterAvantEcriture(garde, 0, copie->valeur().enregistrements[0])
                              : Statut(Reussite());
        !note) {
        InformerErreur(dialogues, note.description());
        (void)journal.Retirer(*garde.entree);
        return IssueEcriture::NonEcrite;
    }
    const VerifierContenu verifier =
        garde.entree ? CommeCopie(copie->valeur().enregistrements[0], chemin) : VerifierContenu{};
    if (!EcrireOuInformer(chemin, enregistrement, lu, dialogues, verifier)) {
        if (garde.entree) (void)journal.Retirer(*garde.entree);
        return IssueEcriture::NonEcrite;
    }
    return IssueEcriture::Ecrite;
}

}  // namespace krp
