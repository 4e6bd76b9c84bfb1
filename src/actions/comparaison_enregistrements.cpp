#include "actions/comparaison_enregistrements.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "actions/annonces.h"
#include "actions/lecture.h"
#include "actions/textes_affiches.h"
#include "movetext/codes_mouvement.h"
#include "movetext/texte_mouvements.h"
#include "platform/chemins.h"

namespace krp {
namespace {

constexpr std::size_t kSuitesAutour = 2;  // shown on each side of the one where they part

// The copy groups a fire move and the letter T as one value.
std::uint8_t Valeur(std::uint8_t octet) { return octet == 'T' ? kTir : octet; }

// A run of equal moves, as a zero-based start and a length that is never zero.
struct Suite {
    std::size_t debut, longueur;
};

// The runs around the move at `position` (the record's end when it has no such move), each
// as the copy writes it; the run that holds it is marked.
std::vector<std::string> SuitesAutour(std::span<const std::uint8_t> mouvements,
                                      std::size_t position) {
    std::vector<Suite> avant;  // the last runs that end before the position
    std::optional<Suite> celle;
    std::vector<Suite> apres;
    for (std::size_t debut = 0; debut < mouvements.size();) {
        std::size_t fin = debut + 1;
        while (fin < mouvements.size() && Valeur(mouvements[fin]) == Valeur(mouvements[debut]))
            ++fin;
        const Suite suite{debut, fin - debut};
        if (fin <= position) {
            avant.push_back(suite);
            if (avant.size() > kSuitesAutour) avant.erase(avant.begin());
        } else if (!celle) {
            celle = suite;
        } else {
            apres.push_back(suite);
            if (apres.size() == kSuitesAutour) break;
        }
        debut = fin;
    }
    const auto texte = [&](const Suite& suite, const char* marque) {
        std::string ligne = MouvementsVersTexte(mouvements.subspan(suite.debut, suite.longueur));
        ligne.resize(ligne.size() - 2);  // its CR LF
        while (!ligne.empty() && ligne.back() == ' ') ligne.pop_back();
        const std::string etendue = suite.longueur == 1
                                        ? "mouvement " + EnChiffres(suite.debut + 1)
                                        : "mouvements " + EnChiffres(suite.debut + 1) + " à " +
                                              EnChiffres(suite.debut + suite.longueur);
        return std::string(marque) + ligne + "   (" + etendue + ")";
    };
    std::vector<std::string> lignes;
    for (const auto& suite : avant) lignes.push_back(texte(suite, "   "));
    if (celle) {
        lignes.push_back(texte(*celle, "→ "));
    } else {
        lignes.push_back("→ fin des mouvements");
    }
    for (const auto& suite : apres) lignes.push_back(texte(suite, "   "));
    return lignes;
}

// The position may equal the size, when one record is the beginning of the other. A byte without a
// move name is shown by its number.
std::string Mouvement(std::span<const std::uint8_t> mouvements, std::size_t position) {
    if (position >= mouvements.size()) return "la fin des mouvements";
    const std::string_view nom = NomDuMouvement(mouvements[position]);
    return nom.empty() ? "l'octet " + std::to_string(mouvements[position]) : std::string(nom);
}

// Matches the exact byte: unlike in the runs, a T is not counted as kTir.
std::size_t Compter(std::span<const std::uint8_t> mouvements, std::uint8_t code) {
    return static_cast<std::size_t>(std::count(mouvements.begin(), mouvements.end(), code));
}

}  // namespace

ComparaisonEnregistrements ComparerCoteACote(const std::string& fichierPremier,
                                             const EnregistrementKRP& premier,
                                             const std::string& fichierSecond,
                                             const EnregistrementKRP& second) {
    const std::span<const std::uint8_t> a = premier.Mouvements, b = second.Mouvements;
    ComparaisonEnregistrements comparaison;
    auto& lignes = comparaison.lignes;
    lignes.push_back({"Fichier", TexteLisible(fichierPremier), TexteLisible(fichierSecond)});
    lignes.push_back({"Auteur", premier.Auteur, second.Auteur});
    lignes.push_back({"Nom du niveau", premier.NomNiveau, second.NomNiveau});
    lignes.push_back({"Niveau", std::to_string(premier.Niveau), std::to_string(second.Niveau)});
    lignes.push_back({"Mouvements", std::to_string(a.size()), std::to_string(b.size())});
    for (const std::uint8_t code : {kHaut, kBas, kGauche, kDroite, kTir}) {
        lignes.push_back({std::string(NomDuMouvement(code)), std::to_string(Compter(a, code)),
                          std::to_string(Compter(b, code))});
    }
    const std::string autresA = OctetsHorsMouvements(a), autresB = OctetsHorsMouvements(b);
    if (!autresA.empty() || !autresB.empty()) {
        lignes.push_back({"Autres octets", autresA.empty() ? "aucun" : autresA,
                          autresB.empty() ? "aucun" : autresB});
    }

    const auto [finA, finB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    const auto commun = static_cast<std::size_t>(finA - a.begin());
    comparaison.debutCommun =
        "Début commun\u00a0: " +
        (commun == 0 ? std::string("aucun mouvement")
                     : EnChiffres(commun) + (commun > 1 ? " mouvements" : " mouvement")) +
        ".";
    if (finA == a.end() && finB == b.end()) {
        comparaison.ecart = "Les deux enregistrements ont les mêmes mouvements.";
        return comparaison;
    }
    comparaison.ecart = "Premier écart au mouvement " + EnChiffres(commun + 1) +
                        "\u00a0: " + Mouvement(a, commun) + " dans le premier, " +
                        Mouvement(b, commun) + " dans le second.";
    comparaison.autourPremier = SuitesAutour(a, commun);
    comparaison.autourSecond = SuitesAutour(b, commun);
    return comparaison;
}

void ComparerLesEnregistrements(const std::string& cheminPremier, const std::string& cheminSecond,
                                ServiceDialogues& dialogues) {
    // A failed first read ends the action before the second file is read, so the user is not told
    // of two failures in a row.
    const auto premier = LireOuInformer(cheminPremier, dialogues);
    if (!premier) return;
    const auto second = LireOuInformer(cheminSecond, dialogues);
    if (!second) return;
    dialogues.MontrerComparaison(
        ComparerCoteACote(NomDuFichier(cheminPremier), premier->enregistrement,
                          NomDuFichier(cheminSecond), second->enregistrement));
}

}  // namespace krp
