#include "actions/copie_avant.h"

#include <chrono>

#include "platform/chemins.h"

namespace krp {

Garde GarderAvantEcriture(const Journal& journal, const Resultat<EntreeJournal>& copie,
                          ServiceDialogues& dialogues) {
    if (copie) {
        auto entree = journal.Ajouter(copie.valeur());
        if (entree) return Garde{true, std::move(entree.valeur())};
    }
    dialogues.FinProgression();  // the question is not put behind a progress box
    const bool continuer = dialogues.Confirmer(
        "Impossible de garder une copie des enregistrements avant leur "
        "modification. Continuer quand même ?");
    return Garde{continuer, std::nullopt};
}

Resultat<EntreeJournal> CopieDUnEnregistrement(const std::string& action, const std::string& chemin,
                                               std::span<const std::uint8_t> debut) {
    auto avant = LireContenu(chemin);
    if (!avant) return avant.echec();
    const std::string nom = NomDuFichier(chemin);
    EntreeJournal entree{action, HeureActuelle(), chemin.substr(0, chemin.size() - nom.size()), {}};
    entree.enregistrements.push_back(CopieAvantEcriture(nom, std::move(avant.valeur()), debut));
    return entree;
}

std::int64_t HeureActuelle() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace krp
