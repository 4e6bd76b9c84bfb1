#include "actions/annonces.h"

#include <algorithm>
#include <vector>

#include "platform/chemins.h"
#include "platform/code_page.h"
#include "platform/texte.h"
#include "records/format_krp.h"

namespace krp {

std::string EnChiffres(std::size_t nombre) { return ChiffresGroupes(nombre); }

std::string AnnonceCopie(std::size_t mouvements) {
    return EnChiffres(mouvements) + (mouvements > 1 ? " mouvements copiés" : " mouvement copié");
}

std::string AnnonceListeArretee(const std::string& echec) {
    return "La liste s'arrête à un enregistrement illisible\u00a0: " + echec;
}

std::string AnnonceArret(std::size_t fait, std::size_t total, std::string_view singulier,
                         std::string_view pluriel) {
    return EnChiffres(fait) + " sur " + EnChiffres(total) + " " +
           std::string(fait > 1 ? pluriel : singulier);
}

namespace {

std::string EntreGuillemets(std::string_view texte) {
    return "«\u00a0" + std::string(texte) + "\u00a0»";
}

std::string TelQuEcrit(std::string_view texte) { return Cp1252VersUtf8(Utf8VersCp1252(texte)); }

}  // namespace

std::optional<std::string> AnnonceNomEcrit(const std::string& nom) {
    const std::string coupe = PremiersCaracteres(nom, kLargeurTexte);
    const std::string ecrit = TelQuEcrit(coupe);
    if (ecrit == nom) return std::nullopt;
    // Each letter that the record cannot hold, once, in the order typed.
    std::vector<std::string> perdues;
    for (std::size_t i = 0; i < coupe.size();) {
        const std::size_t debut = i;
        (void)LireCodePoint(coupe, i);
        const std::string lettre = coupe.substr(debut, i - debut);
        if (TelQuEcrit(lettre) != lettre &&
            std::find(perdues.begin(), perdues.end(), lettre) == perdues.end()) {
            perdues.push_back(lettre);
        }
    }
    std::string texte = "Nom inscrit\u00a0: " + EntreGuillemets(ecrit) + ".";
    if (coupe != nom) texte += " Un enregistrement garde 31 caractères au plus.";
    if (!perdues.empty()) {
        std::string liste;
        for (std::size_t k = 0; k < perdues.size(); ++k) {
            if (k > 0) liste += k + 1 == perdues.size() ? " et " : ", ";
            liste += EntreGuillemets(perdues[k]);
        }
        texte +=
            perdues.size() == 1
                ? " La lettre " + liste +
                      " ne s'écrit pas dans un enregistrement et devient «\u00a0?\u00a0»."
                : " Les lettres " + liste +
                      " ne s'écrivent pas dans un enregistrement et deviennent «\u00a0?\u00a0».";
    }
    return texte;
}

std::string AnnonceSansMouvement(const std::string& chemin, std::string_view fait) {
    return EntreGuillemets(NomDuFichier(chemin)) + " n'a aucun mouvement\u00a0: rien n'est " +
           std::string(fait) + ".";
}

}  // namespace krp
