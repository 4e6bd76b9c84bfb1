/*
 * Words short French result notes, with numbers grouped by EnChiffres; the plural starts at 2, so
 * 0 takes the singular.
 */
#include "actions/annonces.h"

namespace krp {

std::string EnChiffres(std::size_t nombre) {
    const std::string chiffres = std::to_string(nombre);
    std::string texte;
    for (std::size_t i = 0; i < chiffres.size(); ++i) {
        // Splits where a multiple of three digits remains: 5000 at i = 1 has three left.
        if (i > 0 && (chiffres.size() - i) % 3 == 0) texte += "\u00A0";
        texte += chiffres[i];
    }
    return texte;
}

std::string AnnonceCopie(std::size_t mouvements) {
    return EnChiffres(mouvements) + (mouvements > 1 ? " mouvements copiés" : " mouvement copié");
}

std::string AnnonceArret(std::size_t fait, std::size_t total, std::string_view singulier,
                         std::string_view pluriel) {
    return EnChiffres(fait) + " sur " + EnChiffres(total) + " " +
           std::string(fait > 1 ? pluriel : singulier);
}

}  // namespace krp
