// Any settings file and any value: writing then reading gives the value back, and every
// other line of the file is kept.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "settings/profil.h"

namespace {

std::vector<std::string_view> Lignes(std::string_view texte) {
    std::vector<std::string_view> lignes;
    while (!texte.empty()) {
        const auto fin = texte.find('\n');
        const auto longueur = fin == std::string_view::npos ? texte.size() : fin + 1;
        std::string_view ligne = texte.substr(0, longueur);
        if (ligne.ends_with('\n')) ligne.remove_suffix(1);
        lignes.push_back(ligne);
        texte.remove_prefix(longueur);
    }
    return lignes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    // The first line is the value, the rest the file.
    const std::string_view entree(reinterpret_cast<const char*>(donnees), taille);
    const auto coupure = entree.find('\n');
    const std::string_view valeur = entree.substr(0, coupure);
    const std::string_view contenu =
        coupure == std::string_view::npos ? "" : entree.substr(coupure + 1);

    (void)krp::ValeurDuProfil(contenu, "Configuration", "path");
    const auto ecrit = krp::ProfilAvecValeur(contenu, "Configuration", "path", valeur);
    if (valeur.find('\r') != std::string_view::npos) {
        if (ecrit) std::abort();
        return 0;
    }
    if (!ecrit || krp::ValeurDuProfil(*ecrit, "Configuration", "path") != valeur) std::abort();

    // Every old line is still there, in order, but at most the one replaced.
    const auto avant = Lignes(contenu), apres = Lignes(*ecrit);
    std::size_t j = 0, manquantes = 0;
    for (const auto ligne : avant) {
        while (j < apres.size() && apres[j] != ligne) ++j;
        if (j == apres.size()) {
            ++manquantes;
            j = 0;
        } else {
            ++j;
        }
    }
    if (manquantes > 1) std::abort();
    return 0;
}
