/*
 * Asks the wide Windows calls for the program's path, arguments and variables, and converts each
 * answer to UTF-8.
 */
#include <windows.h>
// After windows.h:
#include <shellapi.h>

#include "platform/emplacements.h"
#include "platform/texte_large.h"

namespace krp {

std::string CheminExecutable() {
    // A path may pass MAX_PATH; the buffer grows until the name fits.
    std::wstring chemin(MAX_PATH, L'\0');
    for (;;) {
        const DWORD longueur =
            ::GetModuleFileNameW(nullptr, chemin.data(), static_cast<DWORD>(chemin.size()));
        if (longueur == 0) return {};
        // A name that does not fit returns the buffer's size, so only a smaller count is a whole
        // path. The size doubles from 260 to 520 and on, and the loop gives up once 33280 is too
        // small.
        if (longueur < chemin.size()) {
            chemin.resize(longueur);
            return DepuisUtf16(chemin);
        }
        if (chemin.size() >= 32768) return {};
        chemin.resize(chemin.size() * 2);
    }
}

std::vector<std::string> ArgumentsDuProgramme(int, char**) {
    int nombre = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &nombre);
    std::vector<std::string> textes;
    // Index 0 is the program's name; a failed split leaves a null pointer and gives an empty list.
    for (int i = 1; arguments && i < nombre; ++i) textes.push_back(DepuisUtf16(arguments[i]));
    ::LocalFree(arguments);
    return textes;
}

std::optional<std::string> VariableEnvironnement(const char* nom) {
    const std::wstring large = VersUtf16(nom);
    const DWORD taille = ::GetEnvironmentVariableW(large.c_str(), nullptr, 0);
    if (taille == 0) return std::nullopt;
    std::wstring valeur(taille, L'\0');
    const DWORD longueur = ::GetEnvironmentVariableW(large.c_str(), valeur.data(), taille);
    // The first call counts the final NUL, the second does not: "abc" gives 4, then 3. A count of
    // taille or more means the value grew in between.
    if (longueur == 0 || longueur >= taille) return std::nullopt;
    valeur.resize(longueur);
    return DepuisUtf16(valeur);
}

}  // namespace krp
