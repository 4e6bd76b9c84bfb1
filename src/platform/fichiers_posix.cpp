#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>
#include <vector>

#include "platform/chemins.h"
#include "platform/descriptions.h"
#include "platform/fichiers.h"
#include "platform/fichiers_posix.h"
#include "platform/fichiers_systeme.h"
#include "platform/nom_temporaire.h"

namespace krp {

using namespace posix;

namespace {

using namespace std::chrono_literals;

// How long a write waits for another writer of the same file to finish.
constexpr auto kAttenteVerrou = 10s;
// A path that keeps naming another file after this many locks is being fought over.
constexpr int kEssaisOuverture = 1000;
constexpr int kLiensMaximum = 40;

mode_t ModeDesNouveauxFichiers() { return 0666 & ~posix::MasqueDeCreation(); }

}  // namespace

namespace posix {

mode_t MasqueDeCreation() {
    // Setting the mask to read it back would leave it at 0 for a moment, in which a file
    // another thread creates would be open to everyone; Linux says it in the status file.
    if (std::FILE* etat = std::fopen("/proc/self/status", "re")) {
        char ligne[256];
        unsigned masque = 0;
        bool lu = false;
        while (!lu && std::fgets(ligne, sizeof ligne, etat) != nullptr) {
            lu = std::sscanf(ligne, "Umask: %o", &masque) == 1;
        }
        std::fclose(etat);
        if (lu) return static_cast<mode_t>(masque & 0777);
    }
    const mode_t masque = ::umask(0);
    ::umask(masque);
    return masque;
}

Echec EchecSysteme(const std::string& chemin, int numero) {
    return Echec{DescriptionErreurSysteme(numero, chemin)};
}

Echec EchecCause(CauseFichier cause, const std::string& chemin) {
    return Echec{DescriptionCause(cause, chemin)};
}

// Enough to tell whether a path names an open file: its number cannot be given to another
// while it is open.
IdentiteFichier Identite(const struct stat& infos) {
    return IdentiteFichier{static_cast<std::uint64_t>(infos.st_dev),
                           static_cast<std::uint64_t>(infos.st_ino), 0};
}

// What the file open at the descriptor is, in one call: its type, size, rights, owner and
// links, and its identity with the creation time, to tell the file read from one made later
// at the same number. A system without statx gives it all but the creation time.
bool Etat(int descripteur, struct stat& infos, IdentiteFichier& identite) {
    struct statx etendu {};
    if (::statx(descripteur, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &etendu) != 0) {
        if (::fstat(descripteur, &infos) != 0) return false;
        identite = Identite(infos);
        return true;
    }
    infos = {};
    infos.st_dev = makedev(etendu.stx_dev_major, etendu.stx_dev_minor);
    infos.st_ino = etendu.stx_ino;
    infos.st_mode = etendu.stx_mode;
    infos.st_nlink = etendu.stx_nlink;
    infos.st_uid = etendu.stx_uid;
    infos.st_gid = etendu.stx_gid;
    infos.st_size = static_cast<off_t>(etendu.stx_size);
    identite = Identite(infos);
    if ((etendu.stx_mask & STATX_BTIME) != 0) {
        identite.naissance = static_cast<std::uint64_t>(etendu.stx_btime.tv_sec) * 1000000000u +
                             etendu.stx_btime.tv_nsec;
    }
    return true;
}

Emplacement Decouper(const std::string& chemin) {
    const auto barre = chemin.rfind('/');
    if (barre == std::string::npos) return {"./", chemin};
    return {chemin.substr(0, barre + 1), chemin.substr(barre + 1)};
}

// A flock that waits a while for the other writer, without blocking for good.
bool Verrouiller(int descripteur) {
    const auto limite = std::chrono::steady_clock::now() + kAttenteVerrou;
    auto pause = 100us;
    for (;;) {
        if (::flock(descripteur, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() > limite) return false;
        std::this_thread::sleep_for(pause);
        pause = std::min<std::chrono::microseconds>(pause * 2, 5ms);
    }
}

// Gives the new file the old one's permissions and group; false when the group cannot be
// kept (the caller then writes in place).
bool ReprendreLesDroits(int temporaire, const struct stat* ancien) {
    const mode_t mode = ancien ? (ancien->st_mode & 07777) : ModeDesNouveauxFichiers();
    if (ancien) {
        struct stat nouveau {};
        if (::fstat(temporaire, &nouveau) != 0) return false;
        if (nouveau.st_gid != ancien->st_gid && ::fchown(temporaire, -1, ancien->st_gid) != 0) {
            return false;
        }
    }
    return ::fchmod(temporaire, mode) == 0;
}

void SynchroniserDossier(const std::string& dossier) {
    Descripteur repertoire(::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (repertoire.ouvert()) (void)::fsync(repertoire.valeur());
}

}  // namespace posix

namespace {

bool EcrireTout(int descripteur, const std::uint8_t* octets, std::size_t taille, off_t position) {
    while (taille > 0) {
        const ssize_t ecrits = ::pwrite(descripteur, octets, taille, position);
        if (ecrits < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        octets += ecrits;
        taille -= static_cast<std::size_t>(ecrits);
        position += ecrits;
    }
    return true;
}

// Copies the source's bytes from offset `depuis` to its end, to the same offset.
bool CopierSuite(int source, off_t depuis, int destination) {
    std::vector<std::uint8_t> tampon(1 << 16);
    for (;;) {
        const ssize_t lus = ::pread(source, tampon.data(), tampon.size(), depuis);
        if (lus < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (lus == 0) return true;
        if (!EcrireTout(destination, tampon.data(), static_cast<std::size_t>(lus), depuis)) {
            return false;
        }
        depuis += lus;
    }
}

// The file a write of the path goes to. A link is followed only when it and the file it
// leads to are the user's own: anyone else's link may lead to a file that its owner could not
// write, or make the user's write land where the user never meant it to.
Resultat<std::string> SuivreLiens(const std::string& chemin) {
    std::string actuel = chemin;
    bool suivi = false;
    for (int liens = 0; liens < kLiensMaximum; ++liens) {
        struct stat infos {};
        if (::lstat(actuel.c_str(), &infos) != 0) {
            if (errno == ENOENT) return actuel;
            return EchecSysteme(chemin);
        }
        if (!S_ISLNK(infos.st_mode)) {
            if (suivi && infos.st_uid != ::geteuid()) {
                return EchecCause(CauseFichier::CibleEtrangere, chemin);
            }
            return actuel;
        }
        if (infos.st_uid != ::geteuid()) return EchecCause(CauseFichier::LienEtranger, chemin);
        const Emplacement place = Decouper(actuel);
        std::string cible(static_cast<std::size_t>(infos.st_size) + 256, '\0');
        const ssize_t longueur = ::readlink(actuel.c_str(), cible.data(), cible.size());
        if (longueur < 0) return EchecSysteme(chemin);
        cible.resize(static_cast<std::size_t>(longueur));
        actuel = cible.starts_with('/') ? cible : place.dossier + cible;
        suivi = true;
    }
    return EchecSysteme(chemin, ELOOP);
}

}  // namespace

// The file being written, locked.
struct FichierEcrit {
    Descripteur descripteur;
    struct stat infos {};
    IdentiteFichier identite;
};

namespace {

// Opens the file without waiting (a FIFO would block an open for writing), checks that it is
// a regular file, locks it and checks that the path still names it: another writer may have
// replaced it while this one waited. Nothing when the file does not exist.
Resultat<std::optional<FichierEcrit>> OuvrirVerrouille(const std::string& cible,
                                                       const std::string& chemin) {
    for (int essai = 0; essai < kEssaisOuverture; ++essai) {
        struct stat avant {};
        if (::lstat(cible.c_str(), &avant) != 0) {
            if (errno == ENOENT) return std::optional<FichierEcrit>{};
            return EchecSysteme(chemin);
        }
        // A link here came after the links were followed.
        if (S_ISLNK(avant.st_mode)) return EchecCause(CauseFichier::FichierChange, chemin);
        if (S_ISDIR(avant.st_mode)) return EchecSysteme(chemin, EISDIR);
        if (!S_ISREG(avant.st_mode)) return EchecCause(CauseFichier::PasUnFichierOrdinaire, chemin);

        FichierEcrit fichier;
        fichier.descripteur = Descripteur(
            ::open(cible.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
        if (!fichier.descripteur.ouvert()) {
            if (errno == ENOENT) continue;
            if (errno == ELOOP) return EchecCause(CauseFichier::FichierChange, chemin);
            return EchecSysteme(chemin);
        }
        if (!Etat(fichier.descripteur.valeur(), fichier.infos, fichier.identite)) {
            return EchecSysteme(chemin);
        }
        if (!S_ISREG(fichier.infos.st_mode)) {
            return EchecCause(CauseFichier::PasUnFichierOrdinaire, chemin);
        }
        if (!Verrouiller(fichier.descripteur.valeur())) return EchecSysteme(chemin, EBUSY);

        struct stat apres {};
        if (::lstat(cible.c_str(), &apres) != 0) {
            if (errno == ENOENT) continue;
            return EchecSysteme(chemin);
        }
        if (Identite(apres) == Identite(fichier.infos)) return std::optional(std::move(fichier));
    }
    return EchecSysteme(chemin, EBUSY);
}

// Whether a replace would change what must be kept: the other names of a hard-linked file,
// another user's ownership, or a folder the user may not write.
bool ARemplacerSurPlace(const struct stat& infos, const std::string& dossier) {
    if (infos.st_nlink > 1 || infos.st_uid != ::geteuid()) return true;
    return ::faccessat(AT_FDCWD, dossier.c_str(), W_OK | X_OK, AT_EACCESS) != 0;
}

// A temporary file of this write's own, created exclusively; it is locked, so that a later
// write tells it from one that a killed writer left. Nothing when none can be made here
// (the caller then writes in place).
struct Temporaire {
    Descripteur descripteur;
    std::string chemin;
};

// Removes what a killed write left at that name: only a regular file of the user's, with no
// other name, that no live writer holds.
bool RetirerReste(const std::string& chemin) {
    struct stat infos {};
    if (::lstat(chemin.c_str(), &infos) != 0) return errno == ENOENT;
    if (!S_ISREG(infos.st_mode) || infos.st_uid != ::geteuid() || infos.st_nlink != 1) {
        return false;
    }
    Descripteur reste(::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat ouvert {};
    if (!reste.ouvert() || ::fstat(reste.valeur(), &ouvert) != 0 ||
        Identite(ouvert) != Identite(infos) || ::flock(reste.valeur(), LOCK_EX | LOCK_NB) != 0) {
        return false;
    }
    // The write of a record read and locked beforehand (RemplacerRelu) holds the record's
    // lock, not its temporary file's: a record held means a live write.
    const Emplacement place = Decouper(chemin);
    if (const auto nom = NomDuFichierEcrit(place.nom)) {
        Descripteur enregistrement(
            ::open((place.dossier + *nom).c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        if (enregistrement.ouvert() && ::flock(enregistrement.valeur(), LOCK_EX | LOCK_NB) != 0 &&
            errno == EWOULDBLOCK) {
            return false;
        }
    }
    // Still the file looked at: a name exchanged meanwhile names another.
    struct stat encore {};
    if (::lstat(chemin.c_str(), &encore) != 0 || Identite(encore) != Identite(infos)) return false;
    return ::unlink(chemin.c_str()) == 0;
}

Resultat<std::optional<Temporaire>> CreerTemporaire(const Emplacement& place,
                                                    const std::string& chemin) {
    for (int numero = 0; numero < kPlacesTemporaires; ++numero) {
        Temporaire temporaire;
        // Drawn at random: no one can plant a file at the name beforehand.
        temporaire.chemin = place.dossier + NomTemporaireAuHasard(place.nom);
        temporaire.descripteur = Descripteur(
            ::open(temporaire.chemin.c_str(),
                   O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
        const int erreur = errno;
        if (temporaire.descripteur.ouvert()) {
            if (::flock(temporaire.descripteur.valeur(), LOCK_EX | LOCK_NB) != 0) {
                ::unlink(temporaire.chemin.c_str());
                return EchecSysteme(chemin, EBUSY);
            }
            return std::optional(std::move(temporaire));
        }
        if (erreur == EACCES || erreur == EPERM) return std::optional<Temporaire>{};
        // The temporary file's path is the one too long, not the record's.
        if (erreur == ENAMETOOLONG) return EchecSysteme(temporaire.chemin, erreur);
        // Anything else at that name (another user's file, a folder, a link) is left alone.
        if (erreur != EEXIST) return EchecSysteme(chemin, erreur);
    }
    return std::optional<Temporaire>{};
}

// Whether the name still stands for the file that this write created.
bool ToujoursLeNotre(const Temporaire& temporaire) {
    struct stat nom {};
    struct stat ouvert {};
    return ::lstat(temporaire.chemin.c_str(), &nom) == 0 &&
           ::fstat(temporaire.descripteur.valeur(), &ouvert) == 0 &&
           Identite(nom) == Identite(ouvert);
}

enum class Issue { Ecrit, Recommencer };

// How long a write goes on exchanging to get back the file read or its own, while someone
// keeps swapping other files in at the record's name: giving up earlier would leave a file
// swapped in at the temporary name, hidden. Past the first thousand, it lets the other run.
constexpr int kEchangesRapides = 1000;
constexpr auto kEchangesPendant = std::chrono::seconds(10);

// Puts the temporary file at the record's name by exchanging the two, and checks what came
// back: the file that was locked and read, which then goes, or else a file swapped in after
// the check, which goes back to the record's name. Until one of the two comes back the
// exchange is made again, so that every file swapped in is put back. False when the file
// system has no exchange.
Resultat<bool> Echanger(const Temporaire& temporaire, const struct stat& lu,
                        const std::string& cible, const std::string& chemin) {
    struct stat notre {};
    if (::fstat(temporaire.descripteur.valeur(), &notre) != 0) return EchecSysteme(chemin);
    const auto limite = std::chrono::steady_clock::now() + kEchangesPendant;
    for (int echange = 0; echange < kEchangesRapides || std::chrono::steady_clock::now() < limite;
         ++echange) {
        if (echange >= kEchangesRapides) std::this_thread::sleep_for(std::chrono::microseconds(50));
        if (::renameat2(AT_FDCWD, temporaire.chemin.c_str(), AT_FDCWD, cible.c_str(),
                        RENAME_EXCHANGE) != 0) {
            const int erreur = errno;
            if (echange == 0 && (erreur == EINVAL || erreur == ENOSYS || erreur == EOPNOTSUPP)) {
                return false;
            }
            if (ToujoursLeNotre(temporaire)) ::unlink(temporaire.chemin.c_str());
            // The name no longer holds anything: the file read has gone from it.
            if (erreur == ENOENT) return EchecCause(CauseFichier::FichierChange, chemin);
            return EchecSysteme(chemin, erreur);
        }
        struct stat rendu {};
        if (::lstat(temporaire.chemin.c_str(), &rendu) != 0) return EchecSysteme(chemin);
        if (Identite(rendu) == Identite(lu)) {
            ::unlink(temporaire.chemin.c_str());
            return true;
        }
        if (echange > 0 && Identite(rendu) == Identite(notre)) {
            ::unlink(temporaire.chemin.c_str());
            return EchecCause(CauseFichier::FichierChange, chemin);
        }
    }
    return EchecCause(CauseFichier::FichierChange, chemin);
}

// Writes the temporary file whole (new start, old tail), flushes it and renames it over the
// file: the file is then either all old or all new. A missing file is created only if still
// missing.
Resultat<Issue> EcrireEtRemplacer(Temporaire& temporaire, const FichierEcrit* ancien,
                                  const Contenu& contenu, const std::string& cible,
                                  const std::string& chemin) {
    const int fd = temporaire.descripteur.valeur();
    const auto retirer = [&] {
        if (ToujoursLeNotre(temporaire)) ::unlink(temporaire.chemin.c_str());
    };
    const auto abandon = [&](int numero) -> Resultat<Issue> {
        retirer();
        return EchecSysteme(chemin, numero);
    };
    int erreur = EIO;  // what the failed write said, before anything else runs
    const auto ecrits = EcrireLeDebut(
        contenu, [&](const std::uint8_t* octets, std::size_t n, std::uint64_t position) {
            if (!EcrireTout(fd, octets, n, static_cast<off_t>(position))) {
                erreur = errno;
                return false;
            }
            // What is made piece by piece goes to the disk as it comes, not all at the flush.
            if (contenu.produire && n > 0) {
                (void)::sync_file_range(fd, static_cast<off_t>(position), static_cast<off_t>(n),
                                        SYNC_FILE_RANGE_WRITE);
            }
            return true;
        });
    if (!ecrits) return abandon(erreur);
    const auto taille = static_cast<off_t>(*ecrits);
    if (contenu.garderSuite && ancien && ancien->infos.st_size > taille &&
        !CopierSuite(ancien->descripteur.valeur(), taille, fd)) {
        return abandon(errno);
    }
    if (::fsync(fd) != 0) return abandon(errno);
    if (!ToujoursLeNotre(temporaire)) return abandon(EBUSY);
    if (ancien) {
        auto echange = Echanger(temporaire, ancien->infos, cible, chemin);
        if (!echange) return Echec{echange.description()};
        if (!echange.valeur()) {
            // A file system without the exchange: the check before is all there is.
            if (::rename(temporaire.chemin.c_str(), cible.c_str()) != 0) return abandon(errno);
        }
    } else if (::renameat2(AT_FDCWD, temporaire.chemin.c_str(), AT_FDCWD, cible.c_str(),
                           RENAME_NOREPLACE) != 0) {
        // Another writer created it meanwhile: write over that one instead.
        if (errno == EEXIST) {
            retirer();
            return Issue::Recommencer;
        }
        // A file system without it: a new name made with a link, which fails the same way.
        if (errno != EINVAL && errno != ENOSYS) return abandon(errno);
        if (::link(temporaire.chemin.c_str(), cible.c_str()) != 0) {
            if (errno == EEXIST) {
                retirer();
                return Issue::Recommencer;
            }
            return abandon(errno);
        }
        ::unlink(temporaire.chemin.c_str());
    }
    SynchroniserDossier(Decouper(cible).dossier);
    return Issue::Ecrit;
}

// The write the format was designed for: the new start at offset 0 in one call, then flushed.
Statut EcrireSurPlace(const FichierEcrit& fichier, const Contenu& contenu,
                      const std::string& chemin) {
    const int fd = fichier.descripteur.valeur();
    int erreur = EIO;
    const auto ecrits = EcrireLeDebut(
        contenu, [&](const std::uint8_t* octets, std::size_t n, std::uint64_t position) {
            if (EcrireTout(fd, octets, n, static_cast<off_t>(position))) return true;
            erreur = errno;
            return false;
        });
    if (!ecrits) return EchecSysteme(chemin, erreur);
    if (!contenu.garderSuite && ::ftruncate(fd, static_cast<off_t>(*ecrits)) != 0) {
        return EchecSysteme(chemin);
    }
    if (::fsync(fd) != 0) return EchecSysteme(chemin);
    return Reussite();
}

}  // namespace

Statut EcrireSousVerrou(const std::string& chemin, const std::optional<IdentiteFichier>& attendu,
                        const PreparerContenu& preparer, Liens liens) {
    // Refused, the path itself is the file: a link there makes the open below fail.
    auto suivi = liens == Liens::Suivis ? SuivreLiens(chemin) : Resultat<std::string>(chemin);
    if (!suivi) return Echec{suivi.description()};
    const std::string& cible = suivi.valeur();
    const Emplacement place = Decouper(cible);

    for (int essai = 0; essai < kEssaisOuverture; ++essai) {
        auto ouvert = OuvrirVerrouille(cible, chemin);
        if (!ouvert) return Echec{ouvert.description()};
        const FichierEcrit* ancien = ouvert.valeur() ? &*ouvert.valeur() : nullptr;
        if (attendu && !ancien) return EchecSysteme(chemin, ENOENT);
        if (attendu && ancien->identite != *attendu) {
            return EchecCause(CauseFichier::FichierChange, chemin);
        }
        auto contenu = preparer(ancien);
        if (!contenu) return Echec{contenu.description()};

        if (ancien && ARemplacerSurPlace(ancien->infos, place.dossier)) {
            return EcrireSurPlace(*ancien, contenu.valeur(), chemin);
        }
        auto temporaire = CreerTemporaire(place, chemin);
        if (!temporaire) return Echec{temporaire.description()};
        if (!temporaire.valeur() || !ReprendreLesDroits(temporaire.valeur()->descripteur.valeur(),
                                                        ancien ? &ancien->infos : nullptr)) {
            if (temporaire.valeur()) ::unlink(temporaire.valeur()->chemin.c_str());
            if (!ancien) return EchecSysteme(chemin, EACCES);
            return EcrireSurPlace(*ancien, contenu.valeur(), chemin);
        }
        auto issue =
            EcrireEtRemplacer(*temporaire.valeur(), ancien, contenu.valeur(), cible, chemin);
        if (!issue) return Echec{issue.description()};
        if (issue.valeur() == Issue::Ecrit) return Reussite();
    }
    return EchecSysteme(chemin, EBUSY);
}

// Read from the locked descriptor.
Resultat<std::string> LireTout(const FichierEcrit& fichier, std::size_t tailleMaximale,
                               const std::string& chemin) {
    const int descripteur = fichier.descripteur.valeur();
    std::string contenu;
    std::vector<char> tampon(1 << 16);
    for (;;) {
        const ssize_t lus =
            ::pread(descripteur, tampon.data(), tampon.size(), static_cast<off_t>(contenu.size()));
        if (lus < 0) {
            if (errno == EINTR) continue;
            return EchecSysteme(chemin);
        }
        if (lus == 0) return contenu;
        contenu.append(tampon.data(), static_cast<std::size_t>(lus));
        if (contenu.size() > tailleMaximale) {
            return EchecCause(CauseFichier::FichierTropGrand, chemin);
        }
        // A short read of a regular file is its end: no call more to hear it again.
        if (static_cast<std::size_t>(lus) < tampon.size() &&
            contenu.size() >= static_cast<std::size_t>(fichier.infos.st_size)) {
            return contenu;
        }
    }
}

Echec EchecDejaLa(const std::string& chemin) { return EchecSysteme(chemin, EEXIST); }

FichierEnLecture::~FichierEnLecture() {
    if (descripteur_ >= 0) ::close(descripteur_);
}

Resultat<FichierEnLecture> FichierEnLecture::Ouvrir(const std::string& chemin, Liens liens) {
    // Without O_NONBLOCK a FIFO with no writer would hold the open for good.
    const int sansLien = liens == Liens::Refuses ? O_NOFOLLOW : 0;
    Descripteur descripteur(
        ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | sansLien));
    if (!descripteur.ouvert()) {
        if (errno == ELOOP && sansLien) return EchecCause(CauseFichier::EstUnLien, chemin);
        return EchecSysteme(chemin);
    }
    struct stat infos {};
    IdentiteFichier identite;
    if (!Etat(descripteur.valeur(), infos, identite)) return EchecSysteme(chemin);
    if (S_ISDIR(infos.st_mode)) return EchecSysteme(chemin, EISDIR);
    if (!S_ISREG(infos.st_mode)) return EchecCause(CauseFichier::PasUnFichierOrdinaire, chemin);
    return FichierEnLecture(descripteur.liberer(), chemin, identite);
}

Resultat<std::size_t> FichierEnLecture::Lire(std::uint8_t* tampon, std::size_t minimum,
                                             std::size_t maximum) {
    std::size_t total = 0;
    while (total < minimum) {
        const ssize_t lus = ::read(descripteur_, tampon + total, maximum - total);
        if (lus < 0) {
            if (errno == EINTR) continue;
            return EchecSysteme(chemin_);
        }
        if (lus == 0) break;
        total += static_cast<std::size_t>(lus);
    }
    return total;
}

Resultat<std::string> CibleDUneEcriture(const std::string& chemin) { return SuivreLiens(chemin); }

void NettoyerTemporaires(const std::string& repertoire) {
    const std::string dossier = repertoire.empty() ? "./" : AvecSlashFinal(repertoire, '/');
    DIR* liste = ::opendir(dossier.c_str());
    if (liste == nullptr) return;
    std::vector<std::string> restes;
    while (const dirent* entree = ::readdir(liste)) {
        if (EstNomTemporaire(entree->d_name)) restes.push_back(dossier + entree->d_name);
    }
    ::closedir(liste);
    for (const std::string& reste : restes) (void)RetirerReste(reste);
}

bool RetirerTemporaireLaisse(const std::string& chemin) {
    return EstNomTemporaire(NomDuFichier(chemin, '/')) && RetirerReste(chemin);
}

bool Existe(const std::string& chemin) {
    struct stat infos {};
    return ::lstat(chemin.c_str(), &infos) == 0;
}

bool EstUnRepertoire(const std::string& chemin) {
    struct stat infos {};
    return ::stat(chemin.c_str(), &infos) == 0 && S_ISDIR(infos.st_mode);
}

NatureChemin NatureDe(const std::string& chemin) {
    struct stat infos {};
    if (::stat(chemin.c_str(), &infos) != 0) return NatureChemin::Absent;
    if (S_ISREG(infos.st_mode)) return NatureChemin::Fichier;
    if (S_ISDIR(infos.st_mode)) return NatureChemin::Repertoire;
    return NatureChemin::Autre;
}

bool RepertoireInscriptible(const std::string& chemin) {
    return ::access(chemin.c_str(), W_OK | X_OK) == 0;
}

bool FichierInscriptible(const std::string& chemin) {
    return ::faccessat(AT_FDCWD, chemin.c_str(), W_OK, AT_EACCESS) == 0;
}

Statut CreerRepertoires(const std::string& chemin) {
    for (std::size_t fin = 1; fin <= chemin.size(); ++fin) {
        if (fin != chemin.size() && chemin[fin] != '/') continue;
        const std::string partie = chemin.substr(0, fin);
        if (::mkdir(partie.c_str(), 0777) != 0 && errno != EEXIST) return EchecSysteme(partie);
    }
    return Reussite();
}

std::optional<std::uint64_t> TailleFichier(const std::string& chemin) {
    struct stat infos {};
    if (::stat(chemin.c_str(), &infos) != 0 || S_ISDIR(infos.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(infos.st_size);
}

bool SupprimerFichier(const std::string& chemin) {
    return ::unlink(chemin.c_str()) == 0 || errno == ENOENT;
}

void ReserverAuProprietaire(const std::string& dossier) { (void)::chmod(dossier.c_str(), 0700); }

}  // namespace krp
