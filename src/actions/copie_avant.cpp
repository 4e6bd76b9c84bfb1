#include "actions/copie_avant.h"

#include <algorithm>
#include <chrono>

#include "platform/chemins.h"
#include "platform/fichiers.h"

namespace krp {

Garde GarderAvantEcriture(const Journal& journal, const Resultat<EntreeJournal>& copie,
                          ServiceDialogues& dialogues) {
    // An action that will write no record has nothing to keep.
    if (copie && copie.valeur().enregistrements.empty()) return Garde{true, {}, {}};
    if (copie) {
        auto entree = journal.Ajouter(copie.valeur());
        if (entree) {
            auto enCours = journal.Commencer(entree.valeur());
            if (enCours)
                return Garde{true, std::move(entree.valeur()), std::move(enCours.valeur())};
            // Without its mark, a half-written record could not be told at the next start.
            (void)journal.Retirer(entree.valeur());
        }
    }
    dialogues.FinProgression();  // the question is not put behind a progress box
    const bool continuer = dialogues.Confirmer(kQuestionSansCopie);
    return Garde{continuer, {}, {}};
}

std::optional<Resultat<EntreeJournal>> CopieDUnEnregistrement(const std::string& action,
                                                              const std::string& chemin,
                                                              std::span<const std::uint8_t> debut,
                                                              const IdentiteFichier& lu) {
    // Opened again, it is another file or none: a FIFO, a folder, a link put in its place.
    const auto ouvert = FichierEnLecture::Ouvrir(chemin);
    if (!ouvert || ouvert.valeur().identite() != lu) return std::nullopt;
    auto avant = LireContenu(chemin);
    if (!avant) return Resultat<EntreeJournal>(avant.echec());
    if (avant.valeur().identite != lu) return std::nullopt;
    const std::string nom = NomDuFichier(chemin);
    EntreeJournal entree{action, HeureActuelle(), chemin.substr(0, chemin.size() - nom.size()), {}};
    entree.enregistrements.push_back(
        CopieAvantEcriture(nom, std::move(avant.valeur().octets), debut));
    return Resultat<EntreeJournal>(std::move(entree));
}

VerifierContenu CommeCopie(const CopieEnregistrement& copie, const std::string& chemin) {
    return [&copie, chemin](std::span<const std::uint8_t> actuel) -> Statut {
        if (std::equal(actuel.begin(), actuel.end(), copie.avant.begin(), copie.avant.end()) ||
            LaissePar(copie, actuel)) {
            return Reussite();
        }
        return Echec{"Fichier modifié depuis sa copie, laissé tel quel : " + chemin};
    };
}

std::int64_t HeureActuelle() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace krp
