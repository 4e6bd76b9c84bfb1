/*
 * Expands file-name patterns in arguments by listing the folder written in front of each pattern.
 * Developper cuts an argument after its last separator, then asks Correspond about each name that
 * ChercherFichiers returns. Correspond works on case-folded code points, so "?" takes one
 * character even where UTF-8 uses several bytes.
 */
#include "cli/expansion.h"

#include "platform/recherche.h"
#include "platform/texte.h"

namespace krp::cli {
namespace {

char32_t Replie(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    // Latin-1's capitals, but the multiplication sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}

std::vector<char32_t> Points(std::string_view texte) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < texte.size();)
        points.push_back(Replie(LireCodePoint(texte, i, true)));
    return points;
}

}  // namespace

bool Correspond(std::string_view motif, std::string_view nom) {
    const std::vector<char32_t> m = Points(motif), n = Points(nom);
    // The classic walk with one back-up point for the last star.
    std::size_t i = 0, j = 0, etoile = m.size(), reprise = 0;
    while (j < n.size()) {
        if (i < m.size() && (m[i] == U'?' || m[i] == n[j])) {
            ++i;
            ++j;
        } else if (i < m.size() && m[i] == U'*') {
            // The star first takes nothing; its place and the name's position are kept for a later
            // retry.
            etoile = i++;
            reprise = j;
        } else if (etoile != m.size()) {
            // On a mismatch the last star takes one character more. With "*.krp" and "a.krp.krp",
            // the first ".krp" uses up the pattern too early, and retries from later positions
            // reach the second.
            i = etoile + 1;
            j = ++reprise;
        } else {
            return false;
        }
    }
    while (i < m.size() && m[i] == U'*') ++i;
    return i == m.size();
}

std::vector<std::string> Developper(const std::vector<std::string>& arguments) {
    std::vector<std::string> developpes;
    for (const std::string& argument : arguments) {
        const std::size_t separateur = argument.find_last_of("\\/:");
        const std::size_t debutNom = separateur == std::string::npos ? 0 : separateur + 1;
        const std::string_view motif = std::string_view(argument).substr(debutNom);
        // Only the name part is searched, so a wildcard in the folder part is left alone.
        if (argument.starts_with("-") || motif.find_first_of("*?") == std::string_view::npos) {
            developpes.push_back(argument);
            continue;
        }
        const std::string dossier = argument.substr(0, debutNom);
        // An empty folder is listed as ".\", but dossier stays empty, so results carry no added
        // prefix.
        const auto noms = ChercherFichiers(dossier.empty() ? ".\\" : dossier, "");
        std::size_t trouves = 0;
        if (noms) {
            for (const std::string& nom : noms.valeur()) {
                if (!Correspond(motif, nom)) continue;
                developpes.push_back(dossier + nom);
                ++trouves;
            }
        }
        // A folder that could not be listed ends here too, with its pattern kept.
        if (trouves == 0) developpes.push_back(argument);
    }
    return developpes;
}

}  // namespace krp::cli
