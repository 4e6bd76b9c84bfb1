#include "platform/chemin_absolu.h"
#include "platform/texte_large.h"

namespace krp {

std::string CheminAbsolu(const std::string& chemin) {
    if (chemin.empty()) return chemin;
    const std::wstring complet = CheminComplet(VersUtf16(chemin));
    return complet.empty() ? chemin : DepuisUtf16(complet);
}

}  // namespace krp
