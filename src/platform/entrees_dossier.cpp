#include "platform/entrees_dossier.h"

#include <algorithm>

namespace krp {
namespace {

char Majuscule(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool AvantDansLaRecherche(const std::string& a, const std::string& b) {
    const std::size_t commun = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < commun; ++i) {
        const auto x = static_cast<unsigned char>(Majuscule(a[i]));
        const auto y = static_cast<unsigned char>(Majuscule(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

}  // namespace

void TrierEntrees(std::vector<EntreeDossier>& entrees) {
    std::sort(entrees.begin(), entrees.end(), [](const EntreeDossier& a, const EntreeDossier& b) {
        return AvantDansLaRecherche(a.nom, b.nom);
    });
}

}  // namespace krp
