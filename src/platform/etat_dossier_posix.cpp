#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/dossier_ouvert.h"
#include "platform/etat_dossier.h"
#include "platform/noms_fichiers.h"

namespace krp {
namespace {

// The part of the digest of the names from `premier` on, each name followed by a NUL byte.
EtatDossier RegarderLesNoms(int descripteur, const std::string& noms,
                            const std::vector<std::size_t>& debuts, std::size_t premier,
                            std::size_t nombre, std::uint64_t tailleMinimale) {
    EtatDossier etat;
    for (std::size_t rang = premier; rang < premier + nombre; ++rang) {
        const char* nom = noms.data() + debuts[rang];
        // A link counts as the file it leads to, as in the listing.
        struct stat infos {};
        if (::fstatat(descripteur, nom, &infos, 0) != 0 || !S_ISREG(infos.st_mode)) continue;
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

}  // namespace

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
    std::string noms;
    std::vector<std::size_t> debuts;
    while (const dirent* entree = ::readdir(liste.get())) {
        const std::string_view nom = entree->d_name;
        if (nom.front() == '.' || !FinitParExtension(nom, extension)) continue;
        debuts.push_back(noms.size());
        noms.append(nom);
        noms.push_back('\0');
    }
    // The time goes into one system call a file: a few threads wait on them side by side,
    // as the listing's reads do. The parts are summed, so their order does not count.
    const int descripteur = ::dirfd(liste.get());
    const std::size_t nombre = debuts.size();
    const std::size_t fils = DossierOuvert::FilsDeLecture(nombre);
    const std::size_t part = fils > 1 ? (nombre + fils - 1) / fils : nombre;
    std::vector<EtatDossier> parts((nombre + std::max<std::size_t>(part, 1) - 1) /
                                   std::max<std::size_t>(part, 1));
    std::vector<std::thread> aides;
    for (std::size_t k = 1; k < parts.size(); ++k) {
        const std::size_t premier = k * part, combien = std::min(part, nombre - premier);
        const auto regarder = [&, k, premier, combien] {
            parts[k] = RegarderLesNoms(descripteur, noms, debuts, premier, combien, tailleMinimale);
        };
        try {
            aides.emplace_back(regarder);
        } catch (const std::system_error&) {
            regarder();
        }
    }
    if (!parts.empty()) {
        parts[0] =
            RegarderLesNoms(descripteur, noms, debuts, 0, std::min(part, nombre), tailleMinimale);
    }
    for (std::thread& aide : aides) aide.join();
    for (const EtatDossier& une : parts) {
        etat.empreinte += une.empreinte;
        etat.fichiers += une.fichiers;
        etat.courts += une.courts;
    }
    return etat;
}

}  // namespace krp
