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
// Applies to each of the two listed kinds apart. With the two single warnings, the box gets at
// most 2 + 2 × (5 + 1) = 14 warning lines.
constexpr std::size_t kAvertissementsParGenre = 5;

// A count past what a record holds, whose exact value no longer matters.
std::string PlusQueLeMaximum() { return "plus de " + std::to_string(kMouvementsMaximum); }

// The end offset is one past the piece, so its last line is that of fin - 1; the piece must hold
// at least one byte.
std::string Ligne(NumerosDeLigne& numeros, const RapportLecture::Morceau& morceau) {
    const std::size_t premiere = numeros.Numero(morceau.debut);
    const std::size_t derniere = numeros.Numero(morceau.fin - 1);
    if (premiere == derniere) return "Ligne " + std::to_string(premiere);
    return "Lignes " + std::to_string(premiere) + " à " + std::to_string(derniere);
}

// The digits of a count, one piece a line: «12» et «3».
std::string ChiffresParLigne(std::string_view chiffres) {
    // Starts with one empty piece, so that back() is valid from the first digit.
    std::vector<std::string> morceaux(1);
    for (std::size_t i = 0; i < chiffres.size(); ++i) {
        const char c = chiffres[i];
        if (c >= '0' && c <= '9') {
            morceaux.back() += c;
        } else if ((c == '\r' || c == '\n') && !morceaux.back().empty()) {
            // A new piece opens only after digits. In "12", CR LF, "3", the CR opens the second
            // piece and the LF finds it still empty, so no blank piece comes between them.
            morceaux.emplace_back();
        }
    }
    std::string texte;
    for (std::size_t i = 0; i < morceaux.size(); ++i) {
        // The last piece is joined with " et ", the earlier ones with commas: «1», «2» et «3».
        if (i > 0) texte += i + 1 == morceaux.size() ? " et " : ", ";
        texte += "«" + morceaux[i] + "»";
    }
    return texte;
}

// The lines of at most `maximum` of the parts, in order, then how many more there are: only
// the lines shown are made, their line numbers counted in one pass over the text.
template <typename Partie, typename Decrire>
void AjouterAuPlus(std::vector<std::string>& sortie, std::string_view texte,
                   const std::vector<Partie>& parties, std::size_t maximum, std::string_view autres,
                   Decrire decrire) {
    // Made afresh for each list, since each one starts again from the top of the text.
    NumerosDeLigne numeros(texte);
    for (std::size_t i = 0; i < parties.size() && i < maximum; ++i) {
        sortie.push_back(decrire(parties[i], numeros));
    }
    // Thirteen parts with a maximum of 5 give five lines, then a sixth that says 8 more.
    if (parties.size() > maximum) {
        sortie.push_back("… et " + std::to_string(parties.size() - maximum) + " " +
                         std::string(autres));
    }
}

}  // namespace

AnalyseCollage AnalyserCollage(std::size_t avant, std::string_view texte) {
    RapportLecture rapport;
    AnalyseCollage analyse;
    analyse.mouvements = TexteVersMouvements(texte, rapport);
    const auto& mouvements = analyse.mouvements;
    ApercuCollage& apercu = analyse.apercu;

    apercu.resume =
        "Mouvements\u00a0: " + std::to_string(avant) + " maintenant, " +
        (rapport.tropDeMouvements ? PlusQueLeMaximum() : std::to_string(mouvements.size())) +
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

    AjouterAuPlus(apercu.sansMouvement, texte, rapport.sansMouvement, kPartiesMontrees,
                  "autres parties", [&](const auto& morceau, NumerosDeLigne& numeros) {
                      return Ligne(numeros, morceau) + "\u00a0: " +
                             Citation(texte.substr(morceau.debut, morceau.fin - morceau.debut));
                  });

    if (mouvements.empty()) {
        apercu.avertissements.push_back(
            "Le presse-papiers ne donne aucun mouvement\u00a0: «\u00a0Coller\u00a0» ne changera "
            "pas "
            "l'enregistrement.");
    }
    if (rapport.tropDeMouvements) {
        apercu.avertissements.push_back(
            "Le texte demande plus de " + std::to_string(kMouvementsMaximum) +
            " mouvements\u00a0: «\u00a0Coller\u00a0» ne changera pas l'enregistrement.");
    }
    AjouterAuPlus(apercu.avertissements, texte, rapport.comptesSurPlusieursLignes,
                  kAvertissementsParGenre, "autres comptes sur plusieurs lignes",
                  [&](const auto& compte, NumerosDeLigne& numeros) {
                      const auto& m = compte.chiffres;
                      const std::string valeur =
                          compte.valeur > static_cast<std::uint64_t>(kMouvementsMaximum)
                              ? PlusQueLeMaximum()
                              : std::to_string(compte.valeur);
                      return Ligne(numeros, m) + "\u00a0: les chiffres " +
                             ChiffresParLigne(texte.substr(m.debut, m.fin - m.debut)) +
                             " forment un seul compte, " + valeur + " " +
                             std::string(NomDuMouvement(compte.code)) + ".";
                  });
    AjouterAuPlus(apercu.avertissements, texte, rapport.motsSansCompte, kAvertissementsParGenre,
                  "autres mouvements sans compte", [&](const auto& m, NumerosDeLigne& numeros) {
                      const std::string_view mot = texte.substr(m.debut, m.fin - m.debut);
                      const bool zero = mot.front() >= '0' && mot.front() <= '9';
                      // The four signs that stand for moves themselves are named, as they hardly
                      // look it.
                      const auto code = static_cast<std::uint8_t>(mot.back());
                      const std::string signe = code >= kGauche && code <= kBas
                                                    ? " (" + std::string(NomDuMouvement(code)) + ")"
                                                    : std::string();
                      return Ligne(numeros, m) + "\u00a0: " + Citation(mot) + signe +
                             (zero ? " a un compte nul" : " n'a pas de compte") +
                             " et ne donne aucun mouvement.";
                  });
    return analyse;
}

}  // namespace krp
