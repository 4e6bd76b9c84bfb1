#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <chrono>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "platform/chemin_final_windows.h"
#include "platform/chemins.h"
#include "platform/descriptions.h"
#include "platform/erreurs_windows.h"
#include "platform/fichiers.h"
#include "platform/fichiers_systeme.h"
#include "platform/nom_temporaire.h"
#include "platform/texte_large.h"

namespace krp {
namespace {

using namespace std::chrono_literals;

// How long a write waits for another writer of the same file to finish.
constexpr auto kAttenteVerrou = 10s;
// A write that keeps finding its file replaced under it is being fought over.
constexpr int kEssaisEcriture = 1000;

Echec EchecSysteme(const std::string& chemin, DWORD numero) {
    return Echec{DescriptionErreurSysteme(static_cast<int>(numero), chemin)};
}

Echec EchecCause(CauseFichier cause, const std::string& chemin) {
    return Echec{DescriptionCause(cause, chemin)};
}

}  // namespace

class Poignee {
  public:
    Poignee() = default;
    explicit Poignee(HANDLE valeur) : valeur_(valeur) {}
    Poignee(Poignee&& autre) noexcept
        : valeur_(std::exchange(autre.valeur_, INVALID_HANDLE_VALUE)) {}
    Poignee& operator=(Poignee&& autre) noexcept {
        std::swap(valeur_, autre.valeur_);
        return *this;
    }
    ~Poignee() { Fermer(); }
    HANDLE valeur() const { return valeur_; }
    bool ouverte() const { return valeur_ != INVALID_HANDLE_VALUE; }
    HANDLE liberer() { return std::exchange(valeur_, INVALID_HANDLE_VALUE); }
    bool Fermer() {
        const bool fermee = !ouverte() || ::CloseHandle(valeur_);
        valeur_ = INVALID_HANDLE_VALUE;
        return fermee;
    }

  private:
    HANDLE valeur_ = INVALID_HANDLE_VALUE;
};

namespace {

IdentiteFichier Identite(const BY_HANDLE_FILE_INFORMATION& infos) {
    return IdentiteFichier{
        infos.dwVolumeSerialNumber,
        (static_cast<std::uint64_t>(infos.nFileIndexHigh) << 32) | infos.nFileIndexLow,
        (static_cast<std::uint64_t>(infos.ftCreationTime.dwHighDateTime) << 32) |
            infos.ftCreationTime.dwLowDateTime};
}

std::uint64_t Taille(const BY_HANDLE_FILE_INFORMATION& infos) {
    return (static_cast<std::uint64_t>(infos.nFileSizeHigh) << 32) | infos.nFileSizeLow;
}

bool EstUnDossier(const std::wstring& chemin) {
    const DWORD attributs = ::GetFileAttributesW(chemin.c_str());
    return attributs != INVALID_FILE_ATTRIBUTES && (attributs & FILE_ATTRIBUTE_DIRECTORY);
}

// The system only says "access denied" for a folder opened as a file.
DWORD CauseDUneOuverture(const std::wstring& chemin, DWORD erreur) {
    return erreur == ERROR_ACCESS_DENIED && EstUnDossier(chemin) ? kErreurEstUnDossier : erreur;
}

bool EcrireTout(HANDLE fichier, const std::uint8_t* octets, std::size_t taille,
                std::uint64_t position) {
    while (taille > 0) {
        const DWORD morceau = taille > (1u << 30) ? (1u << 30) : static_cast<DWORD>(taille);
        OVERLAPPED ou{};
        ou.Offset = static_cast<DWORD>(position);
        ou.OffsetHigh = static_cast<DWORD>(position >> 32);
        DWORD ecrits = 0;
        if (!::WriteFile(fichier, octets, morceau, &ecrits, &ou) || ecrits == 0) return false;
        octets += ecrits;
        taille -= ecrits;
        position += ecrits;
    }
    return true;
}

// Up to `taille` bytes at `position`; fewer only at the end of the file.
Resultat<DWORD> LireA(HANDLE fichier, std::uint8_t* tampon, DWORD taille, std::uint64_t position,
                      const std::string& chemin) {
    OVERLAPPED ou{};
    ou.Offset = static_cast<DWORD>(position);
    ou.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD lus = 0;
    if (!::ReadFile(fichier, tampon, taille, &lus, &ou)) {
        if (::GetLastError() == ERROR_HANDLE_EOF) return DWORD{0};
        return EchecSysteme(chemin, ::GetLastError());
    }
    return lus;
}

// Copies the source's bytes from offset `depuis` to its end, to the same offset.
bool CopierSuite(HANDLE source, std::uint64_t depuis, HANDLE destination) {
    std::vector<std::uint8_t> tampon(1 << 16);
    for (;;) {
        auto lus = LireA(source, tampon.data(), static_cast<DWORD>(tampon.size()), depuis, {});
        if (!lus) return false;
        if (lus.valeur() == 0) return true;
        if (!EcrireTout(destination, tampon.data(), lus.valeur(), depuis)) return false;
        depuis += lus.valeur();
    }
}

bool MarquerPourSuppression(HANDLE fichier, bool supprimer) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = supprimer ? TRUE : FALSE;
    return ::SetFileInformationByHandle(fichier, FileDispositionInfo, &disposition,
                                        sizeof disposition);
}

struct Emplacement {
    std::string dossier;  // with its final separator, or empty
    std::string nom;
};

Emplacement Decouper(const std::string& chemin) {
    const auto barre = chemin.find_last_of("\\/");
    if (barre == std::string::npos) {
        // "C:r.krp" is r.krp in drive C's current folder.
        if (chemin.size() >= 2 && chemin[1] == ':') return {chemin.substr(0, 2), chemin.substr(2)};
        return {"", chemin};
    }
    return {chemin.substr(0, barre + 1), chemin.substr(barre + 1)};
}

// Retries an operation that another writer holds up, with growing pauses, for a while.
template <typename Essai>
DWORD AvecAttente(const Essai& essai) {
    const auto limite = std::chrono::steady_clock::now() + kAttenteVerrou;
    auto pause = 100us;
    for (;;) {
        const DWORD erreur = essai();
        if (erreur != ERROR_SHARING_VIOLATION || std::chrono::steady_clock::now() > limite) {
            return erreur;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min<std::chrono::microseconds>(pause * 2, 5ms);
    }
}

// The writers' lock of a file, beside it: open without sharing from before the write until
// after the rename, when it goes by itself (a killed writer's too). A record is renamed
// over only when nothing holds it open, so the record itself cannot be the lock.
Resultat<Poignee> Verrouiller(const Emplacement& place, const std::string& chemin) {
    std::string nom = NomTemporaire(place.nom, 0);
    nom.replace(nom.rfind('.'), std::string::npos, ".verrou");
    const std::wstring verrou = CheminLarge(place.dossier + nom);
    Poignee poignee;
    const DWORD erreur = AvecAttente([&] {
        poignee = Poignee(::CreateFileW(
            verrou.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
            FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        return poignee.ouverte() ? static_cast<DWORD>(ERROR_SUCCESS) : ::GetLastError();
    });
    if (poignee.ouverte()) return poignee;
    // A folder the user may not write holds no lock: the write goes on without one (in
    // place, as no temporary file can be made there either).
    if (erreur == ERROR_ACCESS_DENIED) return Poignee();
    return EchecSysteme(chemin, erreur == ERROR_SHARING_VIOLATION ? ERROR_LOCK_VIOLATION : erreur);
}

}  // namespace

// The file being written, held so that no other program writes it meanwhile: other writers,
// the game among them, meet a sharing violation; readers go on.
struct FichierEcrit {
    Poignee poignee;
    BY_HANDLE_FILE_INFORMATION infos{};
};

namespace {

Resultat<std::optional<FichierEcrit>> Ouvrir(const std::wstring& cible, const std::string& chemin) {
    FichierEcrit fichier;
    const DWORD erreur = AvecAttente([&] {
        fichier.poignee = Poignee(::CreateFileW(cible.c_str(), GENERIC_READ | GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        return fichier.poignee.ouverte() ? static_cast<DWORD>(ERROR_SUCCESS) : ::GetLastError();
    });
    if (!fichier.poignee.ouverte()) {
        if (erreur == ERROR_FILE_NOT_FOUND) return std::optional<FichierEcrit>{};
        return EchecSysteme(chemin, CauseDUneOuverture(cible, erreur));
    }
    if (::GetFileType(fichier.poignee.valeur()) != FILE_TYPE_DISK) {
        return EchecCause(CauseFichier::PasUnFichierOrdinaire, chemin);
    }
    if (!::GetFileInformationByHandle(fichier.poignee.valeur(), &fichier.infos)) {
        return EchecSysteme(chemin, ::GetLastError());
    }
    // The system refuses to write a read-only file, but not to rename over it.
    if (fichier.infos.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
        return EchecSysteme(chemin, ERROR_ACCESS_DENIED);
    }
    return std::optional(std::move(fichier));
}

// A temporary file of this write's own beside the file, created without sharing; the system
// removes it whatever happens to us until it is made ready for the rename.
struct Temporaire {
    Poignee poignee;
    std::wstring chemin;
};

Resultat<std::optional<Temporaire>> CreerTemporaire(const Emplacement& place,
                                                    const std::string& chemin) {
    for (int numero = 0; numero < kPlacesTemporaires; ++numero) {
        Temporaire temporaire;
        // Drawn at random: no one can plant a file at the name beforehand.
        temporaire.chemin = CheminLarge(place.dossier + NomTemporaireAuHasard(place.nom));
        DWORD erreur = ERROR_SUCCESS;
        for (int essai = 0; essai < 2; ++essai) {
            temporaire.poignee = Poignee(
                ::CreateFileW(temporaire.chemin.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0,
                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
            erreur = temporaire.poignee.ouverte() ? ERROR_SUCCESS : ::GetLastError();
            // What a killed write left there; a live writer's file cannot be deleted.
            if (erreur != ERROR_FILE_EXISTS || !::DeleteFileW(temporaire.chemin.c_str())) break;
        }
        if (temporaire.poignee.ouverte()) {
            if (!MarquerPourSuppression(temporaire.poignee.valeur(), true)) {
                const DWORD echec = ::GetLastError();
                temporaire.poignee.Fermer();
                ::DeleteFileW(temporaire.chemin.c_str());
                return EchecSysteme(chemin, echec);
            }
            return std::optional(std::move(temporaire));
        }
        if (erreur == ERROR_ACCESS_DENIED) return std::optional<Temporaire>{};
        if (erreur != ERROR_FILE_EXISTS) return EchecSysteme(chemin, erreur);
    }
    return std::optional<Temporaire>{};
}

// Whether some program holds the file open: an open that shares nothing then meets it.
bool OuvertAilleurs(const std::wstring& chemin) {
    Poignee essai(::CreateFileW(chemin.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    return !essai.ouverte() && ::GetLastError() == ERROR_SHARING_VIOLATION;
}

enum class Issue { Ecrit, Recommencer };

// Writes the temporary file whole (new start, old tail), flushes it and renames it over the
// file in one step: the file is then either all old or all new. ReplaceFileW is not used:
// Wine's moves the record away before it moves the new one in, and a kill between the two
// leaves no record. A missing file is created only if still missing.
Resultat<Issue> EcrireEtRemplacer(Temporaire& temporaire, std::optional<FichierEcrit>& ancien,
                                  const Contenu& contenu, const std::wstring& cible,
                                  const std::string& chemin) {
    const HANDLE ecriture = temporaire.poignee.valeur();
    DWORD echecEcriture = ERROR_WRITE_FAULT;  // what the failed write said, before anything else
    const auto ecrits = EcrireLeDebut(
        contenu, [&](const std::uint8_t* octets, std::size_t n, std::uint64_t position) {
            if (EcrireTout(ecriture, octets, n, position)) return true;
            echecEcriture = ::GetLastError();
            return false;
        });
    if (!ecrits) return EchecSysteme(chemin, echecEcriture);
    if (contenu.garderSuite && ancien && Taille(ancien->infos) > *ecrits &&
        !CopierSuite(ancien->poignee.valeur(), *ecrits, ecriture)) {
        return EchecSysteme(chemin, ::GetLastError());
    }
    if (ancien) {
        // The record's attributes (hidden, archive...) and creation time go with its content.
        FILE_BASIC_INFO base{};
        base.CreationTime.LowPart = ancien->infos.ftCreationTime.dwLowDateTime;
        base.CreationTime.HighPart = static_cast<LONG>(ancien->infos.ftCreationTime.dwHighDateTime);
        base.FileAttributes = ancien->infos.dwFileAttributes &
                              (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                               FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        if (base.FileAttributes == 0) base.FileAttributes = FILE_ATTRIBUTE_NORMAL;
        (void)::SetFileInformationByHandle(ecriture, FileBasicInfo, &base, sizeof base);
    }
    if (!::FlushFileBuffers(ecriture) || !MarquerPourSuppression(ecriture, false)) {
        return EchecSysteme(chemin, ::GetLastError());
    }
    const auto abandon = [&](DWORD erreur) -> Resultat<Issue> {
        ::DeleteFileW(temporaire.chemin.c_str());
        return EchecSysteme(chemin, erreur);
    };
    if (!temporaire.poignee.Fermer()) return abandon(::GetLastError());

    // Windows renames over no file that is open, even by us; the writers' lock still holds.
    const bool remplacer = ancien.has_value();
    ancien.reset();
    DWORD echec = ERROR_SUCCESS;
    const DWORD erreur = AvecAttente([&] {
        const DWORD drapeaux = MOVEFILE_WRITE_THROUGH | (remplacer ? MOVEFILE_REPLACE_EXISTING : 0);
        if (::MoveFileExW(temporaire.chemin.c_str(), cible.c_str(), drapeaux)) {
            return static_cast<DWORD>(ERROR_SUCCESS);
        }
        echec = ::GetLastError();
        // A reader that opened the record meanwhile holds it for a moment.
        return remplacer && echec == ERROR_ACCESS_DENIED ? ERROR_SHARING_VIOLATION : echec;
    });
    if (erreur == ERROR_SUCCESS) return Issue::Ecrit;
    // Still refused after the wait: the system's own word says why, but for a record that
    // another program holds open while sharing its writing or deletion, "access denied".
    if (erreur == ERROR_SHARING_VIOLATION) {
        return abandon(echec == ERROR_ACCESS_DENIED && OuvertAilleurs(cible)
                           ? static_cast<DWORD>(ERROR_SHARING_VIOLATION)
                           : echec);
    }
    // Another program created it meanwhile: write over that one instead.
    if (!remplacer && (erreur == ERROR_ALREADY_EXISTS || erreur == ERROR_FILE_EXISTS)) {
        ::DeleteFileW(temporaire.chemin.c_str());
        return Issue::Recommencer;
    }
    return abandon(erreur);
}

// The write the format was designed for: the new start at offset 0, then flushed.
Statut EcrireSurPlace(const FichierEcrit& fichier, const Contenu& contenu,
                      const std::string& chemin) {
    const HANDLE h = fichier.poignee.valeur();
    DWORD erreur = ERROR_WRITE_FAULT;
    const auto ecrits = EcrireLeDebut(
        contenu, [&](const std::uint8_t* octets, std::size_t n, std::uint64_t position) {
            if (EcrireTout(h, octets, n, position)) return true;
            erreur = ::GetLastError();
            return false;
        });
    if (!ecrits) return EchecSysteme(chemin, erreur);
    if (!contenu.garderSuite) {
        FILE_END_OF_FILE_INFO fin{};
        fin.EndOfFile.QuadPart = static_cast<LONGLONG>(*ecrits);
        if (!::SetFileInformationByHandle(h, FileEndOfFileInfo, &fin, sizeof fin)) {
            return EchecSysteme(chemin, ::GetLastError());
        }
    }
    if (!::FlushFileBuffers(h)) return EchecSysteme(chemin, ::GetLastError());
    return Reussite();
}

bool EstUnLien(const std::wstring& chemin) {
    const DWORD attributs = ::GetFileAttributesW(chemin.c_str());
    return attributs != INVALID_FILE_ATTRIBUTES && (attributs & FILE_ATTRIBUTE_REPARSE_POINT);
}

}  // namespace

Statut EcrireSousVerrou(const std::string& chemin, const std::optional<IdentiteFichier>& attendu,
                        const PreparerContenu& preparer, Liens liens) {
    const Emplacement place = Decouper(chemin);
    const std::wstring cible = CheminLarge(chemin);
    // Links need rights that players seldom have; one found here is not followed.
    if (liens == Liens::Refuses && EstUnLien(cible)) {
        return EchecCause(CauseFichier::EstUnLien, chemin);
    }
    auto verrou = Verrouiller(place, chemin);
    if (!verrou) return Echec{verrou.description()};

    for (int essai = 0; essai < kEssaisEcriture; ++essai) {
        auto ouvert = Ouvrir(cible, chemin);
        if (!ouvert) return Echec{ouvert.description()};
        std::optional<FichierEcrit>& ancien = ouvert.valeur();
        if (attendu && !ancien) return EchecSysteme(chemin, ERROR_FILE_NOT_FOUND);
        if (attendu && Identite(ancien->infos) != *attendu) {
            return EchecCause(CauseFichier::FichierChange, chemin);
        }
        auto contenu = preparer(ancien ? &*ancien : nullptr);
        if (!contenu) return Echec{contenu.description()};

        // A replace would part a record from its other names.
        if (ancien && ancien->infos.nNumberOfLinks > 1) {
            return EcrireSurPlace(*ancien, contenu.valeur(), chemin);
        }
        auto temporaire = CreerTemporaire(place, chemin);
        if (!temporaire) return Echec{temporaire.description()};
        if (!temporaire.valeur()) {
            // A folder the user may not write: in place, as the format was designed for.
            if (!ancien) return EchecSysteme(chemin, ERROR_ACCESS_DENIED);
            return EcrireSurPlace(*ancien, contenu.valeur(), chemin);
        }
        auto issue =
            EcrireEtRemplacer(*temporaire.valeur(), ancien, contenu.valeur(), cible, chemin);
        if (!issue) return Echec{issue.description()};
        if (issue.valeur() == Issue::Ecrit) return Reussite();
    }
    return EchecSysteme(chemin, ERROR_LOCK_VIOLATION);
}

Echec EchecDejaLa(const std::string& chemin) { return EchecSysteme(chemin, ERROR_FILE_EXISTS); }

void NettoyerTemporaires(const std::string& repertoire) {
    const std::string dossier = AvecSlashFinal(repertoire.empty() ? "." : repertoire);
    WIN32_FIND_DATAW trouve{};
    const HANDLE recherche = ::FindFirstFileW(CheminLarge(dossier + "*").c_str(), &trouve);
    if (recherche == INVALID_HANDLE_VALUE) return;
    std::vector<std::string> restes;
    do {
        const std::string nom = DepuisUtf16(trouve.cFileName);
        if (!(trouve.dwFileAttributes &
              (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
            EstNomTemporaire(nom)) {
            restes.push_back(dossier + nom);
        }
    } while (::FindNextFileW(recherche, &trouve));
    ::FindClose(recherche);
    // A live writer's file is open without sharing: it cannot be deleted.
    for (const std::string& reste : restes) (void)RetirerTemporaireLaisse(reste);
}

bool RetirerTemporaireLaisse(const std::string& chemin) {
    return EstNomTemporaire(NomDuFichier(chemin)) && ::DeleteFileW(CheminLarge(chemin).c_str());
}

Resultat<std::string> CibleDUneEcriture(const std::string& chemin) {
    const std::wstring large = CheminLarge(chemin);
    if (!EstUnLien(large)) return chemin;
    Poignee fichier(::CreateFileW(large.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!fichier.ouverte()) return EchecSysteme(chemin, ::GetLastError());
    std::string cible = CheminFinal(fichier.valeur());
    if (cible.empty()) return EchecSysteme(chemin, ::GetLastError());
    return cible;
}

// The class keeps a C runtime descriptor over the handle, so that it holds one int on every
// system (its constructors are shared, in fichier_en_lecture.cpp).
FichierEnLecture::~FichierEnLecture() {
    if (descripteur_ >= 0) ::_close(descripteur_);
}

Resultat<FichierEnLecture> FichierEnLecture::Ouvrir(const std::string& chemin, Liens liens) {
    const std::wstring large = CheminLarge(chemin);
    const DWORD sansLien = liens == Liens::Refuses ? FILE_FLAG_OPEN_REPARSE_POINT : 0;
    // Full sharing: the game may read, write or even delete the record while we read it.
    Poignee fichier(::CreateFileW(large.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN | sansLien, nullptr));
    if (!fichier.ouverte())
        return EchecSysteme(chemin, CauseDUneOuverture(large, ::GetLastError()));
    if (::GetFileType(fichier.valeur()) != FILE_TYPE_DISK) {
        return EchecCause(CauseFichier::PasUnFichierOrdinaire, chemin);
    }
    BY_HANDLE_FILE_INFORMATION infos{};
    if (!::GetFileInformationByHandle(fichier.valeur(), &infos)) {
        return EchecSysteme(chemin, ::GetLastError());
    }
    if (sansLien && (infos.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        return EchecCause(CauseFichier::EstUnLien, chemin);
    }
    const int descripteur =
        ::_open_osfhandle(reinterpret_cast<std::intptr_t>(fichier.valeur()), _O_RDONLY | _O_BINARY);
    if (descripteur < 0) return EchecSysteme(chemin, ERROR_TOO_MANY_OPEN_FILES);
    fichier.liberer();  // the descriptor owns it now
    return FichierEnLecture(descripteur, chemin, Identite(infos));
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

// Read from the held handle.
Resultat<std::string> LireTout(const FichierEcrit& fichier, std::size_t tailleMaximale,
                               const std::string& chemin) {
    if (Taille(fichier.infos) > tailleMaximale) {
        return EchecCause(CauseFichier::FichierTropGrand, chemin);
    }
    std::string tout(static_cast<std::size_t>(Taille(fichier.infos)), '\0');
    std::size_t position = 0;
    while (position < tout.size()) {
        auto lus =
            LireA(fichier.poignee.valeur(), reinterpret_cast<std::uint8_t*>(tout.data()) + position,
                  static_cast<DWORD>(tout.size() - position), position, chemin);
        if (!lus) return Echec{lus.description()};
        if (lus.valeur() == 0) break;
        position += lus.valeur();
    }
    tout.resize(position);
    return tout;
}

bool Existe(const std::string& chemin) {
    return ::GetFileAttributesW(CheminLarge(chemin).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool EstUnRepertoire(const std::string& chemin) { return EstUnDossier(VersUtf16(chemin)); }

NatureChemin NatureDe(const std::string& chemin) {
    const DWORD attributs = ::GetFileAttributesW(CheminLarge(chemin).c_str());
    if (attributs == INVALID_FILE_ATTRIBUTES) return NatureChemin::Absent;
    if (attributs & FILE_ATTRIBUTE_DIRECTORY) return NatureChemin::Repertoire;
    if (attributs & FILE_ATTRIBUTE_DEVICE) return NatureChemin::Autre;
    return NatureChemin::Fichier;
}

// The folder's permissions are access lists that only a try reads rightly.
bool RepertoireInscriptible(const std::string& chemin) {
    std::string essai = chemin;
    if (!essai.empty() && essai.back() != '\\' && essai.back() != '/') essai += '\\';
    essai += ".explorateur-krp-" + std::to_string(::GetCurrentProcessId()) + ".essai";
    Poignee fichier(::CreateFileW(CheminLarge(essai).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return fichier.ouverte() || ::GetLastError() == ERROR_FILE_EXISTS;
}

bool FichierInscriptible(const std::string& chemin) {
    const std::wstring large = CheminLarge(chemin);
    const DWORD attributs = ::GetFileAttributesW(large.c_str());
    if (attributs == INVALID_FILE_ATTRIBUTES ||
        (attributs & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
        return false;
    }
    // Opened for writing with every sharing, as a check that disturbs no one.
    Poignee fichier(::CreateFileW(large.c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return fichier.ouverte();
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
        const std::wstring systeme = CheminLarge(DepuisUtf16(partie));
        if (!::CreateDirectoryW(systeme.c_str(), nullptr)) {
            const DWORD erreur = ::GetLastError();
            if (!EstUnDossier(systeme)) {
                return EchecSysteme(DepuisUtf16(partie),
                                    erreur == ERROR_ALREADY_EXISTS ? ERROR_DIRECTORY : erreur);
            }
        }
    }
    return Reussite();
}

std::optional<std::uint64_t> TailleFichier(const std::string& chemin) {
    WIN32_FILE_ATTRIBUTE_DATA infos{};
    if (!::GetFileAttributesExW(CheminLarge(chemin).c_str(), GetFileExInfoStandard, &infos) ||
        (infos.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return std::nullopt;
    }
    return (static_cast<std::uint64_t>(infos.nFileSizeHigh) << 32) | infos.nFileSizeLow;
}

bool SupprimerFichier(const std::string& chemin) {
    const std::wstring large = CheminLarge(chemin);
    if (::DeleteFileW(large.c_str())) return true;
    const DWORD erreur = ::GetLastError();
    return erreur == ERROR_FILE_NOT_FOUND || erreur == ERROR_PATH_NOT_FOUND;
}

void ReserverAuProprietaire(const std::string&) {}

}  // namespace krp
