#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/chemins.h"
#include "platform/descriptions.h"
#include "platform/fichiers_prives.h"
#include "platform/texte_large.h"

namespace krp {
namespace {

// The default argument is evaluated at each call, so it must directly follow the system call that
// failed, before another can change the last error.
Echec EchecSysteme(const std::string& chemin, DWORD numero = ::GetLastError()) {
    return Echec{DescriptionErreurSysteme(static_cast<int>(numero), chemin)};
}

Echec EchecCause(CauseFichier cause, const std::string& chemin) {
    return Echec{DescriptionCause(cause, chemin)};
}

// A folder of the user's profile is the user's by the access lists it inherits: what is
// left to check is that it is a folder, and no link to another.
Statut Verifier(const std::string& chemin) {
    const std::string dossier = SansSlashFinal(chemin);
    const DWORD attributs = ::GetFileAttributesW(VersUtf16(dossier).c_str());
    if (attributs == INVALID_FILE_ATTRIBUTES) return EchecSysteme(dossier);
    // A link to a folder carries both the reparse and the directory bits, so the directory test
    // alone would let it through.
    if (attributs & FILE_ATTRIBUTE_REPARSE_POINT)
        return EchecCause(CauseFichier::EstUnLien, dossier);
    if (!(attributs & FILE_ATTRIBUTE_DIRECTORY)) {
        return EchecCause(CauseFichier::PasUnDossier, dossier);
    }
    return Reussite();
}

Statut Prive(HANDLE fichier, const std::string& chemin) {
    BY_HANDLE_FILE_INFORMATION infos{};
    if (!::GetFileInformationByHandle(fichier, &infos)) return EchecSysteme(chemin);
    if (infos.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        return EchecCause(CauseFichier::EstUnLien, chemin);
    }
    // A second hard link makes the count 2: the same content could then be reached and changed
    // under another name.
    if (infos.nNumberOfLinks != 1) return EchecCause(CauseFichier::AutresNoms, chemin);
    return Reussite();
}

// Opened without following a link, every sharing allowed, to look at it.
HANDLE OuvrirSansLien(const std::string& chemin, DWORD acces) {
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder does not open here, so renaming and removing
    // work on files only.
    return ::CreateFileW(VersUtf16(chemin).c_str(), acces,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// The handle needs DELETE access; the file goes once its last handle is closed.
bool MarquerPourSuppression(HANDLE fichier) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return ::SetFileInformationByHandle(fichier, FileDispositionInfo, &disposition,
                                        sizeof disposition);
}

}  // namespace

Statut FichierEnLecture::VerifierPrive() const {
    // The handle is only borrowed: the descriptor still owns it, so it is not closed here.
    return Prive(reinterpret_cast<HANDLE>(::_get_osfhandle(descripteur_)), chemin_);
}

Statut PreparerRepertoirePrive(const std::string& chemin) {
    // CreerRepertoires accepts a folder that already exists, even through a link, hence the check
    // afterwards.
    if (auto cree = CreerRepertoires(chemin); !cree) return cree;
    return Verifier(chemin);
}

Statut VerifierRepertoirePrive(const std::string& chemin) { return Verifier(chemin); }

Statut RenommerFichierPrive(const std::string& chemin, const std::string& nouveau) {
    {
        const HANDLE fichier = OuvrirSansLien(chemin, FILE_READ_ATTRIBUTES);
        if (fichier == INVALID_HANDLE_VALUE) return EchecSysteme(chemin);
        const Statut prive = Prive(fichier, chemin);
        ::CloseHandle(fichier);
        if (!prive) return prive;
    }
    // Without MOVEFILE_REPLACE_EXISTING, never over another file.
    if (!::MoveFileExW(VersUtf16(chemin).c_str(), VersUtf16(nouveau).c_str(), 0)) {
        return EchecSysteme(nouveau);
    }
    return Reussite();
}

Statut RetirerFichierPrive(const std::string& chemin) {
    // DELETE is asked for at the opening so that the file checked and the file removed are the
    // same one, through one handle.
    const HANDLE fichier = OuvrirSansLien(chemin, DELETE | FILE_READ_ATTRIBUTES);
    if (fichier == INVALID_HANDLE_VALUE) {
        const DWORD erreur = ::GetLastError();
        // A file already gone counts as removed, so a removal can be repeated.
        if (erreur == ERROR_FILE_NOT_FOUND || erreur == ERROR_PATH_NOT_FOUND) return Reussite();
        return EchecSysteme(chemin, erreur);
    }
    Statut statut = Prive(fichier, chemin);
    // The error is read here, before CloseHandle can overwrite it.
    if (statut && !MarquerPourSuppression(fichier)) statut = EchecSysteme(chemin);
    ::CloseHandle(fichier);
    return statut;
}

Statut MarqueEnCours::Ajouter(std::span<const std::uint8_t> octets) const {
    const auto fichier = reinterpret_cast<HANDLE>(poignee_);
    LARGE_INTEGER taille{};
    if (!::GetFileSizeEx(fichier, &taille)) return EchecSysteme(chemin_);
    const auto annuler = [&](DWORD numero) -> Statut {
        FILE_END_OF_FILE_INFO fin{};
        fin.EndOfFile = taille;
        (void)::SetFileInformationByHandle(fichier, FileEndOfFileInfo, &fin, sizeof fin);
        return EchecSysteme(chemin_, numero);
    };
    std::uint64_t position = static_cast<std::uint64_t>(taille.QuadPart);
    for (std::size_t fait = 0; fait < octets.size();) {
        OVERLAPPED ou{};
        ou.Offset = static_cast<DWORD>(position);
        ou.OffsetHigh = static_cast<DWORD>(position >> 32);
        DWORD ecrits = 0;
        const DWORD morceau =
            static_cast<DWORD>(std::min<std::size_t>(octets.size() - fait, 1 << 20));
        if (!::WriteFile(fichier, octets.data() + fait, morceau, &ecrits, &ou)) {
            return annuler(::GetLastError());
        }
        fait += ecrits;
        position += ecrits;
    }
    if (!::FlushFileBuffers(fichier)) return annuler(::GetLastError());
    return Reussite();
}

Resultat<std::vector<std::uint8_t>> MarqueEnCours::Lire(std::size_t maximum) const {
    const auto fichier = reinterpret_cast<HANDLE>(poignee_);
    std::vector<std::uint8_t> octets;
    std::vector<std::uint8_t> tampon(1 << 16);
    for (;;) {
        OVERLAPPED ou{};
        ou.Offset = static_cast<DWORD>(octets.size());
        ou.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(octets.size()) >> 32);
        DWORD lus = 0;
        if (!::ReadFile(fichier, tampon.data(), static_cast<DWORD>(tampon.size()), &lus, &ou)) {
            if (::GetLastError() == ERROR_HANDLE_EOF) break;
            return EchecSysteme(chemin_);
        }
        if (lus == 0) break;
        octets.insert(octets.end(), tampon.begin(), tampon.begin() + lus);
        if (octets.size() > maximum) return EchecCause(CauseFichier::FichierTropGrand, chemin_);
    }
    return octets;
}

// Closes the handle but leaves the file on disk, where Reprendre can find it. The handle becomes
// -1, so a second call and the destructor do nothing.
void MarqueEnCours::Laisser() {
    if (poignee_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(std::exchange(poignee_, -1)));
}

MarqueEnCours::~MarqueEnCours() {
    if (poignee_ == -1) return;
    const auto fichier = reinterpret_cast<HANDLE>(poignee_);
    // Not FILE_FLAG_DELETE_ON_CLOSE: a killed program must leave the mark behind.
    MarquerPourSuppression(fichier);
    ::CloseHandle(fichier);
}

// Held without sharing: another program's open of a live mark meets a sharing violation.
Resultat<MarqueEnCours> MarqueEnCours::Poser(const std::string& chemin) {
    // CREATE_NEW fails if a mark is already there, whoever left it.
    const HANDLE fichier =
        ::CreateFileW(VersUtf16(chemin).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (fichier == INVALID_HANDLE_VALUE) return EchecSysteme(chemin);
    // Owned before the flush: if that fails, the error is read first, then the destructor deletes
    // the mark.
    MarqueEnCours marque(reinterpret_cast<std::intptr_t>(fichier), chemin);
    if (!::FlushFileBuffers(fichier)) return EchecSysteme(chemin);
    return marque;
}

Resultat<MarqueEnCours> MarqueEnCours::Reprendre(const std::string& chemin) {
    const HANDLE fichier =
        ::CreateFileW(VersUtf16(chemin).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (fichier == INVALID_HANDLE_VALUE) return EchecSysteme(chemin);
    // No MarqueEnCours exists yet, so a refused file is closed by hand and stays on disk.
    if (auto prive = Prive(fichier, chemin); !prive) {
        ::CloseHandle(fichier);
        return prive.echec();
    }
    return MarqueEnCours(reinterpret_cast<std::intptr_t>(fichier), chemin);
}

}  // namespace krp
