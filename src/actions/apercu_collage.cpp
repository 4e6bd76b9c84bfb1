#include "actions/apercu_collage.h"

#include <string>

#include "actions/textes_affiches.h"
#include "movetext/codes_mouvement.h"
#include "movetext/texte_mouvements.h"
#include "records/format_krp.h"

namespace krp {
namespace {

constexpr std::size_t kSuitesMontrees = 10;
constexpr std::size_t kPartiesMontrees = 8;
constexpr std::size_t kAvertissementsParGenre = 5;

std::string Ligne(std::string_view texte, std::size_t debut, std::size_t fin) {
    const std::size_t premiere = NumeroDeLigne(texte, debut);
    const std::size_t derniere = NumeroDeLigne(texte, fin - 1);
    if (premiere == derniere) return "Ligne " + std::to_string(premiere);
    return "Lignes " + std::to_string(premiere) + " à " + std::to_string(derniere);
}

// The digits of a count, one piece a line: «12» et «3».
std::string ChiffresParLigne(std::string_view chiffres) {
    std::vector<std::string> morceaux(1);
    for (std::size_t i = 0; i < chiffres.size(); ++i) {
        const char c = chiffres[i];
        if (c >= '0' && c <= '9') {
            morceaux.back() += c;
        } else if ((c == '\r' || c == '\n') && !morceaux.back().empty()) {
            morceaux.emplace_back();
        }
    }
    std::string texte;
    for (std::size_t i = 0; i < morceaux.size(); ++i) {
        if (i > 0) texte += i + 1 == morceaux.size() ? " et " : ", ";
        texte += "«" + morceaux[i] + "»";
    }
    return texte;
}

// At most `maximum` of the lines, then how many more there are.
void AjouterAuPlus(std::vector<std::string>& sortie, std::vector<std::string> lignes,
                   std::size_t maximum, std::string_view autres) {
    const std::size_t restantes = lignes.size() > maximum ? lignes.size() - maximum : 0;
    lignes.resize(lignes.size() - restantes);
    sortie.insert(sortie.end(), lignes.begin(), lignes.end());
    if (restantes > 0)
        sortie.push_back("… et " + std::to_string(restantes) + " " + std::string(autres));
}

}  // namespace

AnalyseCollage AnalyserCollage(std::size_t avant, std::string_view texte) {
    RapportLecture rapport;
    AnalyseCollage analyse;
    analyse.mouvements = TexteVersMouvements(texte, rapport);
    const auto& mouvements = analyse.mouvements;
    ApercuCollage& apercu = analyse.apercu;

    apercu.resume =
        "Mouvements : " + std::to_string(avant) + " maintenant, " +
        (rapport.tropDeMouvements ? "plus de 65535" : std::to_string(mouvements.size())) +
        " après le collage.";

    const std::string copie = MouvementsVersTexte(mouvements);
    std::size_t lignes = 0;
    for (std::size_t debut = 0; debut < copie.size(); ++lignes) {
        const std::size_t fin = copie.find("\r\n", debut);
        if (lignes < kSuitesMontrees)
            apercu.premieresSuites.push_back(copie.substr(debut, fin - debut));
        debut = fin + 2;
    }
    if (lignes > kSuitesMontrees) {
        const std::size_t autres = lignes - kSuitesMontrees;
        apercu.autresSuites = "… et " + Nombre(autres, "autre suite", "autres suites");
    }

    std::vector<std::string> parties;
    for (const auto& morceau : rapport.sansMouvement) {
        parties.push_back(Ligne(texte, morceau.debut, morceau.fin) + " : " +
                          Citation(texte.substr(morceau.debut, morceau.fin - morceau.debut)));
    }
    AjouterAuPlus(apercu.sansMouvement, std::move(parties), kPartiesMontrees, "autres parties");

    if (mouvements.empty()) {
        apercu.avertissements.push_back(
            "Le presse-papier ne donne aucun mouvement : « Coller » ne changera pas "
            "l'enregistrement.");
    }
    if (rapport.tropDeMouvements) {
        apercu.avertissements.push_back(
            "Le texte demande plus de " + std::to_string(kMouvementsMaximum) +
            " mouvements : « Coller » ne changera pas l'enregistrement.");
    }
    std::vector<std::string> joints;
    for (const auto& compte : rapport.comptesSurPlusieursLignes) {
        const auto& m = compte.chiffres;
        const std::string valeur = compte.valeur > static_cast<std::uint64_t>(kMouvementsMaximum)
                                       ? "plus de 65535"
                                       : std::to_string(compte.valeur);
        joints.push_back(Ligne(texte, m.debut, m.fin) + " : les chiffres " +
                         ChiffresParLigne(texte.substr(m.debut, m.fin - m.debut)) +
                         " forment un seul compte, " + valeur + " " +
                         std::string(NomDuMouvement(compte.code)) + ".");
    }
    AjouterAuPlus(apercu.avertissements, std::move(joints), kAvertissementsParGenre,
                  "autres comptes sur plusieurs lignes");
    std::vector<std::string> sansCompte;
    for (const auto& m : rapport.motsSansCompte) {
        const std::string_view mot = texte.substr(m.debut, m.fin - m.debut);
        const bool zero = mot.front() >= '0' && mot.front() <= '9';
        // The four signs that stand for moves themselves are named, as they hardly look it.
        const auto code = static_cast<std::uint8_t>(mot.back());
        const std::string signe = code >= kGauche && code <= kBas
                                      ? " (" + std::string(NomDuMouvement(code)) + ")"
                                      : std::string();
        sansCompte.push_back(Ligne(texte, m.debut, m.fin) + " : " + Citation(mot) + signe +
                             (zero ? " a un compte nul" : " n'a pas de compte") +
                             " et ne donne aucun mouvement.");
    }
    AjouterAuPlus(apercu.avertissements, std::move(sansCompte), kAvertissementsParGenre,
                  "autres mouvements sans compte");
    return analyse;
}

}  // namespace krp
