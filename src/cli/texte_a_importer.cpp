#include "cli/texte_a_importer.h"

#include <cstring>
#include <functional>

#include "actions/textes_affiches.h"
#include "cli/console.h"
#include "movetext/texte_mouvements.h"
#include "platform/fichiers.h"
#include "platform/texte.h"

namespace krp::cli {
namespace {

constexpr std::size_t kMorceau = std::size_t{1} << 16;

using Lecteur = std::function<Resultat<std::size_t>(char* tampon, std::size_t n)>;

}  // namespace

std::size_t FinDeCaracteres(std::string_view texte) {
    std::size_t i = texte.size();
    std::size_t suite = 0;
    // Steps back over at most three continuation bytes, the most a UTF-8 character has after its
    // lead byte.
    while (i > 0 && suite < 3 && (static_cast<unsigned char>(texte[i - 1]) & 0xC0) == 0x80) {
        --i;
        ++suite;
    }
    if (i == 0) return texte.size();
    const auto tete = static_cast<unsigned char>(texte[i - 1]);
    const std::size_t longueur = tete >= 0xF0 ? 4 : tete >= 0xE0 ? 3 : tete >= 0xC0 ? 2 : 1;
    // The lead byte tells the full length: a text ending in E2 82 has 2 of 3 bytes, so the cut
    // falls before E2. Stray continuation bytes count as complete and are not held back.
    return longueur > suite + 1 ? i - 1 : texte.size();
}

Resultat<std::vector<std::uint8_t>> MouvementsDuTexte(const std::string& source) {
    const std::string nom =
        source == "-" ? "l'entrée standard" : "«\u00A0" + TexteLisible(source) + "\u00A0»";
    std::optional<FichierEnLecture> fichier;
    if (source != "-") {
        auto ouvert = FichierEnLecture::Ouvrir(source);
        if (!ouvert) return ouvert.echec();
        fichier.emplace(std::move(ouvert.valeur()));
    }
    const Lecteur lire = [&fichier](char* tampon, std::size_t n) -> Resultat<std::size_t> {
        if (!fichier) return LireEntree(tampon, n);
        return fichier->Lire(reinterpret_cast<std::uint8_t*>(tampon), 1, n);
    };

    LectureDeMouvements lecture;
    std::vector<char> tampon(kMorceau);
    std::string reste;
    std::uint64_t lus = 0;
    for (;;) {
        const auto morceau = lire(tampon.data(), tampon.size());
        if (!morceau) return morceau.echec();
        const std::size_t n = morceau.valeur();
        if (n == 0) break;
        if (const void* nul = std::memchr(tampon.data(), 0, n)) {
            const auto position =
                lus + static_cast<std::uint64_t>(static_cast<const char*>(nul) - tampon.data());
            return Echec{nom + " n'est pas un texte (octet nul à la position " +
                         ChiffresGroupes(position) + ")"};
        }
        lus += n;
        reste.append(tampon.data(), n);
        const std::size_t fin = FinDeCaracteres(reste);
        // Past what a record holds, nothing more can change the result.
        if (!lecture.Ajouter(std::string_view(reste).substr(0, fin))) return lecture.Terminer();
        reste.erase(0, fin);
    }
    if (lus == 0) return Echec{nom + " est vide"};
    (void)lecture.Ajouter(reste);
    return lecture.Terminer();
}

}  // namespace krp::cli
