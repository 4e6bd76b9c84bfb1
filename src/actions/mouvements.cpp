#include "actions/mouvements.h"

#include "actions/copie_avant.h"
#include "actions/lecture.h"
#include "movetext/texte_mouvements.h"
#include "records/format_krp.h"

namespace krp {

void CopierMouvements(const std::string& chemin, ServiceDialogues& dialogues) {
    const auto lecture = LireOuInformer(chemin, dialogues);
    if (!lecture || !lecture->aDesMouvements) return;
    SablierActif sablier(dialogues);
    const std::string texte = MouvementsVersTexte(lecture->enregistrement.Mouvements);
    sablier.Restaurer();
    dialogues.EcrirePressePapier(texte);
}

bool CollerMouvements(const std::string& chemin, ServiceDialogues& dialogues,
                      const Journal& journal) {
    if (!dialogues.Confirmer(
            "Confirmez-vous l'écrasement des mouvements par le contenu du presse-papier ?",
            std::string("Ecrasement des mouvements"))) {
        return false;
    }
    auto lecture = LireOuInformer(chemin, dialogues);
    if (!lecture || !lecture->aDesMouvements) return false;
    SablierActif sablier(dialogues);
    auto mouvements = TexteVersMouvements(dialogues.LirePressePapier());
    sablier.Restaurer();
    if (mouvements.empty()) {
        dialogues.Informer("Désolé, le presse-papier est illisible !");
        return true;
    }
    EnregistrementKRP& enregistrement = lecture->enregistrement;
    enregistrement.Taille = static_cast<std::int32_t>(mouvements.size());
    enregistrement.Mouvements = std::move(mouvements);
    // A record that EcrireKRP refuses for its size is not written, so has nothing to keep.
    if (enregistrement.Taille <= kMouvementsMaximum) {
        const auto copie = CopieDUnEnregistrement("Coller les mouvements", chemin,
                                                  EncoderKRP(enregistrement), lecture->identite);
        if (copie && !GarderAvantEcriture(journal, *copie, dialogues).continuer) return true;
    }
    EcrireKRP(chemin, enregistrement, dialogues, lecture->identite);
    return true;
}

}  // namespace krp
