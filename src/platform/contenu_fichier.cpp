#include "platform/contenu_fichier.h"

namespace krp {

std::string TropGrandPourUneCopie(const std::string& chemin) {
    return "Fichier trop grand pour en garder une copie\u00a0: " + chemin;
}

Resultat<ContenuFichier> LireContenu(const std::string& chemin, std::uint64_t maximum,
                                     Liens liens) {
    auto fichier = FichierEnLecture::Ouvrir(chemin, liens);
    if (!fichier) return fichier.echec();
    ContenuFichier contenu{{}, fichier.valeur().identite()};
    for (;;) {
        auto morceau = fichier.valeur().Lire(std::size_t{1} << 16);
        if (!morceau) return morceau.echec();
        if (morceau.valeur().empty()) return contenu;
        contenu.octets.insert(contenu.octets.end(), morceau.valeur().begin(),
                              morceau.valeur().end());
        if (contenu.octets.size() > maximum) {
            return Echec{TropGrandPourUneCopie(chemin)};
        }
    }
}

}  // namespace krp
