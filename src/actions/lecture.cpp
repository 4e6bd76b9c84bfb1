/*
 * Wraps the reading and writing of a record so that a failure is shown to the user here and still
 * returned, letting the caller stop or clean up without a second message.
 */
#include "actions/lecture.h"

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

}  // namespace krp
