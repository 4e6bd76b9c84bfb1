#include <windows.h>

#include <vector>

#include "platform/chemin_final_windows.h"
#include "platform/chemins.h"
#include "platform/descriptions.h"
#include "platform/dossier_resolu.h"
#include "platform/texte_large.h"

namespace krp {
namespace {

// "\\?\C:\x" is "C:\x", "\\?\UNC\serveur\x" is "\\serveur\x".
std::wstring SansPrefixe(std::wstring chemin) {
    if (chemin.starts_with(L"\\\\?\\UNC\\")) return L"\\" + chemin.substr(7);
    if (chemin.starts_with(L"\\\\?\\")) return chemin.substr(4);
    return chemin;
}

}  // namespace

std::string CheminFinal(void* poignee) {
    std::vector<wchar_t> tampon(32768);
    const DWORD longueur = ::GetFinalPathNameByHandleW(
        poignee, tampon.data(), static_cast<DWORD>(tampon.size()), FILE_NAME_NORMALIZED);
    if (longueur == 0 || longueur >= tampon.size()) return {};
    return DepuisUtf16(SansPrefixe(std::wstring(tampon.data(), longueur)));
}

Resultat<DossierResolu> ResoudreDossier(const std::string& texte) {
    const std::string dossier = texte.empty() ? "." : texte;
    // A folder opens only with backup semantics; every sharing, so that it stays usable.
    const HANDLE poignee =
        ::CreateFileW(CheminLarge(dossier).c_str(), FILE_READ_ATTRIBUTES,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (poignee == INVALID_HANDLE_VALUE) {
        return Echec{DescriptionErreurSysteme(static_cast<int>(::GetLastError()), dossier)};
    }
    BY_HANDLE_FILE_INFORMATION infos{};
    const bool lu = ::GetFileInformationByHandle(poignee, &infos);
    const std::string chemin = CheminFinal(poignee);
    const DWORD erreur = ::GetLastError();
    ::CloseHandle(poignee);
    if (!lu || chemin.empty()) {
        return Echec{DescriptionErreurSysteme(static_cast<int>(erreur), dossier)};
    }
    if (!(infos.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return Echec{DescriptionCause(CauseFichier::PasUnDossier, dossier)};
    }
    return DossierResolu{
        AvecSlashFinal(chemin),
        IdentiteDossier{infos.dwVolumeSerialNumber,
                        (std::uint64_t{infos.nFileIndexHigh} << 32) | infos.nFileIndexLow}};
}

bool EstAbsolu(const std::string& texte) {
    if (texte.size() >= 3 && texte[1] == ':' && (texte[2] == '\\' || texte[2] == '/')) return true;
    return texte.starts_with("\\\\") || texte.starts_with("//");
}

}  // namespace krp
