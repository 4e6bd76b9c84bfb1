#include "actions/details_enregistrement.h"

#include <algorithm>

#include "actions/textes_affiches.h"
#include "movetext/texte_mouvements.h"
#include "platform/chemins.h"
#include "records/acces_krp.h"
#include "records/format_krp.h"

namespace krp {
namespace {

std::string Champ(const std::string& texte, const RapportFichierKRP::Champ& champ) {
    std::string valeur = "«" + texte + "»";
    if (champ.sansNul) valeur += " (champ plein, sans octet nul\u00a0: lu en entier)";
    if (champ.octetsApresNul > 0) {
        valeur += " (" + Nombre(champ.octetsApresNul, "octet ignoré", "octets ignorés") +
                  " après l'octet nul)";
    }
    return valeur;
}

}  // namespace

Resultat<DetailsEnregistrement> DetaillerEnregistrement(const std::string& chemin) {
    RapportFichierKRP rapport;
    auto lecture = LireKRP(chemin, rapport);
    if (!lecture) return lecture.echec();
    const EnregistrementKRP& e = lecture.valeur().enregistrement;

    DetailsEnregistrement details;
    auto& lignes = details.lignes;
    lignes.emplace_back("Fichier", TexteLisible(NomDuFichier(chemin)));
    lignes.emplace_back("Taille du fichier", Nombre(rapport.tailleFichier, "octet", "octets"));
    lignes.emplace_back("Nom du niveau", Champ(e.NomNiveau, rapport.nomNiveau));
    lignes.emplace_back("Auteur", Champ(e.Auteur, rapport.auteur));
    lignes.emplace_back("Niveau", std::to_string(e.Niveau));
    lignes.emplace_back("Mouvements", std::to_string(e.Mouvements.size()));
    for (const std::uint8_t code : {kHaut, kBas, kGauche, kDroite, kTir}) {
        lignes.emplace_back(
            std::string(NomDuMouvement(code)),
            std::to_string(std::count(e.Mouvements.begin(), e.Mouvements.end(), code)));
    }
    // As many runs as the copy has lines.
    const std::string copie = MouvementsVersTexte(e.Mouvements);
    std::size_t suites = 0;
    for (std::size_t i = copie.find("\r\n"); i != std::string::npos; i = copie.find("\r\n", i + 2))
        ++suites;
    lignes.emplace_back("Suites", std::to_string(suites));
    const std::string autres = OctetsHorsMouvements(e.Mouvements);
    lignes.emplace_back("Octets qui ne sont pas des mouvements", autres.empty() ? "aucun" : autres);
    std::string apres = Nombre(rapport.octetsApresMouvements, "octet", "octets");
    if (rapport.octetsApresMouvements > 0) {
        apres += "\u00a0: " + EnHexadecimal(rapport.debutApresMouvements);
        if (rapport.octetsApresMouvements > rapport.debutApresMouvements.size()) apres += " …";
    }
    lignes.emplace_back("Après le dernier mouvement", apres);
    return details;
}

std::string TexteDesDetails(const DetailsEnregistrement& details) {
    std::string texte;
    for (const auto& [quoi, valeur] : details.lignes) texte += quoi + "\u00a0: " + valeur + "\r\n";
    return texte;
}

void MontrerDetailsEnregistrement(const std::string& chemin, ServiceDialogues& dialogues) {
    auto details = DetaillerEnregistrement(chemin);
    if (!details) {
        InformerErreur(dialogues, details.description());
        return;
    }
    if (dialogues.MontrerDetails(details.valeur())) {
        dialogues.EcrirePressePapier(TexteDesDetails(details.valeur()));
    }
}

}  // namespace krp
