#include <windows.h>

#include <algorithm>

#include "platform/descriptions.h"
#include "platform/dossier_ouvert.h"
#include "platform/nom_liste_windows.h"
#include "platform/texte_large.h"

namespace krp {
namespace {

// A link counts when it leads to a file that can be opened, as on the other systems.
bool LienVersUnFichier(const std::wstring& chemin) {
    const HANDLE fichier =
        ::CreateFileW(chemin.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (fichier == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION infos{};
    const bool ordinaire = ::GetFileInformationByHandle(fichier, &infos) &&
                           !(infos.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    ::CloseHandle(fichier);
    return ordinaire;
}

}  // namespace

// Windows has no open folder to read files through: descripteur_ only says whether the
// folder exists, and each file is opened by its full path.
DossierOuvert::~DossierOuvert() = default;

Resultat<DossierOuvert> DossierOuvert::Chercher(const std::string& repertoire,
                                                std::string_view extension) {
    DossierOuvert dossier(repertoire);
    // Every name, matched here: the system's "*.krp" also takes "a.krpx" by its short name.
    WIN32_FIND_DATAW trouve{};
    const HANDLE recherche =
        ::FindFirstFileExW(CheminLarge(repertoire + "*").c_str(), FindExInfoBasic, &trouve,
                           FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (recherche == INVALID_HANDLE_VALUE) {
        const DWORD erreur = ::GetLastError();
        // No such folder, or a file where the folder should be: nothing to list.
        if (erreur == ERROR_FILE_NOT_FOUND || erreur == ERROR_PATH_NOT_FOUND ||
            erreur == ERROR_DIRECTORY || erreur == ERROR_INVALID_NAME) {
            return dossier;
        }
        return Echec{DescriptionErreurSysteme(static_cast<int>(erreur), repertoire)};
    }
    dossier.descripteur_ = 0;
    struct Fermeture {
        HANDLE recherche;
        ~Fermeture() { ::FindClose(recherche); }
    } fermeture{recherche};

    do {
        const auto trouveListe = NomListe(trouve, extension);
        if (!trouveListe) continue;
        const std::string& nom = *trouveListe;
        if ((trouve.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
            !LienVersUnFichier(CheminLarge(repertoire + nom))) {
            continue;
        }
        dossier.ordre_.push_back(Nom{{},
                                     static_cast<std::uint32_t>(dossier.noms_.size()),
                                     static_cast<std::uint32_t>(nom.size())});
        dossier.noms_.append(nom).push_back('\0');
    } while (::FindNextFileW(recherche, &trouve));
    if (const DWORD erreur = ::GetLastError(); erreur != ERROR_NO_MORE_FILES) {
        return Echec{DescriptionErreurSysteme(static_cast<int>(erreur), repertoire)};
    }

    dossier.Trier();
    return dossier;
}

std::size_t DossierOuvert::FilsDeLecture(std::size_t) { return 1; }

void DossierOuvert::LireDebuts(std::size_t premier, std::size_t nombre, std::uint8_t* tampons,
                               std::size_t taille, std::optional<DebutDeFichier>* debuts) const {
    for (std::size_t k = 0; k < nombre; ++k) {
        debuts[k].reset();
        if (descripteur_ < 0) continue;
        const std::wstring chemin = CheminLarge(repertoire_ + std::string(nom(premier + k)));
        // Full sharing, as every read: the game may be writing the record.
        const HANDLE fichier = ::CreateFileW(
            chemin.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (fichier == INVALID_HANDLE_VALUE) continue;
        LARGE_INTEGER longueur{};
        if (::GetFileType(fichier) == FILE_TYPE_DISK && ::GetFileSizeEx(fichier, &longueur)) {
            std::uint8_t* tampon = tampons + k * taille;
            std::size_t lus = 0;
            for (;;) {
                DWORD n = 0;
                const DWORD demande =
                    static_cast<DWORD>(std::min<std::size_t>(taille - lus, 1u << 30));
                if (!::ReadFile(fichier, tampon + lus, demande, &n, nullptr)) break;
                lus += n;
                if (n == 0 || lus == taille) {
                    debuts[k] = DebutDeFichier{lus, static_cast<std::uint64_t>(longueur.QuadPart)};
                    break;
                }
            }
        }
        ::CloseHandle(fichier);
    }
}

// The listing's reads give no time: the folder is looked at apart, as it always was here.
bool DossierOuvert::AjouterALEtat(std::size_t, std::size_t, const std::optional<DebutDeFichier>*,
                                  std::uint64_t, EtatDossier&) const {
    return false;
}

}  // namespace krp
