#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <string_view>

#include "platform/descriptions.h"
#include "platform/resultat.h"

namespace krp {

// Hands every entry of the folder open at `descripteur`, but "." and "..", to `chaque`, in the
// system's order. The listing reads through a descriptor of its own: `descripteur` stays open,
// for the caller's look at each entry. A failure is described with `repertoire`.
template <typename Chaque>
Statut LireEntrees(int descripteur, const std::string& repertoire, Chaque&& chaque) {
    struct Fermeture {
        void operator()(DIR* d) const { ::closedir(d); }
    };
    const int copie = ::fcntl(descripteur, F_DUPFD_CLOEXEC, 0);
    std::unique_ptr<DIR, Fermeture> liste(copie < 0 ? nullptr : ::fdopendir(copie));
    if (!liste) {
        const int numero = errno;
        if (copie >= 0) ::close(copie);
        return Echec{DescriptionErreurSysteme(numero, repertoire)};
    }
    for (;;) {
        errno = 0;
        const dirent* entree = ::readdir(liste.get());
        if (entree == nullptr) {
            if (errno != 0) return Echec{DescriptionErreurSysteme(errno, repertoire)};
            return Reussite();
        }
        const std::string_view nom = entree->d_name;
        if (nom != "." && nom != "..") chaque(*entree);
    }
}

}  // namespace krp
