#include "ui/chemin_tape.h"

#include "platform/chemins.h"

namespace krp {

#ifdef _WIN32
std::string DossierDuTexte(const std::string& texte, const std::string&) { return texte; }
#else
std::string DossierDuTexte(const std::string& texte, const std::string& maison) {
    if (maison.empty() || texte.empty() || texte[0] != '~') return texte;
    if (texte.size() == 1) return maison;
    if (texte[1] != '/') return texte;
    return SansSlashFinal(maison) + texte.substr(1);
}
#endif

}  // namespace krp
