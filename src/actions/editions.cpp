#include "actions/editions.h"

#include "actions/lecture.h"
#include "platform/chemins.h"
#include "platform/recherche.h"
#include "platform/texte.h"
#include "records/format_krp.h"

namespace krp {
namespace {

bool Renommer(const std::string& chemin, ServiceDialogues& dialogues, const std::string& invite,
              const std::string& titre, std::string EnregistrementKRP::*champ) {
    // The file may have gone or changed since the list was made.
    auto lecture = LireOuInformer(chemin, dialogues);
    if (!lecture || !lecture->aDesMouvements) return false;
    EnregistrementKRP& enregistrement = lecture->enregistrement;
    const std::string reponse = dialogues.Saisir(invite, titre, enregistrement.*champ);
    if (reponse.empty()) return false;
    enregistrement.*champ = reponse;
    EcrireKRP(chemin, enregistrement, dialogues, lecture->identite);
    return true;
}

}  // namespace

bool RenommerAuteur(const std::string& chemin, ServiceDialogues& dialogues) {
    return Renommer(chemin, dialogues, "Saisissez le nouveau nom de l'auteur", "Renommer l'auteur",
                    &EnregistrementKRP::Auteur);
}

bool RenommerNiveau(const std::string& chemin, ServiceDialogues& dialogues) {
    return Renommer(chemin, dialogues, "Saisissez le nouveau nom du niveau", "Renommer le niveau",
                    &EnregistrementKRP::NomNiveau);
}

bool ModifierTousLesAuteurs(const std::string& texteNom, const std::string& textePath,
                            ServiceDialogues& dialogues) {
    const std::string auteur = PremiersCaracteres(texteNom, kLargeurTexte);
    if (texteNom.empty()) return false;
    if (!dialogues.Confirmer("Confirmez-vous la modification de tous les noms des KRP de ce "
                             "répertoire par ce nom : [" +
                             texteNom + "] ?")) {
        return true;
    }
    const std::string repertoire = AvecSlashFinal(textePath);
    const auto noms = ChercherFichiers(repertoire, ".krp");
    if (!noms) {
        InformerErreur(dialogues, noms.description());
        return false;
    }
    for (const auto& nom : noms.valeur()) {
        auto lecture = LireOuInformer(repertoire + nom, dialogues);
        if (!lecture) return false;
        lecture->enregistrement.Auteur = auteur;
        EcrireKRP(repertoire + nom, lecture->enregistrement, dialogues, lecture->identite);
    }
    return true;
}

}  // namespace krp
