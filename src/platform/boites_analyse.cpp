#include "platform/boites_analyse.h"

namespace krp {

std::string TexteDeLaComparaison(const ComparaisonEnregistrements& comparaison) {
    std::string texte;
    const auto ligne = [&texte](const std::string& une) { texte += une + "\r\n"; };
    for (const auto& [quoi, premier, second] : comparaison.lignes)
        ligne(quoi + "\u00a0: " + premier + " | " + second);
    ligne(comparaison.debutCommun);
    ligne(comparaison.ecart);
    if (!comparaison.autourPremier.empty()) {
        ligne("Autour de l'écart, le premier\u00a0:");
        for (const auto& suite : comparaison.autourPremier) ligne(suite);
        ligne("Autour de l'écart, le second\u00a0:");
        for (const auto& suite : comparaison.autourSecond) ligne(suite);
    }
    return texte;
}

}  // namespace krp
