#include <windows.h>

#include "platform/descriptions.h"
#include "platform/entrees_dossier.h"
#include "platform/texte_large.h"

namespace krp {

Resultat<std::vector<EntreeDossier>> ListerEntrees(const std::string& repertoire) {
    const std::string dossier =
        repertoire.empty() || repertoire.back() == '\\' || repertoire.back() == '/'
            ? repertoire
            : repertoire + "\\";
    WIN32_FIND_DATAW trouve{};
    const HANDLE recherche =
        ::FindFirstFileExW(CheminLarge(dossier + "*").c_str(), FindExInfoBasic, &trouve,
                           FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (recherche == INVALID_HANDLE_VALUE) {
        return Echec{DescriptionErreurSysteme(static_cast<int>(::GetLastError()), repertoire)};
    }
    struct Fermeture {
        HANDLE recherche;
        ~Fermeture() { ::FindClose(recherche); }
    } fermeture{recherche};
    std::vector<EntreeDossier> entrees;
    do {
        const std::string nom = DepuisUtf16(trouve.cFileName);
        if (nom == "." || nom == "..") continue;
        const DWORD attributs = trouve.dwFileAttributes;
        const GenreEntree genre = (attributs & FILE_ATTRIBUTE_REPARSE_POINT) ? GenreEntree::Lien
                                  : (attributs & FILE_ATTRIBUTE_DIRECTORY) ? GenreEntree::Repertoire
                                  : (attributs & FILE_ATTRIBUTE_DEVICE)    ? GenreEntree::Autre
                                                                           : GenreEntree::Fichier;
        entrees.push_back(
            {nom, genre, (attributs & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0});
    } while (::FindNextFileW(recherche, &trouve));
    if (const DWORD erreur = ::GetLastError(); erreur != ERROR_NO_MORE_FILES) {
        return Echec{DescriptionErreurSysteme(static_cast<int>(erreur), repertoire)};
    }
    TrierEntrees(entrees);
    return entrees;
}

}  // namespace krp
