#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/descriptions.h"
#include "platform/erreurs_windows.h"
#include "platform/fichiers.h"
#include "platform/texte_large.h"

namespace krp {
namespace {

Echec EchecSysteme(const std::string& chemin, DWORD numero) {
    return Echec{DescriptionErreurSysteme(static_cast<int>(numero), chemin)};
}

struct Poignee {
    HANDLE valeur = INVALID_HANDLE_VALUE;
    ~Poignee() { Fermer(); }
    bool valide() const { return valeur != INVALID_HANDLE_VALUE; }
    bool Fermer() {
        const bool ferme = !valide() || ::CloseHandle(valeur);
        valeur = INVALID_HANDLE_VALUE;
        return ferme;
    }
};

bool EstUnDossier(const std::wstring& chemin) {
    const DWORD attributs = ::GetFileAttributesW(chemin.c_str());
    return attributs != INVALID_FILE_ATTRIBUTES && (attributs & FILE_ATTRIBUTE_DIRECTORY);
}

// The system only says "access denied" for a folder opened as a file.
DWORD CauseDUneOuverture(const std::wstring& chemin, DWORD erreur) {
    return erreur == ERROR_ACCESS_DENIED && EstUnDossier(chemin) ? kErreurEstUnDossier : erreur;
}

// Wine's ReplaceFileW fails on relative paths; full ones work everywhere.
std::wstring CheminComplet(const std::wstring& chemin) {
    const DWORD taille = ::GetFullPathNameW(chemin.c_str(), 0, nullptr, nullptr);
    if (taille == 0) return chemin;
    std::wstring complet(taille, L'\0');
    const DWORD ecrits = ::GetFullPathNameW(chemin.c_str(), taille, complet.data(), nullptr);
    if (ecrits == 0 || ecrits >= taille) return chemin;
    complet.resize(ecrits);
    return complet;
}

bool EcrireTout(HANDLE fichier, const std::uint8_t* octets, std::size_t taille) {
    while (taille > 0) {
        const DWORD morceau = taille > (1u << 30) ? (1u << 30) : static_cast<DWORD>(taille);
        DWORD ecrits = 0;
        if (!::WriteFile(fichier, octets, morceau, &ecrits, nullptr) || ecrits == 0) return false;
        octets += ecrits;
        taille -= ecrits;
    }
    return true;
}

// Copies the source's bytes from offset `depuis` to its end, without moving its position.
bool CopierSuite(HANDLE source, std::uint64_t depuis, HANDLE destination) {
    std::vector<std::uint8_t> tampon(1 << 16);
    for (;;) {
        OVERLAPPED position{};
        position.Offset = static_cast<DWORD>(depuis);
        position.OffsetHigh = static_cast<DWORD>(depuis >> 32);
        DWORD lus = 0;
        if (!::ReadFile(source, tampon.data(), static_cast<DWORD>(tampon.size()), &lus,
                        &position)) {
            return ::GetLastError() == ERROR_HANDLE_EOF;
        }
        if (lus == 0) return true;
        if (!EcrireTout(destination, tampon.data(), lus)) return false;
        depuis += lus;
    }
}

bool MarquerPourSuppression(HANDLE fichier, bool supprimer) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = supprimer ? TRUE : FALSE;
    return ::SetFileInformationByHandle(fichier, FileDispositionInfo, &disposition,
                                        sizeof disposition);
}

// A temporary file of this writer's own beside the record, created exclusively: a dot, the
// record's name (cut to stay well inside the 255 characters of a name), a dot, eight hex
// digits and ".ecriture". This gives its folder and the part before the digits.
std::wstring PrefixeTemporaire(const std::wstring& cible) {
    const auto barre = cible.find_last_of(L"\\/");
    const std::wstring repertoire = barre == std::wstring::npos ? L"" : cible.substr(0, barre + 1);
    std::wstring nom = barre == std::wstring::npos ? cible : cible.substr(barre + 1);
    if (nom.size() > 200) {
        const bool coupeUnePaire = nom[199] >= 0xD800 && nom[199] <= 0xDBFF;
        nom.resize(coupeUnePaire ? 199 : 200);
    }
    return repertoire + L"." + nom + L".";
}

struct Temporaire {
    Poignee poignee;
    std::wstring chemin;
};

DWORD CreerTemporaire(const std::wstring& cible, Temporaire& temporaire) {
    LARGE_INTEGER horloge{};
    ::QueryPerformanceCounter(&horloge);
    const auto graine = static_cast<unsigned long>(horloge.QuadPart) ^
                        (static_cast<unsigned long>(::GetCurrentProcessId()) << 16);
    DWORD erreur = ERROR_FILE_EXISTS;
    for (unsigned long essai = 0; essai < 16 && erreur == ERROR_FILE_EXISTS; ++essai) {
        wchar_t numero[16];
        std::swprintf(numero, 16, L"%08lx", (graine + essai * 0x9E3779B1ul) & 0xFFFFFFFFul);
        temporaire.chemin = PrefixeTemporaire(cible) + numero + L".ecriture";
        temporaire.poignee.valeur = ::CreateFileW(
            temporaire.chemin.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        erreur = temporaire.poignee.valide() ? ERROR_SUCCESS : ::GetLastError();
    }
    return erreur;
}

// A writer killed between making its temporary file ready and the replace leaves it behind;
// the next writer of the record removes such files. A live writer's file is open without
// sharing, so it is never one of them.
void EffacerTemporairesAbandonnes(const std::wstring& cible) {
    const std::wstring prefixe = PrefixeTemporaire(cible);
    const auto barre = prefixe.find_last_of(L"\\/");
    const std::wstring repertoire = barre == std::wstring::npos ? L"" : prefixe.substr(0, barre + 1);
    const std::wstring debut = prefixe.substr(repertoire.size());
    const std::wstring fin = L".ecriture";
    WIN32_FIND_DATAW trouve{};
    const HANDLE recherche =
        ::FindFirstFileExW((prefixe + L"*" + fin).c_str(), FindExInfoBasic, &trouve,
                           FindExSearchNameMatch, nullptr, 0);
    if (recherche == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring_view candidat = trouve.cFileName;
        if (candidat.size() == debut.size() + 8 + fin.size() && candidat.starts_with(debut) &&
            candidat.ends_with(fin)) {
            ::DeleteFileW((repertoire + trouve.cFileName).c_str());
        }
    } while (::FindNextFileW(recherche, &trouve));
    ::FindClose(recherche);
}

// Where a replace would change what must be kept (a record with several names), or cannot
// be done (a folder the user may not write), the record is written in place, as the format
// was designed for.
Statut EcrireEnPlace(const std::string& chemin, HANDLE fichier,
                     std::span<const std::uint8_t> debut, bool garderSuite) {
    LARGE_INTEGER origine{};
    if (!::SetFilePointerEx(fichier, origine, nullptr, FILE_BEGIN) ||
        !EcrireTout(fichier, debut.data(), debut.size()) ||
        (!garderSuite && !::SetEndOfFile(fichier)) || !::FlushFileBuffers(fichier)) {
        return EchecSysteme(chemin, ::GetLastError());
    }
    return Reussite();
}

}  // namespace

// The class keeps a C runtime descriptor over the handle, so that it holds one int on every
// system.
FichierEnLecture::FichierEnLecture(int descripteur, std::string chemin)
    : descripteur_(descripteur), chemin_(std::move(chemin)) {}

FichierEnLecture::FichierEnLecture(FichierEnLecture&& autre) noexcept
    : descripteur_(autre.descripteur_), chemin_(std::move(autre.chemin_)) {
    autre.descripteur_ = -1;
}

FichierEnLecture::~FichierEnLecture() {
    if (descripteur_ >= 0) ::_close(descripteur_);
}

Resultat<FichierEnLecture> FichierEnLecture::Ouvrir(const std::string& chemin) {
    const std::wstring large = VersUtf16(chemin);
    // Full sharing: the game may read, write or even delete the record while we read it.
    Poignee fichier;
    fichier.valeur = ::CreateFileW(large.c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (!fichier.valide()) return EchecSysteme(chemin, CauseDUneOuverture(large, ::GetLastError()));
    if (::GetFileType(fichier.valeur) != FILE_TYPE_DISK) {
        return EchecSysteme(chemin, ERROR_BAD_FILE_TYPE);
    }
    const int descripteur =
        ::_open_osfhandle(reinterpret_cast<std::intptr_t>(fichier.valeur), _O_RDONLY | _O_BINARY);
    if (descripteur < 0) return EchecSysteme(chemin, ERROR_TOO_MANY_OPEN_FILES);
    fichier.valeur = INVALID_HANDLE_VALUE;  // the descriptor owns it now
    return FichierEnLecture(descripteur, chemin);
}

Resultat<std::vector<std::uint8_t>> FichierEnLecture::Lire(std::size_t n) {
    std::vector<std::uint8_t> octets(n);
    auto lus = Lire(octets.data(), n, n);
    if (!lus) return Echec{lus.description()};
    octets.resize(lus.valeur());
    return octets;
}

Resultat<std::size_t> FichierEnLecture::Lire(std::uint8_t* tampon, std::size_t minimum,
                                             std::size_t maximum) {
    const auto fichier = reinterpret_cast<HANDLE>(::_get_osfhandle(descripteur_));
    std::size_t total = 0;
    while (total < minimum) {
        const std::size_t reste = maximum - total;
        const DWORD morceau = reste > (1u << 30) ? (1u << 30) : static_cast<DWORD>(reste);
        DWORD lus = 0;
        if (!::ReadFile(fichier, tampon + total, morceau, &lus, nullptr)) {
            if (::GetLastError() == ERROR_HANDLE_EOF) break;
            return EchecSysteme(chemin_, ::GetLastError());
        }
        if (lus == 0) break;
        total += lus;
    }
    return total;
}

Statut RemplacerFichier(const std::string& chemin, std::span<const std::uint8_t> debut,
                        bool garderSuite) {
    const std::wstring cible = CheminComplet(VersUtf16(chemin));

    // Held while the new content is made: other writers, ours or the game, meet a sharing
    // violation; readers go on.
    Poignee ancien;
    ancien.valeur = ::CreateFileW(cible.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (!ancien.valide() && ::GetLastError() != ERROR_FILE_NOT_FOUND) {
        return EchecSysteme(chemin, CauseDUneOuverture(cible, ::GetLastError()));
    }
    BY_HANDLE_FILE_INFORMATION infos{};
    if (ancien.valide()) {
        if (::GetFileType(ancien.valeur) != FILE_TYPE_DISK) {
            return EchecSysteme(chemin, ERROR_BAD_FILE_TYPE);
        }
        if (!::GetFileInformationByHandle(ancien.valeur, &infos)) {
            return EchecSysteme(chemin, ::GetLastError());
        }
        // The system refuses to write a read-only file, but not to replace it.
        if (infos.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
            return EchecSysteme(chemin, ERROR_ACCESS_DENIED);
        }
        if (infos.nNumberOfLinks > 1) return EcrireEnPlace(chemin, ancien.valeur, debut, garderSuite);
    }

    if (ancien.valide()) EffacerTemporairesAbandonnes(cible);
    Temporaire temporaire;
    if (const DWORD erreur = CreerTemporaire(cible, temporaire); erreur != ERROR_SUCCESS) {
        if (erreur == ERROR_ACCESS_DENIED && ancien.valide()) {
            return EcrireEnPlace(chemin, ancien.valeur, debut, garderSuite);
        }
        return EchecSysteme(chemin, erreur);
    }
    // Until it replaces the record, the system removes it whatever happens to us, a kill
    // included.
    if (!MarquerPourSuppression(temporaire.poignee.valeur, true)) {
        const DWORD erreur = ::GetLastError();
        temporaire.poignee.Fermer();
        ::DeleteFileW(temporaire.chemin.c_str());
        return EchecSysteme(chemin, erreur);
    }
    const std::uint64_t tailleAncienne =
        (static_cast<std::uint64_t>(infos.nFileSizeHigh) << 32) | infos.nFileSizeLow;
    const HANDLE ecriture = temporaire.poignee.valeur;
    if (!EcrireTout(ecriture, debut.data(), debut.size()) ||
        (garderSuite && ancien.valide() && tailleAncienne > debut.size() &&
         !CopierSuite(ancien.valeur, debut.size(), ecriture))) {
        return EchecSysteme(chemin, ::GetLastError());
    }
    if (ancien.valide()) {
        // The record's attributes (hidden, archive...) and creation time go with its content.
        FILE_BASIC_INFO base{};
        base.CreationTime.LowPart = infos.ftCreationTime.dwLowDateTime;
        base.CreationTime.HighPart = static_cast<LONG>(infos.ftCreationTime.dwHighDateTime);
        base.FileAttributes = infos.dwFileAttributes &
                              (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                               FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        if (base.FileAttributes == 0) base.FileAttributes = FILE_ATTRIBUTE_NORMAL;
        (void)::SetFileInformationByHandle(ecriture, FileBasicInfo, &base, sizeof base);
    }
    if (!::FlushFileBuffers(ecriture) || !MarquerPourSuppression(ecriture, false)) {
        return EchecSysteme(chemin, ::GetLastError());
    }
    const auto abandonner = [&](DWORD erreur) -> Statut {
        ::DeleteFileW(temporaire.chemin.c_str());
        return EchecSysteme(chemin, erreur);
    };
    if (!temporaire.poignee.Fermer()) return abandonner(::GetLastError());

    // One rename, which leaves the old record or the new one whatever happens. ReplaceFileW
    // is not used: Wine's moves the record away before it moves the new one in, and a kill
    // between the two leaves no record. Windows renames over no file that is open, even by
    // us: the hold ends here.
    ancien.Fermer();
    if (!::MoveFileExW(temporaire.chemin.c_str(), cible.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return abandonner(::GetLastError());
    }
    return Reussite();
}

bool Existe(const std::string& chemin) {
    return ::GetFileAttributesW(VersUtf16(chemin).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The folder's permissions are access lists that only a try reads rightly.
bool RepertoireInscriptible(const std::string& chemin) {
    std::wstring essai = VersUtf16(chemin);
    if (!essai.empty() && essai.back() != L'\\' && essai.back() != L'/') essai += L'\\';
    wchar_t nom[40];
    std::swprintf(nom, 40, L".explorateur-krp-%lu.essai", ::GetCurrentProcessId());
    essai += nom;
    Poignee fichier;
    fichier.valeur = ::CreateFileW(essai.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    return fichier.valide() || ::GetLastError() == ERROR_FILE_EXISTS;
}

Statut CreerRepertoires(const std::string& chemin) {
    const std::wstring large = VersUtf16(chemin);
    // A drive ("C:") or a share ("\\serveur\partage") is never made.
    std::size_t debut = 0;
    if (large.size() >= 2 && large[1] == L':') {
        debut = 2;
    } else if (large.starts_with(L"\\\\") || large.starts_with(L"//")) {
        debut = large.find_first_of(L"\\/", 2);
        debut = debut == std::wstring::npos ? large.size() : large.find_first_of(L"\\/", debut + 1);
        if (debut == std::wstring::npos) debut = large.size();
    }
    for (std::size_t fin = debut + 1; fin <= large.size(); ++fin) {
        if (fin != large.size() && large[fin] != L'\\' && large[fin] != L'/') continue;
        if (large[fin - 1] == L'\\' || large[fin - 1] == L'/') continue;
        const std::wstring partie = large.substr(0, fin);
        if (!::CreateDirectoryW(partie.c_str(), nullptr)) {
            const DWORD erreur = ::GetLastError();
            if (!EstUnDossier(partie)) {
                return EchecSysteme(DepuisUtf16(partie), erreur == ERROR_ALREADY_EXISTS
                                                             ? ERROR_DIRECTORY
                                                             : erreur);
            }
        }
    }
    return Reussite();
}

}  // namespace krp
