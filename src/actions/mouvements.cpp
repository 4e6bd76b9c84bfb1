#include "actions/mouvements.h"

#include "actions/annonces.h"
#include "actions/apercu_collage.h"
#include "actions/copie_avant.h"
#include "actions/lecture.h"
#include "movetext/texte_mouvements.h"
#include "records/format_krp.h"

namespace krp {

bool EcrireCollage(const std::string& chemin, EnregistrementLu lecture,
                   std::vector<std::uint8_t> mouvements, ServiceDialogues& dialogues,
                   const Journal& journal, const SourceMouvements& source) {
    if (mouvements.empty()) {
        dialogues.Informer(source.illisible);
        return true;
    }
    EnregistrementKRP& enregistrement = lecture.enregistrement;
    enregistrement.Mouvements = std::move(mouvements);
    // A record that EcrireKRP refuses for its size is not written, so has nothing to keep.
    std::optional<Resultat<EntreeJournal>> copie;
    if (enregistrement.Taille() <= kMouvementsMaximum) {
        copie = CopieDUnEnregistrement(source.action, chemin, EncoderKRP(enregistrement),
                                       lecture.fichier);
    }
    // The list is refreshed whether the record was written or not, and when the user would not
    // go on without a copy.
    (void)EcrireApresSaCopie(chemin, enregistrement, lecture.fichier, copie, journal, dialogues);
    return true;
}

void CopierMouvements(const std::string& chemin, ServiceDialogues& dialogues) {
    const auto lecture = LireOuInformer(chemin, dialogues);
    if (!lecture) return;
    if (!lecture->aDesMouvements) {
        dialogues.Annoncer(AnnonceSansMouvement(chemin, "copié"));
        return;
    }
    SablierActif sablier(dialogues);
    const std::string texte = MouvementsVersTexte(lecture->enregistrement.Mouvements);
    sablier.Restaurer();
    dialogues.EcrirePressePapier(texte);
    dialogues.Annoncer(AnnonceCopie(lecture->enregistrement.Mouvements.size()));
}

std::vector<std::uint8_t> MouvementsDuPressePapier(ServiceDialogues& dialogues) {
    LectureDeMouvements lecture;
    dialogues.LirePressePapierParMorceaux(
        [&lecture](std::string_view morceau) { return lecture.Ajouter(morceau); });
    return lecture.Terminer();
}

bool CollerMouvements(const std::string& chemin, ServiceDialogues& dialogues,
                      const Journal& journal) {
    if (!dialogues.Confirmer(
            "Confirmez-vous l'écrasement des mouvements par le contenu du presse-papier ?",
            std::string("Ecrasement des mouvements"))) {
        return false;
    }
    auto lecture = LireOuInformerPourEcrire(chemin, dialogues);
    if (!lecture) return false;
    if (!lecture->aDesMouvements) {
        dialogues.Annoncer(AnnonceSansMouvement(chemin, "collé"));
        return false;
    }
    SablierActif sablier(dialogues);
    auto mouvements = MouvementsDuPressePapier(dialogues);
    sablier.Restaurer();
    return EcrireCollage(chemin, std::move(*lecture), std::move(mouvements), dialogues, journal);
}

bool CollerAvecApercu(const std::string& chemin, ServiceDialogues& dialogues,
                      const Journal& journal) {
    auto lecture = LireOuInformerPourEcrire(chemin, dialogues);
    if (!lecture) return false;
    if (!lecture->aDesMouvements) {
        // The paste leaves such a record alone; say so rather than show nothing.
        dialogues.Informer(
            "Cet enregistrement n'a aucun mouvement\u00a0: le collage n'y écrit rien.");
        return false;
    }
    SablierActif sablier(dialogues);
    auto analyse =
        AnalyserCollage(lecture->enregistrement.Mouvements.size(), dialogues.LirePressePapier());
    sablier.Restaurer();
    if (!dialogues.ConfirmerCollage(analyse.apercu)) return false;
    return EcrireCollage(chemin, std::move(*lecture), std::move(analyse.mouvements), dialogues,
                         journal);
}

}  // namespace krp
