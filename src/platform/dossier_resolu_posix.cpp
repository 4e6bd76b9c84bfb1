#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/chemins.h"
#include "platform/descriptions.h"
#include "platform/dossier_resolu.h"

namespace krp {

Resultat<DossierResolu> ResoudreDossier(const std::string& texte) {
    const std::string dossier = texte.empty() ? "." : texte;
    const std::unique_ptr<char, decltype(&std::free)> resolu(::realpath(dossier.c_str(), nullptr),
                                                             &std::free);
    if (!resolu) return Echec{DescriptionErreurSysteme(errno, dossier)};
    struct stat infos {};
    if (::stat(resolu.get(), &infos) != 0) return Echec{DescriptionErreurSysteme(errno, dossier)};
    if (!S_ISDIR(infos.st_mode))
        return Echec{DescriptionCause(CauseFichier::PasUnDossier, dossier)};
    return DossierResolu{AvecSlashFinal(resolu.get()),
                         IdentiteDossier{static_cast<std::uint64_t>(infos.st_dev),
                                         static_cast<std::uint64_t>(infos.st_ino)}};
}

bool EstAbsolu(const std::string& texte) { return texte.starts_with('/'); }

}  // namespace krp
