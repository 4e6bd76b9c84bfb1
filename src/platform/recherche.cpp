/*
 * Gives the result of DossierOuvert's search as a plain vector of strings, each name copied in
 * rank order. A failed search passes its description on unchanged.
 */
#include "platform/recherche.h"
#include "platform/dossier_ouvert.h"

namespace krp {

Resultat<std::vector<std::string>> ChercherFichiers(const std::string& repertoire,
                                                    std::string_view extension) {
    auto dossier = DossierOuvert::Chercher(repertoire, extension);
    if (!dossier) return Echec{dossier.description()};
    std::vector<std::string> noms;
    noms.reserve(dossier.valeur().nombre());
    for (std::size_t rang = 0; rang < dossier.valeur().nombre(); ++rang)
        noms.emplace_back(dossier.valeur().nom(rang));
    return noms;
}

}  // namespace krp
