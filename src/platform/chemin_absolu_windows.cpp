#include <windows.h>

#include "platform/chemin_absolu.h"
#include "platform/texte_large.h"

namespace krp {

std::string CheminAbsolu(const std::string& chemin) {
    if (chemin.empty()) return chemin;
    const std::wstring large = VersUtf16(chemin);
    std::wstring complet(large.size() + MAX_PATH, L'\0');
    DWORD longueur = ::GetFullPathNameW(large.c_str(), static_cast<DWORD>(complet.size()),
                                        complet.data(), nullptr);
    if (longueur >= complet.size()) {
        complet.resize(longueur);
        longueur = ::GetFullPathNameW(large.c_str(), static_cast<DWORD>(complet.size()),
                                      complet.data(), nullptr);
    }
    if (longueur == 0 || longueur >= complet.size()) return chemin;
    complet.resize(longueur);
    return DepuisUtf16(complet);
}

}  // namespace krp
