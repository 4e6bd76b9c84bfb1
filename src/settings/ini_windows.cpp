#include <windows.h>

#include <cwctype>
#include <vector>

#include "platform/texte_large.h"
#include "settings/ini.h"

namespace krp {
namespace {

// What the system's reader drops from a value's ends.
bool EstUnBlanc(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\v' || c == L'\f' || c == 0x1A || c == 0xA0 ||
           std::iswspace(static_cast<std::wint_t>(c));
}

bool EstUnGuillemet(wchar_t c) { return c == L'"' || c == L'\''; }

// A value with blanks or a quote at an end is stored between quotes: the reader takes off the
// one pair and gives the value back unchanged.
std::wstring ValeurStockee(std::wstring valeur) {
    if (valeur.empty()) return valeur;
    const bool proteger = EstUnBlanc(valeur.front()) || EstUnBlanc(valeur.back()) ||
                          EstUnGuillemet(valeur.front()) || EstUnGuillemet(valeur.back());
    return proteger ? L"\"" + valeur + L"\"" : valeur;
}

}  // namespace

std::string LireIni(const std::string& fichier, const std::string& section, const std::string& cle,
                    const std::string& defaut) {
    std::vector<wchar_t> tampon(kCapaciteTamponIni);
    const DWORD lus = ::GetPrivateProfileStringW(
        VersUtf16(section).c_str(), VersUtf16(cle).c_str(), nullptr, tampon.data(),
        static_cast<DWORD>(tampon.size()), VersUtf16(fichier).c_str());
    if (lus == 0) return defaut;
    return DepuisUtf16(std::wstring_view(tampon.data(), lus));
}

std::int32_t EcrireIni(const std::string& fichier, const std::string& section,
                       const std::string& cle, const std::string& valeur) {
    // A line end would cut the value and start another key.
    if (valeur.find_first_of("\r\n") != std::string::npos) return 0;
    const std::wstring stockee = ValeurStockee(VersUtf16(valeur));
    return ::WritePrivateProfileStringW(VersUtf16(section).c_str(), VersUtf16(cle).c_str(),
                                        stockee.c_str(), VersUtf16(fichier).c_str())
               ? 1
               : 0;
}

}  // namespace krp
