#include "records/acces_krp.h"

#include <array>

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
    if (!fichier) return fichier.echec();

    // Room for the largest record, so that one read takes a whole file. On the stack: a heap
    // block this size would go back to the system at every file.
    std::array<std::uint8_t, kTailleEntete + kMouvementsMaximum> octets;
    std::uint8_t* const tampon = octets.data();
    auto lus = fichier.valeur().Lire(tampon, kTailleEntete, octets.size());
    if (!lus) return lus.echec();
    if (lus.valeur() < kTailleEntete) {
        return FichierTropCourt(chemin, lus.valeur(), kTailleEntete, "l'en-tête en demande");
    }
    EnteteKRP champs = DecoderEntete(std::span(tampon, kTailleEntete));
    const std::size_t attendus = kTailleEntete + champs.NombreMouvements;
    if (lus.valeur() < attendus) {
        auto suite = fichier.valeur().Lire(tampon + lus.valeur(), attendus - lus.valeur(),
                                           attendus - lus.valeur());
        if (!suite) return suite.echec();
        if (lus.valeur() + suite.valeur() < attendus) {
            return FichierTropCourt(chemin, lus.valeur() + suite.valeur(), attendus,
                                    "l'en-tête et ses " + std::to_string(champs.NombreMouvements) +
                                        " mouvements en demandent");
        }
    }

    LectureKRP lecture;
    lecture.enregistrement.NomNiveau = std::move(champs.NomNiveau);
    lecture.enregistrement.Auteur = std::move(champs.Auteur);
    lecture.enregistrement.Niveau = champs.Niveau;
    lecture.enregistrement.Taille = champs.NombreMouvements;
    lecture.enregistrement.Mouvements.assign(tampon + kTailleEntete, tampon + attendus);
    lecture.aDesMouvements = lecture.enregistrement.Taille > 0;
    lecture.identite = fichier.valeur().identite();
    return lecture;
}

void EcrireKRP(const std::string& chemin, const EnregistrementKRP& enregistrement,
               ServiceDialogues& dialogues, const std::optional<IdentiteFichier>& lu) {
    if (enregistrement.Taille > kMouvementsMaximum) {
        InformerErreur(dialogues, "la taille de l'enregistrement dépasse 65535 octets !");
        return;
    }
    const auto statut = RemplacerFichier(chemin, EncoderKRP(enregistrement), true, lu);
    if (!statut) InformerErreur(dialogues, statut.description());
}

}  // namespace krp
