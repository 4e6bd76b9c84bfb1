#include <windows.h>

#include <cwctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fichiers.h"
#include "platform/texte_large.h"
#include "settings/ini.h"

namespace krp {
namespace {

constexpr char kMarqueUtf16[] = "\xFF\xFE";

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

std::optional<std::wstring> DepuisAnsi(std::string_view octets) {
    if (octets.empty()) return std::wstring();
    const int n = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, octets.data(),
                                        static_cast<int>(octets.size()), nullptr, 0);
    if (n <= 0) return std::nullopt;
    std::wstring texte(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, octets.data(),
                          static_cast<int>(octets.size()), texte.data(), n);
    return texte;
}

// The text in the ANSI code page, when that holds every character of it exactly: no best
// fit ("Ł" as "L"), no "?" for what it lacks.
std::optional<std::string> VersAnsi(std::wstring_view texte) {
    if (texte.empty()) return std::string();
    const UINT page = ::GetACP();
    BOOL parDefaut = FALSE;
    const DWORD drapeaux = page == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL* defaut = page == CP_UTF8 ? nullptr : &parDefaut;
    const int n =
        ::WideCharToMultiByte(CP_ACP, drapeaux, texte.data(), static_cast<int>(texte.size()),
                              nullptr, 0, nullptr, defaut);
    if (n <= 0 || parDefaut) return std::nullopt;
    std::string octets(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_ACP, drapeaux, texte.data(), static_cast<int>(texte.size()),
                          octets.data(), n, nullptr, defaut);
    if (DepuisAnsi(octets) != std::wstring(texte)) return std::nullopt;
    return octets;
}

std::string OctetsUtf16(std::wstring_view texte) {
    std::string octets(kMarqueUtf16, 2);
    for (const wchar_t c : texte) {
        octets.push_back(static_cast<char>(c & 0xFF));
        octets.push_back(static_cast<char>((c >> 8) & 0xFF));
    }
    return octets;
}

std::wstring TexteUtf16(std::string_view octets) {
    std::wstring texte;
    for (std::size_t i = 2; i + 1 < octets.size(); i += 2) {
        texte.push_back(static_cast<wchar_t>(static_cast<unsigned char>(octets[i]) |
                                             (static_cast<unsigned char>(octets[i + 1]) << 8)));
    }
    return texte;
}

bool EnUtf16(std::string_view octets) {
    return octets.starts_with(std::string_view(kMarqueUtf16, 2));
}

// The system's profile functions keep a file in the form they find it in: the ANSI code page,
// or UTF-16 when it starts with its byte-order mark. The file takes UTF-16 only for a text
// that the code page cannot hold, and goes back to the code page as soon as all of it fits
// again, so that a file of folders the code page holds stays byte for byte the earlier
// tool's. Nothing of the file is lost on the way: a text that does not convert exactly
// leaves it as it is.
Statut MettreEnForme(const std::string& fichier, bool utf16) {
    return ReecrireFichier(
        fichier, kTailleMaximaleIni,
        [&](const std::optional<std::string>& ancien) -> Resultat<std::string> {
            const std::string octets = ancien.value_or("");
            if (EnUtf16(octets) == utf16) return octets;
            if (utf16) {
                const auto texte = DepuisAnsi(octets);
                if (!texte)
                    return Echec{"Réglages illisibles dans la page de code du système\u00a0: " +
                                 fichier};
                return OctetsUtf16(*texte);
            }
            const auto ansi = VersAnsi(TexteUtf16(octets));
            if (!ansi) return octets;  // something else in it still needs UTF-16
            return *ansi;
        });
}

bool FichierEnUtf16(const std::string& fichier) {
    auto ouvert = FichierEnLecture::Ouvrir(fichier);
    if (!ouvert) return false;
    const auto debut = ouvert.valeur().Lire(2);
    return debut && EnUtf16(std::string_view(reinterpret_cast<const char*>(debut.valeur().data()),
                                             debut.valeur().size()));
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
    const std::wstring ligne = L"[" + VersUtf16(section) + L"]" + VersUtf16(cle) + L"=" + stockee;
    const bool horsDuCodePage = !VersAnsi(ligne);
    if (horsDuCodePage && !FichierEnUtf16(fichier) && !MettreEnForme(fichier, true)) return 0;
    if (!::WritePrivateProfileStringW(VersUtf16(section).c_str(), VersUtf16(cle).c_str(),
                                      stockee.c_str(), VersUtf16(fichier).c_str())) {
        return 0;
    }
    if (!horsDuCodePage && FichierEnUtf16(fichier)) (void)MettreEnForme(fichier, false);
    return 1;
}

Statut EnregistrerIni(const std::string& fichier, const std::string& section,
                      const std::string& cle, const std::string& valeur) {
    // The system's profile functions read a file of any size; they tell no cause.
    if (EcrireIni(fichier, section, cle, valeur) == 0) {
        return Echec{"Le dossier n'a pas pu être enregistré dans " + fichier};
    }
    return Reussite();
}

}  // namespace krp
