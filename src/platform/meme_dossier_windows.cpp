/*
 * Decides whether two folder paths are the same text by Windows rules: both are brought to one
 * form, then compared without regard to case. The disk is not consulted, so a relative and an
 * absolute path to one folder differ.
 */
#include <windows.h>

#include <algorithm>

#include "platform/chemins.h"
#include "platform/texte_large.h"

namespace krp {
namespace {

std::wstring Forme(std::string_view dossier) {
    std::wstring large = VersUtf16(dossier);
    std::replace(large.begin(), large.end(), L'/', L'\\');
    // "C:\" keeps its separator, since "C:" alone means the drive's current folder; "C:\jeux\"
    // becomes "C:\jeux".
    const bool racineDeLecteur = large.size() == 3 && large[1] == L':';
    if (large.size() > 1 && large.back() == L'\\' && !racineDeLecteur) large.pop_back();
    return large;
}

}  // namespace

bool MemeDossier(std::string_view a, std::string_view b) {
    const std::wstring gauche = Forme(a);
    const std::wstring droite = Forme(b);
    // The file system's own rule: each character's simple upper case, no locale.
    return ::CompareStringOrdinal(gauche.data(), static_cast<int>(gauche.size()), droite.data(),
                                  static_cast<int>(droite.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace krp
