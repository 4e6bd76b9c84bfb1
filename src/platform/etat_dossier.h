#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace krp {

// What a folder's files look like from outside, without reading them: a digest of the names,
// sizes and modification times of the files ChercherFichiers would list, and how many of them
// are shorter than `tailleMinimale` (being written, most often). Two looks with the same
// digest saw the same files; a folder that cannot be read gives a digest of its own.
struct EtatDossier {
    std::uint64_t empreinte = 0;
    std::size_t fichiers = 0;
    std::size_t courts = 0;
    bool lu = false;  // the folder could be listed
    friend bool operator==(const EtatDossier&, const EtatDossier&) = default;
};

EtatDossier RegarderDossier(const std::string& repertoire, std::string_view extension,
                            std::uint64_t tailleMinimale);

// One file's part of the digest; the parts are summed, so the listing's order does not count.
std::uint64_t EmpreinteDUnFichier(std::string_view nom, std::uint64_t taille,
                                  std::uint64_t modification, std::uint64_t numero);

}  // namespace krp
