#include "actions/editions_selection.h"

#include "actions/annonces.h"
#include "actions/editions.h"
#include "platform/texte.h"
#include "records/acces_krp.h"
#include "records/format_krp.h"

namespace krp {
namespace {

// The value of the field that every readable record holds, or an empty text when two differ.
std::string ValeurCommune(const std::string& repertoire, const std::vector<std::string>& noms,
                          std::string EnregistrementKRP::*champ) {
    // No value yet is kept apart from an empty value: with fields "" then "A", the two differ and
    // the result is empty, whereas a plain string tested for emptiness would wrongly offer "A".
    std::optional<std::string> commune;
    for (const auto& nom : noms) {
        const auto lecture = LireKRP(repertoire + nom);
        // An unreadable record only drops out of the suggestion; the edit reads it again and stops
        // there with a message.
        if (!lecture) continue;
        const std::string& valeur = lecture.valeur().enregistrement.*champ;
        if (!commune) {
            commune = valeur;
        } else if (*commune != valeur) {
            return {};
        }
    }
    return commune.value_or(std::string());
}

void Ajouter(BilanEcritures* compte, const BilanEcritures& bilan) {
    if (!compte) return;
    compte->ecrits += bilan.ecrits;
    compte->echecs += bilan.echecs;
}

bool RenommerLaSelection(const std::string& repertoire, const std::vector<std::string>& noms,
                         ServiceDialogues& dialogues, const Journal& journal,
                         const std::string& invite, const std::string& titre,
                         std::string EnregistrementKRP::*champ, BilanEcritures* compte) {
    if (noms.empty()) return false;
    const std::string reponse =
        dialogues.Saisir(invite, titre, ValeurCommune(repertoire, noms, champ));
    if (reponse.empty()) return false;
    const std::string valeur = PremiersCaracteres(reponse, kLargeurTexte);
    BilanEcritures bilan;
    const bool rafraichir = ModifierLesEnregistrements(
        titre, repertoire, noms,
        [&](EnregistrementKRP& enregistrement) { enregistrement.*champ = valeur; }, dialogues,
        journal, &bilan);
    if (bilan.ecrits > 0) AnnoncerLeNomEcrit(reponse, dialogues);
    Ajouter(compte, bilan);
    return rafraichir;
}

}  // namespace

bool ModifierLaSelection(const std::string& texteNom, const std::string& repertoire,
                         const std::vector<std::string>& noms, ServiceDialogues& dialogues,
                         const Journal& journal, BilanEcritures* compte) {
    if (texteNom.empty() || noms.empty()) return false;
    const std::string lesquels =
        noms.size() > 1 ? "des " + EnChiffres(noms.size()) + " enregistrements sélectionnés"
                        : "de l'enregistrement sélectionné";
    if (!dialogues.Confirmer("Inscrire «\u00a0" + texteNom + "\u00a0» comme auteur " + lesquels +
                             "\u202f?")) {
        return false;
    }
    const std::string auteur = PremiersCaracteres(texteNom, kLargeurTexte);
    BilanEcritures bilan;
    const bool rafraichir = ModifierLesEnregistrements(
        "Modifier la sélection", repertoire, noms,
        [&auteur](EnregistrementKRP& enregistrement) { enregistrement.Auteur = auteur; }, dialogues,
        journal, &bilan);
    if (bilan.ecrits > 0) AnnoncerLeNomEcrit(texteNom, dialogues);
    Ajouter(compte, bilan);
    return rafraichir;
}

bool RenommerAuteurDeLaSelection(const std::string& repertoire,
                                 const std::vector<std::string>& noms, ServiceDialogues& dialogues,
                                 const Journal& journal, BilanEcritures* bilan) {
    return RenommerLaSelection(
        repertoire, noms, dialogues, journal, "Saisissez le nouveau nom de l'auteur",
        "Renommer l'auteur de la sélection", &EnregistrementKRP::Auteur, bilan);
}

bool RenommerNiveauDeLaSelection(const std::string& repertoire,
                                 const std::vector<std::string>& noms, ServiceDialogues& dialogues,
                                 const Journal& journal, BilanEcritures* bilan) {
    return RenommerLaSelection(
        repertoire, noms, dialogues, journal, "Saisissez le nouveau nom du niveau",
        "Renommer le niveau de la sélection", &EnregistrementKRP::NomNiveau, bilan);
}

}  // namespace krp
