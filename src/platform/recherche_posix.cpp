/*
 * Lists a folder with opendir and readdir, keeps the regular files that have the wanted ending,
 * and sorts them. Each name is stored beside its upper-cased copy, so that one plain sort of the
 * pairs gives the whole order. A missing folder gives an empty list; other failures to open or
 * read give an Echec, and names already found are dropped.
 */
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

#include "platform/descriptions.h"
#include "platform/recherche.h"

namespace krp {
namespace {

char Majuscule(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Replie(std::string_view nom) {
    std::string repli(nom);
    std::transform(repli.begin(), repli.end(), repli.begin(), Majuscule);
    return repli;
}

bool FinitPar(std::string_view nom, std::string_view extension) {
    return nom.size() >= extension.size() &&
           Replie(nom.substr(nom.size() - extension.size())) == Replie(extension);
}

// stat follows links, so a link to a regular file counts and a broken link does not.
bool EstFichierOrdinaire(const std::string& chemin) {
    struct stat infos {};
    return ::stat(chemin.c_str(), &infos) == 0 && S_ISREG(infos.st_mode);
}

}  // namespace

// The folder and the name are joined with no separator, so a repertoire that is not empty must end
// with "/" for links and unknown types to be found.
Resultat<std::vector<std::string>> ChercherFichiers(const std::string& repertoire,
                                                    std::string_view extension) {
    // opendir fails with ENOENT on an empty path, which would pass for a missing folder; empty
    // means the current one here.
    const std::string ouvert = repertoire.empty() ? "." : repertoire;
    struct Fermeture {
        void operator()(DIR* d) const { ::closedir(d); }
    };
    std::unique_ptr<DIR, Fermeture> dossier(::opendir(ouvert.c_str()));
    if (!dossier) {
        if (errno == ENOENT || errno == ENOTDIR) return std::vector<std::string>{};
        return Echec{DescriptionErreurSysteme(errno, repertoire)};
    }

    std::vector<std::pair<std::string, std::string>> trouves;  // case-folded name, name
    for (;;) {
        // readdir returns null both at the end and on an error, and only errno tells them apart.
        // It is cleared at each turn because the stat of an earlier entry may have set it.
        errno = 0;
        const dirent* entree = ::readdir(dossier.get());
        if (entree == nullptr) {
            if (errno != 0) return Echec{DescriptionErreurSysteme(errno, repertoire)};
            break;
        }
        const std::string_view nom = entree->d_name;
        // The leading dot also rules out "." and "..".
        if (nom.front() == '.' || !FinitPar(nom, extension)) continue;
        // The folder's own word saves a call per file; links and unknown types are looked up.
        const bool ordinaire = entree->d_type == DT_REG ||
                               ((entree->d_type == DT_LNK || entree->d_type == DT_UNKNOWN) &&
                                EstFichierOrdinaire(repertoire + std::string(nom)));
        if (!ordinaire) continue;
        trouves.emplace_back(Replie(nom), nom);
    }

    // Pairs compare by folded name, then by the name's own bytes: "A.krp" comes before "a.krp".
    std::sort(trouves.begin(), trouves.end());
    std::vector<std::string> noms;
    noms.reserve(trouves.size());
    for (auto& [repli, nom] : trouves) noms.push_back(std::move(nom));
    return noms;
}

}  // namespace krp
