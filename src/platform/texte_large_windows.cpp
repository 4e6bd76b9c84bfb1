#include <windows.h>

#include "platform/texte_large.h"

#include "platform/texte.h"

namespace krp {
namespace {

bool EstHaut(char32_t unite) { return unite >= 0xD800 && unite <= 0xDBFF; }
bool EstBas(char32_t unite) { return unite >= 0xDC00 && unite <= 0xDFFF; }

}  // namespace

std::wstring VersUtf16(std::string_view texte) {
    std::wstring large;
    // A UTF-8 byte never gives more than one unit (four bytes give two), so the string does not
    // grow past this.
    large.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size();) {
        const char32_t point = LireCodePoint(texte, i, true);
        if (point < 0x10000) {
            large.push_back(static_cast<wchar_t>(point));
        } else {
            // U+1F600 less 0x10000 is 0xF600: its upper bits, 0x3D, give D83D and its lower ten,
            // 0x200, give DE00.
            large.push_back(static_cast<wchar_t>(0xD800 + ((point - 0x10000) >> 10)));
            large.push_back(static_cast<wchar_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
        }
    }
    return large;
}

std::string DepuisUtf16(std::wstring_view texte) {
    std::string sortie;
    sortie.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const auto unite = static_cast<char32_t>(static_cast<unsigned short>(texte[i]));
        if (EstHaut(unite) && i + 1 < texte.size()) {
            const auto suivante = static_cast<char32_t>(static_cast<unsigned short>(texte[i + 1]));
            if (EstBas(suivante)) {
                AjouterCodePoint(sortie, 0x10000 + ((unite - 0xD800) << 10) + (suivante - 0xDC00));
                ++i;
                continue;
            }
        }
        // Ordinary units arrive here, and so does a surrogate without its partner, which becomes
        // three bytes.
        AjouterCodePoint(sortie, unite);
    }
    return sortie;
}

std::wstring CheminComplet(const std::wstring& chemin) {
    std::wstring complet(chemin.size() + MAX_PATH, L'\0');
    DWORD longueur = ::GetFullPathNameW(chemin.c_str(), static_cast<DWORD>(complet.size()),
                                        complet.data(), nullptr);
    if (longueur >= complet.size()) {
        complet.resize(longueur);
        longueur = ::GetFullPathNameW(chemin.c_str(), static_cast<DWORD>(complet.size()),
                                      complet.data(), nullptr);
    }
    if (longueur == 0 || longueur >= complet.size()) return {};
    complet.resize(longueur);
    return complet;
}

std::wstring CheminLarge(std::string_view chemin) {
    std::wstring large = VersUtf16(chemin);
    // Below a folder's limit (MAX_PATH less room for a 8.3 name), every system takes it as is.
    if (large.size() < MAX_PATH - 12 || large.starts_with(L"\\\\?\\") ||
        large.starts_with(L"\\\\.\\")) {
        return large;
    }
    // The system takes the prefixed form literally: no "/", "." or ".." in it.
    const std::wstring complet = CheminComplet(large);
    if (complet.empty()) return large;
    if (complet.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + complet.substr(2);
    return L"\\\\?\\" + complet;
}

}  // namespace krp
