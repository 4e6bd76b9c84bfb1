#include "records/catalogue.h"

#include "platform/chemins.h"
#include "platform/recherche.h"
#include "platform/texte.h"
#include "records/acces_krp.h"

namespace krp {

CatalogueKRP ListerKRP(const std::string& repertoire) {
    CatalogueKRP catalogue;
    catalogue.CheminKRP = AvecSlashFinal(repertoire);

    auto noms = ChercherFichiers(catalogue.CheminKRP, ".krp");
    if (!noms) {
        catalogue.echec = noms.description();
        return catalogue;
    }
    catalogue.lignes.reserve(noms.valeur().size());
    for (auto& nom : noms.valeur()) {
        auto lecture = LireKRP(catalogue.CheminKRP + nom);
        if (!lecture) {
            catalogue.echec = lecture.description();
            break;
        }
        auto& enregistrement = lecture.valeur().enregistrement;
        catalogue.lignes.push_back(
            LigneKRP{std::move(enregistrement.Auteur), std::move(enregistrement.NomNiveau),
                     enregistrement.Niveau, enregistrement.Taille, std::move(nom)});
    }
    return catalogue;
}

std::optional<std::string> AuteurPourNomVide(const std::vector<LigneKRP>& lignes,
                                             const std::string& texteNom) {
    if (lignes.empty() || !texteNom.empty()) return std::nullopt;
    return SansBlancsAuxBords(lignes.front().Auteur);
}

}  // namespace krp
