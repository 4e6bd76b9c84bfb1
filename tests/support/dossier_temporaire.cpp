#include "support/dossier_temporaire.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace krp::test {

DossierTemporaire::DossierTemporaire() {
    std::string modele = (std::filesystem::temp_directory_path() / "krp-test-XXXXXX").string();
    if (::mkdtemp(modele.data()) == nullptr) throw std::runtime_error("mkdtemp");
    chemin_ = modele + "/";
}

DossierTemporaire::~DossierTemporaire() {
    std::error_code ignoree;
    // Tests may leave read-only folders behind; make them removable first.
    for (auto it = std::filesystem::recursive_directory_iterator(chemin_, ignoree);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignoree)) {
        if (it->is_directory(ignoree) && !it->is_symlink(ignoree)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignoree);
        }
    }
    std::filesystem::remove_all(chemin_, ignoree);
}

std::vector<std::string> DossierTemporaire::contenu() const {
    std::vector<std::string> noms;
    for (const auto& entree : std::filesystem::directory_iterator(chemin_)) {
        noms.push_back(entree.path().filename().string());
    }
    std::sort(noms.begin(), noms.end());
    return noms;
}

void EcrireOctets(const std::string& chemin, const std::vector<std::uint8_t>& octets) {
    std::ofstream fichier(chemin, std::ios::binary | std::ios::trunc);
    fichier.write(reinterpret_cast<const char*>(octets.data()),
                  static_cast<std::streamsize>(octets.size()));
    if (!fichier) throw std::runtime_error("écriture impossible : " + chemin);
}

std::vector<std::uint8_t> LireOctets(const std::string& chemin) {
    std::ifstream fichier(chemin, std::ios::binary);
    if (!fichier) throw std::runtime_error("lecture impossible : " + chemin);
    return {std::istreambuf_iterator<char>(fichier), std::istreambuf_iterator<char>()};
}

void EcrireTexte(const std::string& chemin, const std::string& texte) {
    EcrireOctets(chemin, std::vector<std::uint8_t>(texte.begin(), texte.end()));
}

std::string LireTexte(const std::string& chemin) {
    const auto octets = LireOctets(chemin);
    return {octets.begin(), octets.end()};
}

}  // namespace krp::test
