#include "actions/lecture.h"

namespace krp {

std::optional<LectureKRP> LireOuInformer(const std::string& chemin, ServiceDialogues& dialogues) {
    auto lecture = LireKRP(chemin);
    if (!lecture) {
        InformerErreur(dialogues, lecture.description());
        return std::nullopt;
    }
    return std::move(lecture.valeur());
}

}  // namespace krp
