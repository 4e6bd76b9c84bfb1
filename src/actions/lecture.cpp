#include "actions/lecture.h"

#include "actions/entree_journal.h"

namespace krp {

Resultat<LectureKRP> LireOuInformer(const std::string& chemin, ServiceDialogues& dialogues) {
    auto lecture = LireKRP(chemin);
    if (!lecture) InformerErreur(dialogues, lecture.description());
    return lecture;
}

Statut EcrireOuInformer(const std::string& chemin, const EnregistrementKRP& enregistrement,
                        const IdentiteFichier& lu, ServiceDialogues& dialogues,
                        const VerifierContenu& verifier) {
    auto statut = EcrireKRP(chemin, enregistrement, lu, verifier);
    if (!statut) InformerErreur(dialogues, statut.description());
    return statut;
}

Resultat<EnregistrementLu> LireOuInformerPourEcrire(const std::string& chemin,
                                                    ServiceDialogues& dialogues) {
    // As far as a copy of it can be kept, and a byte more to tell that it cannot.
    auto lecture = LireKRPPourEcrire(chemin, kOctetsGardes);
    if (!lecture) InformerErreur(dialogues, lecture.description());
    return lecture;
}

Statut EcrireOuInformer(const std::string& chemin, const EnregistrementKRP& enregistrement,
                        FichierLu& lu, ServiceDialogues& dialogues,
                        const VerifierContenu& verifier) {
    auto statut = EcrireKRP(chemin, enregistrement, lu, verifier);
    if (!statut) InformerErreur(dialogues, statut.description());
    return statut;
}

}  // namespace krp
