/*
 * Gives tests a scratch folder and plain helpers to read and write files in it. Paths travel as
 * UTF-8 strings and pass through CheminSysteme just before each filesystem or stream call, so
 * accented names work on every system. The constructor makes the folder and keeps its path with a
 * final separator, which lets names be appended directly; the destructor unlocks what tests left
 * read-only, then deletes the tree. The text helpers go through the byte helpers, so line ends are
 * stored exactly as given.
 */
#include "support/dossier_temporaire.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "platform/chemins.h"

namespace krp::test {
namespace {

std::string TexteDuChemin(const std::filesystem::path& chemin) {
    const std::u8string texte = chemin.u8string();
    return {texte.begin(), texte.end()};
}

}  // namespace

std::string Natif(std::string_view chemin) {
    std::string natif(chemin);
    std::replace(natif.begin(), natif.end(), '/', kSeparateur);
    return natif;
}

std::filesystem::path CheminSysteme(const std::string& chemin) {
#ifdef _WIN32
    return std::filesystem::path(std::u8string(chemin.begin(), chemin.end()));
#else
    return std::filesystem::path(chemin);  // bytes, whatever they are
#endif
}

std::string LignesDuProfil(std::string_view texte) {
#ifdef _WIN32
    std::string lignes;
    // "a\nb\n" becomes "a\r\nb\r\n". The text given must hold bare LF, since a CR already there is
    // kept and a second one added.
    for (const char c : texte) {
        if (c == '\n') lignes += '\r';
        lignes += c;
    }
    return lignes;
#else
    return std::string(texte);
#endif
}

void CreerDossier(const std::string& chemin) {
    // create_directory also returns false when the folder already exists, so a test must create
    // each folder once.
    if (!std::filesystem::create_directory(CheminSysteme(chemin))) {
        throw std::runtime_error("dossier impossible : " + chemin);
    }
}

DossierTemporaire::DossierTemporaire(std::string_view suffixe) {
    const auto base = std::filesystem::temp_directory_path();
    std::random_device hasard;
    for (int essai = 0; essai < 100; ++essai) {
        const auto candidat =
            base / CheminSysteme("krp-test-" + std::to_string(hasard()) + std::string(suffixe));
        // False means that the name is taken, and another number is tried; other failures throw at
        // once.
        if (std::filesystem::create_directory(candidat)) {
            std::filesystem::permissions(candidat, std::filesystem::perms::owner_all);
            chemin_ = TexteDuChemin(candidat) + kSeparateur;
            return;
        }
    }
    throw std::runtime_error("aucun dossier temporaire");
}

DossierTemporaire::~DossierTemporaire() {
    // Errors are ignored because a destructor must not throw: at worst the folder stays behind.
    std::error_code ignoree;
    const auto racine = CheminSysteme(chemin_);
    // Tests may leave read-only folders behind, and on Windows read-only files, which the
    // system will not delete; make them removable first.
    for (auto it = std::filesystem::recursive_directory_iterator(racine, ignoree);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignoree)) {
        // is_directory follows links, so a link to a folder is excluded: changing its permissions
        // would reach the target, which may lie outside the tree.
        const bool dossier = it->is_directory(ignoree) && !it->is_symlink(ignoree);
#ifdef _WIN32
        const bool debloquer = true;
#else
        const bool debloquer = dossier;
#endif
        if (debloquer) {
            // Done before the iterator advances, since it is the next increment that opens this
            // folder and needs the right to read it.
            std::filesystem::permissions(
                it->path(),
                dossier ? std::filesystem::perms::owner_all : std::filesystem::perms::owner_write,
                std::filesystem::perm_options::add, ignoree);
        }
    }
    std::filesystem::remove_all(racine, ignoree);
}

std::vector<std::string> DossierTemporaire::contenu() const {
    std::vector<std::string> noms;
    for (const auto& entree : std::filesystem::directory_iterator(CheminSysteme(chemin_))) {
        noms.push_back(TexteDuChemin(entree.path().filename()));
    }
    std::sort(noms.begin(), noms.end());
    return noms;
}

void EcrireOctets(const std::string& chemin, const std::vector<std::uint8_t>& octets) {
    std::ofstream fichier(CheminSysteme(chemin), std::ios::binary | std::ios::trunc);
    fichier.write(reinterpret_cast<const char*>(octets.data()),
                  static_cast<std::streamsize>(octets.size()));
    if (!fichier) throw std::runtime_error("écriture impossible : " + chemin);
}

std::vector<std::uint8_t> LireOctets(const std::string& chemin) {
    std::ifstream fichier(CheminSysteme(chemin), std::ios::binary);
    if (!fichier) throw std::runtime_error("lecture impossible : " + chemin);
    // An empty file gives an empty vector; only a file that cannot be opened throws.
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
