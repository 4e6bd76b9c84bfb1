#include "records/acces_krp.h"

#include "platform/fichiers.h"
#include "records/format_krp.h"

namespace krp {
namespace {

Echec FichierTropCourt(const std::string& chemin, std::size_t lus, std::size_t attendus,
                       const std::string& quoi) {
    return Echec{"Fichier trop court : " + std::to_string(lus) + " octets, " + quoi + " " +
                 std::to_string(attendus) + " : " + chemin};
}

}  // namespace

Resultat<LectureKRP> LireKRP(const std::string& chemin) {
    auto fichier = FichierEnLecture::Ouvrir(chemin);
    if (!fichier) return Echec{fichier.description()};

    auto entete = fichier.valeur().Lire(kTailleEntete);
    if (!entete) return Echec{entete.description()};
    if (entete.valeur().size() < kTailleEntete) {
        return FichierTropCourt(chemin, entete.valeur().size(), kTailleEntete,
                                "l'en-tête en demande");
    }
    EnteteKRP champs = DecoderEntete(entete.valeur());

    auto mouvements = fichier.valeur().Lire(champs.NombreMouvements);
    if (!mouvements) return Echec{mouvements.description()};
    if (mouvements.valeur().size() < champs.NombreMouvements) {
        return FichierTropCourt(chemin, kTailleEntete + mouvements.valeur().size(),
                                kTailleEntete + champs.NombreMouvements,
                                "l'en-tête et ses " + std::to_string(champs.NombreMouvements) +
                                    " mouvements en demandent");
    }

    LectureKRP lecture;
    lecture.enregistrement.NomNiveau = std::move(champs.NomNiveau);
    lecture.enregistrement.Auteur = std::move(champs.Auteur);
    lecture.enregistrement.Niveau = champs.Niveau;
    lecture.enregistrement.Taille = champs.NombreMouvements;
    lecture.enregistrement.Mouvements = std::move(mouvements.valeur());
    lecture.aDesMouvements = lecture.enregistrement.Taille > 0;
    return lecture;
}

void EcrireKRP(const std::string& chemin, const EnregistrementKRP& enregistrement,
               ServiceDialogues& dialogues) {
    if (enregistrement.Taille > kMouvementsMaximum) {
        dialogues.Informer("Erreur: la taille de l'enregistrement dépasse 65535 octets !");
        return;
    }
    const auto statut = RemplacerFichier(chemin, EncoderKRP(enregistrement), true);
    if (!statut) dialogues.Informer("Erreur: " + statut.description());
}

}  // namespace krp
