#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/descriptions.h"
#include "platform/entrees_dossier.h"
#include "platform/entrees_lues_posix.h"

namespace krp {

Resultat<std::vector<EntreeDossier>> ListerEntrees(const std::string& repertoire) {
    const std::string ouvert = repertoire.empty() ? "." : repertoire;
    const int descripteur = ::open(ouvert.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descripteur < 0) return Echec{DescriptionErreurSysteme(errno, repertoire)};
    struct Fermeture {
        int descripteur;
        ~Fermeture() { ::close(descripteur); }
    } fermeture{descripteur};
    std::vector<EntreeDossier> entrees;
    const Statut lu = LireEntrees(descripteur, repertoire, [&](const dirent& entree) {
        const std::string nom = entree.d_name;
        unsigned char type = entree.d_type;
        if (type == DT_UNKNOWN) {
            struct stat infos {};
            if (::fstatat(descripteur, entree.d_name, &infos, AT_SYMLINK_NOFOLLOW) != 0) {
                return;  // gone meanwhile
            }
            type = S_ISLNK(infos.st_mode)   ? DT_LNK
                   : S_ISDIR(infos.st_mode) ? DT_DIR
                   : S_ISREG(infos.st_mode) ? DT_REG
                                            : DT_FIFO;
        }
        const GenreEntree genre = type == DT_REG   ? GenreEntree::Fichier
                                  : type == DT_LNK ? GenreEntree::Lien
                                  : type == DT_DIR ? GenreEntree::Repertoire
                                                   : GenreEntree::Autre;
        entrees.push_back({nom, genre, nom.front() == '.'});
    });
    if (!lu) return lu.echec();
    TrierEntrees(entrees);
    return entrees;
}

}  // namespace krp
