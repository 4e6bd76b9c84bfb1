#include <windows.h>

#include "platform/etat_dossier.h"
#include "platform/nom_liste_windows.h"
#include "platform/texte_large.h"

namespace krp {

EtatDossier RegarderDossier(const std::string& repertoire, std::string_view extension,
                            std::uint64_t tailleMinimale) {
    EtatDossier etat;
    WIN32_FIND_DATAW trouve{};
    const HANDLE recherche =
        ::FindFirstFileExW(CheminLarge(repertoire + "*").c_str(), FindExInfoBasic, &trouve,
                           FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (recherche == INVALID_HANDLE_VALUE) {
        etat.empreinte = ::GetLastError();
        return etat;
    }
    etat.lu = true;
    do {
        const auto nom = NomListe(trouve, extension);  // the same files as the listing
        if (!nom) continue;
        const std::uint64_t taille =
            (static_cast<std::uint64_t>(trouve.nFileSizeHigh) << 32) | trouve.nFileSizeLow;
        const std::uint64_t modification =
            (static_cast<std::uint64_t>(trouve.ftLastWriteTime.dwHighDateTime) << 32) |
            trouve.ftLastWriteTime.dwLowDateTime;
        etat.empreinte += EmpreinteDUnFichier(*nom, taille, modification, 0);
        ++etat.fichiers;
        if (taille < tailleMinimale) ++etat.courts;
    } while (::FindNextFileW(recherche, &trouve));
    ::FindClose(recherche);
    return etat;
}

}  // namespace krp
