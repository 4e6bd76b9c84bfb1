#include <windows.h>

#include "platform/descriptions.h"
#include "platform/erreurs_windows.h"
#include "platform/programmes_occupants.h"
#include "platform/texte_large.h"

namespace krp {
namespace {

// The causes that file work meets, in the same sentences as on the other systems.
const char* CauseConnue(DWORD numero) {
    // The results are string literals, so the pointer stays valid and nobody frees it; nullptr
    // sends the caller on to the system's text.
    switch (numero) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
            return "Fichier ou dossier introuvable";
        case ERROR_DIRECTORY:
            return "Un élément du chemin n'est pas un dossier";
        case kErreurEstUnDossier:
            return "Le chemin désigne un dossier, pas un fichier";
        case ERROR_ACCESS_DENIED:
        case ERROR_PRIVILEGE_NOT_HELD:
            return "Accès refusé";
        // Sharing modes, byte-range locks and mapped views each have their own code, but to the
        // user the file is simply in use.
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
        case ERROR_UNABLE_TO_REMOVE_REPLACED:
            return "Fichier occupé par un autre programme";
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return "Disque plein";
        case kErreurQuotaDisque:
            return "Quota de disque dépassé";
        case ERROR_FILE_TOO_LARGE:
            return "Taille de fichier maximale dépassée";
        case ERROR_WRITE_PROTECT:
            return "Support en lecture seule";
        case ERROR_NOT_READY:
            return "Aucun support dans le lecteur";
        case ERROR_CRC:
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
        case ERROR_IO_DEVICE:
            return "Erreur de lecture ou d'écriture sur le disque";
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
            return "Nom de fichier incorrect";
        case ERROR_FILENAME_EXCED_RANGE:
            return "Nom de fichier trop long";
        case ERROR_CANT_RESOLVE_FILENAME:
            return "Trop de liens symboliques";
        case ERROR_TOO_MANY_OPEN_FILES:
            return "Trop de fichiers ouverts";
        case ERROR_NOT_SAME_DEVICE:
            return "Le fichier est sur un autre disque";
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
        case ERROR_DIR_NOT_EMPTY:
            return "Un fichier ou un dossier de ce nom existe déjà";
        case ERROR_TOO_MANY_LINKS:
            return "Trop de liens vers ce fichier";
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return "Mémoire insuffisante";
        case ERROR_INVALID_FUNCTION:
        case ERROR_NOT_SUPPORTED:
            return "Opération impossible sur ce fichier ou ce système de fichiers";
        case ERROR_FILE_CORRUPT:
        case ERROR_DISK_CORRUPT:
            return "Système de fichiers endommagé";
        case ERROR_OPERATION_ABORTED:
            return "Opération annulée";
        case ERROR_DEV_NOT_EXIST:
            return "Périphérique absent ou sans lecteur";
        case ERROR_NETNAME_DELETED:
            return "Fichier disparu du serveur de fichiers";
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_REM_NOT_LIST:
        case ERROR_UNEXP_NET_ERR:
        case ERROR_NETWORK_UNREACHABLE:
        case ERROR_NETWORK_BUSY:
        case ERROR_SEM_TIMEOUT:
            return "Serveur de fichiers injoignable";
        // The server was reached and refused, so this is told as a refusal, apart from the network
        // failures above.
        case ERROR_NETWORK_ACCESS_DENIED:
            return "Accès refusé";
        default:
            return nullptr;
    }
}

// The system's own French text; none on a Windows without the French language pack.
std::string TexteDuSysteme(DWORD numero) {
    wchar_t* tampon = nullptr;
    // With ALLOCATE_BUFFER the call writes the address of its own buffer into tampon, hence the
    // cast of a pointer to a pointer. IGNORE_INSERTS leaves marks such as %1 as they stand, since
    // no arguments are passed to fill them.
    const DWORD longueur = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, numero, MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH),
        reinterpret_cast<wchar_t*>(&tampon), 0, nullptr);
    // Zero means failure, for instance no French text for this number; the empty result makes the
    // caller show the number instead.
    if (longueur == 0 || tampon == nullptr) return {};
    // The text must be copied before LocalFree, after which tampon points to released memory.
    std::wstring texte(tampon, longueur);
    ::LocalFree(tampon);
    // One line, without the final full stop: the path follows.
    while (!texte.empty() && (texte.back() == L'\r' || texte.back() == L'\n' ||
                              texte.back() == L' ' || texte.back() == L'.')) {
        texte.pop_back();
    }
    // Only line ends inside the message are left by now; each character becomes a blank, so a CR
    // LF pair leaves two.
    for (auto& c : texte) {
        if (c == L'\r' || c == L'\n') c = L' ';
    }
    return DepuisUtf16(texte);
}

}  // namespace

std::string DescriptionErreurSysteme(int numero, const std::string& chemin) {
    const auto code = static_cast<DWORD>(numero);
    std::string cause;
    if (const char* connue = CauseConnue(code)) {
        cause = connue;
    } else {
        cause = TexteDuSysteme(code);
        if (cause.empty()) cause = "Erreur système inattendue (code " + std::to_string(code) + ")";
    }
    const std::string description = cause + "\u00a0: " + chemin;
    // After the wait, who holds the file is what the user needs to know.
    switch (code) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
        case ERROR_UNABLE_TO_REMOVE_REPLACED:
            return AvecProgrammes(description, ProgrammesQuiTiennent(chemin));
        default:
            return description;
    }
}

}  // namespace krp
