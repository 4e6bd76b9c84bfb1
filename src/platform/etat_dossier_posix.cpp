#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "platform/etat_dossier.h"
#include "platform/noms_fichiers.h"

namespace krp {

EtatDossier RegarderDossier(const std::string& repertoire, std::string_view extension,
                            std::uint64_t tailleMinimale) {
    struct Fermeture {
        void operator()(DIR* d) const { ::closedir(d); }
    };
    std::unique_ptr<DIR, Fermeture> liste(::opendir(repertoire.empty() ? "." : repertoire.c_str()));
    EtatDossier etat;
    if (!liste) {
        etat.empreinte = static_cast<std::uint64_t>(errno);
        return etat;
    }
    etat.lu = true;
    const int descripteur = ::dirfd(liste.get());
    while (const dirent* entree = ::readdir(liste.get())) {
        const std::string_view nom = entree->d_name;
        if (nom.front() == '.' || !FinitParExtension(nom, extension)) continue;
        // A link counts as the file it leads to, as in the listing.
        struct stat infos {};
        if (::fstatat(descripteur, entree->d_name, &infos, 0) != 0 || !S_ISREG(infos.st_mode)) {
            continue;
        }
        const auto taille = static_cast<std::uint64_t>(infos.st_size);
        const auto modification = static_cast<std::uint64_t>(infos.st_mtim.tv_sec) * 1000000000u +
                                  static_cast<std::uint64_t>(infos.st_mtim.tv_nsec);
        etat.empreinte += EmpreinteDUnFichier(nom, taille, modification,
                                              static_cast<std::uint64_t>(infos.st_ino));
        ++etat.fichiers;
        if (taille < tailleMinimale) ++etat.courts;
    }
    return etat;
}

}  // namespace krp
