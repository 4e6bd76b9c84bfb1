// FichierLu's POSIX half: the handle kept, locked for the write back, and the write through it.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/chemins.h"
#include "platform/fichier_lu.h"
#include "platform/fichiers_posix.h"
#include "platform/nom_temporaire.h"

namespace krp {

using namespace posix;

namespace {

// The file from its start to its end, at most `maximum` + 1 bytes, through the descriptor:
// asked for in one call from the size the system gave, a short read past that size being the
// end, so that a file that did not grow takes a single read.
bool LireEntier(int descripteur, std::uint64_t taille, std::uint64_t maximum,
                std::vector<std::uint8_t>& octets) {
    const std::uint64_t plafond = maximum + 1;
    octets.resize(static_cast<std::size_t>(
        std::min<std::uint64_t>(std::max<std::uint64_t>(taille + 1, 64), plafond)));
    std::size_t total = 0;
    for (;;) {
        if (total == octets.size()) {
            if (octets.size() >= plafond) break;
            octets.resize(
                static_cast<std::size_t>(std::min<std::uint64_t>(octets.size() * 2, plafond)));
        }
        const ssize_t lus = ::pread(descripteur, octets.data() + total, octets.size() - total,
                                    static_cast<off_t>(total));
        if (lus < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (lus == 0) break;
        total += static_cast<std::size_t>(lus);
        if (total < octets.size() && total >= taille) break;
    }
    octets.resize(total);
    return true;
}

// Writes the parts at the file's start and flushes them, in one call where the system writes
// and flushes at once (RWF_SYNC: what the write needs to be read back is on the disk, as an
// fsync leaves it).
bool EcrireEtVider(int descripteur, std::span<const std::uint8_t> debut,
                   std::span<const std::uint8_t> suite) {
    iovec morceaux[2] = {{const_cast<std::uint8_t*>(debut.data()), debut.size()},
                         {const_cast<std::uint8_t*>(suite.data()), suite.size()}};
    int premier = 0;
    const int nombre = suite.empty() ? 1 : 2;
    off_t position = 0;
    bool synchrone = true;
    while (premier < nombre) {
        const ssize_t ecrits = ::pwritev2(descripteur, morceaux + premier, nombre - premier,
                                          position, synchrone ? RWF_SYNC : 0);
        if (ecrits < 0) {
            if (errno == EINTR) continue;
            if (synchrone && (errno == EOPNOTSUPP || errno == EINVAL || errno == ENOSYS)) {
                synchrone = false;
                continue;
            }
            return false;
        }
        position += ecrits;
        for (auto reste = static_cast<std::size_t>(ecrits); reste > 0 && premier < nombre;) {
            iovec& morceau = morceaux[premier];
            const std::size_t pris = std::min(reste, morceau.iov_len);
            morceau.iov_base = static_cast<std::uint8_t*>(morceau.iov_base) + pris;
            morceau.iov_len -= pris;
            reste -= pris;
            if (morceau.iov_len == 0) ++premier;
        }
        while (premier < nombre && morceaux[premier].iov_len == 0) ++premier;
    }
    return synchrone || ::fsync(descripteur) == 0;
}

bool MemeFichier(const struct stat& infos, const IdentiteFichier& identite) {
    return static_cast<std::uint64_t>(infos.st_dev) == identite.peripherique &&
           static_cast<std::uint64_t>(infos.st_ino) == identite.numero;
}

// Removes the temporary file at its name (in the folder open at `dossier`) when it is still
// the one open at the descriptor.
void RetirerLeNotre(int descripteur, int dossier, const std::string& nom) {
    struct stat vu {};
    struct stat ouvert {};
    if (::fstatat(dossier, nom.c_str(), &vu, AT_SYMLINK_NOFOLLOW) == 0 &&
        ::fstat(descripteur, &ouvert) == 0 && Identite(vu) == Identite(ouvert)) {
        ::unlinkat(dossier, nom.c_str(), 0);
    }
}

}  // namespace

DossierTenu DossierTenu::Ouvrir(const std::string& repertoire) {
    DossierTenu dossier(
        Decouper(AvecSlashFinal(repertoire.empty() ? "." : repertoire, '/') + "x").dossier);
    Descripteur descripteur(
        ::open(dossier.repertoire_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat infos {};
    if (!descripteur.ouvert() || ::fstat(descripteur.valeur(), &infos) != 0) return dossier;
    dossier.utilisateur_ = ::geteuid();
    // A folder with its set-group-ID bit gives its group to what is made there.
    dossier.groupe_ = (infos.st_mode & S_ISGID) != 0 ? infos.st_gid : ::getegid();
    dossier.masque_ = MasqueDeCreation();
    dossier.poignee_ = descripteur.liberer();
    return dossier;
}

DossierTenu::DossierTenu(DossierTenu&& autre) noexcept
    : poignee_(std::exchange(autre.poignee_, -1)),
      repertoire_(std::move(autre.repertoire_)),
      utilisateur_(autre.utilisateur_),
      groupe_(autre.groupe_),
      masque_(autre.masque_),
      tirage_(autre.tirage_) {}

DossierTenu::~DossierTenu() {
    if (poignee_ >= 0) ::close(static_cast<int>(poignee_));
}

bool DossierTenu::Tient(const std::string& chemin) const {
    return poignee_ >= 0 && Decouper(chemin).dossier == repertoire_;
}

Resultat<FichierLu> FichierLu::Lire(const std::string& chemin, std::uint64_t maximum) {
    // Not through a link: a link's write follows its own rule, by the path.
    Descripteur descripteur(
        ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    FichierLu lu;
    struct stat infos {};
    if (!descripteur.ouvert() || !Etat(descripteur.valeur(), infos, lu.identite_) ||
        !S_ISREG(infos.st_mode)) {
        // Anything but a plain file reads as every read does, in its own words.
        return LireSansPoignee(chemin, maximum);
    }
    if (!LireEntier(descripteur.valeur(), static_cast<std::uint64_t>(infos.st_size), maximum,
                    lu.octets_)) {
        return EchecSysteme(chemin);
    }
    lu.complet_ = lu.octets_.size() <= maximum;
    lu.taille_ = lu.octets_.size();
    lu.mode_ = infos.st_mode & 07777;
    lu.groupe_ = infos.st_gid;
    lu.proprietaire_ = infos.st_uid;
    lu.liens_ = infos.st_nlink;
    lu.poignee_ = descripteur.liberer();
    return lu;
}

bool FichierLu::NommeToujours(const std::string& chemin) const {
    struct statx etendu {};
    if (::statx(AT_FDCWD, chemin.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &etendu) != 0) {
        // A system without statx: opened as the read was.
        const auto ouvert = FichierEnLecture::Ouvrir(chemin);
        return ouvert && ouvert.valeur().identite() == identite_;
    }
    IdentiteFichier identite{makedev(etendu.stx_dev_major, etendu.stx_dev_minor), etendu.stx_ino,
                             0};
    if ((etendu.stx_mask & STATX_BTIME) != 0) {
        identite.naissance = static_cast<std::uint64_t>(etendu.stx_btime.tv_sec) * 1000000000u +
                             etendu.stx_btime.tv_nsec;
    }
    return S_ISREG(etendu.stx_mode) && identite == identite_;
}

void FichierLu::Lacher() {
    if (poignee_ >= 0) ::close(static_cast<int>(poignee_));
    poignee_ = -1;
    verrouille_ = false;
    std::vector<std::uint8_t>().swap(relu_);
}

Resultat<bool> FichierLu::Relire(const std::string& chemin, std::size_t tailleMaximale) {
    if (!tenu()) return false;
    const int descripteur = static_cast<int>(poignee_);
    if (!verrouille_) {
        if (!Verrouiller(descripteur)) return EchecSysteme(chemin, EBUSY);
        verrouille_ = true;
    }
    if (!LireEntier(descripteur, taille_, tailleMaximale, relu_)) return EchecSysteme(chemin);
    if (relu_.size() > tailleMaximale) return EchecCause(CauseFichier::FichierTropGrand, chemin);
    return true;
}

Resultat<bool> RemplacerRelu(FichierLu& lu, const std::string& chemin,
                             std::span<const std::uint8_t> debut, bool garderSuite,
                             const DossierTenu* dossier) {
    const auto parLeChemin = [&] {
        lu.Lacher();
        return Resultat<bool>(false);
    };
    if (!lu.tenu() || !lu.verrouille_) return parLeChemin();
    const Emplacement place = Decouper(chemin);
    const bool tenu = dossier != nullptr && dossier->Tient(chemin);
    const uid_t utilisateur = tenu ? dossier->utilisateur_ : ::geteuid();
    // What a replace would not keep goes by the path, which writes in place or refuses: other
    // names, another owner, a record its owner may not write; and a name too long for its
    // temporary file's to hold it whole, since the lock that tells a live write is the record's.
    if (lu.liens_ != 1 || lu.proprietaire_ != utilisateur ||
        (utilisateur != 0 && (lu.mode_ & S_IWUSR) == 0) || !NomDuFichierEcritEntier(place.nom)) {
        return parLeChemin();
    }
    // Made with the record's rights and group at once where the folder gives them so.
    const bool droitsDonnes = tenu && lu.groupe_ == dossier->groupe_ && (lu.mode_ & ~0777u) == 0 &&
                              (lu.mode_ & dossier->masque_) == 0;
    // In the folder held, the names are looked up there alone.
    const int repertoire = tenu ? static_cast<int>(dossier->poignee_) : AT_FDCWD;
    const std::string& cible = tenu ? place.nom : chemin;
    Descripteur temporaire;
    std::string nom;  // the temporary file's, in `repertoire`
    for (int numero = 0; numero < kPlacesTemporaires && !temporaire.ouvert(); ++numero) {
        nom = tenu ? NomTemporaireAuHasard(place.nom, dossier->tirage_)
                   : place.dossier + NomTemporaireAuHasard(place.nom);
        temporaire = Descripteur(::openat(
            repertoire, nom.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
            droitsDonnes ? lu.mode_ : 0600));
        if (temporaire.ouvert()) break;
        const int erreur = errno;
        // A folder the user may not write: in place, by the path.
        if (erreur == EACCES || erreur == EPERM) return parLeChemin();
        if (erreur == ENAMETOOLONG) return EchecSysteme(tenu ? place.dossier + nom : nom, erreur);
        if (erreur != EEXIST) return EchecSysteme(chemin, erreur);
    }
    if (!temporaire.ouvert()) return parLeChemin();
    const int fd = temporaire.valeur();
    if (!droitsDonnes) {
        struct stat ancien {};
        ancien.st_mode = lu.mode_;
        ancien.st_gid = lu.groupe_;
        if (!ReprendreLesDroits(fd, &ancien)) {
            RetirerLeNotre(fd, repertoire, nom);
            return parLeChemin();
        }
    }
    const std::span<const std::uint8_t> relu(lu.relu_);
    const auto suite = garderSuite && relu.size() > debut.size() ? relu.subspan(debut.size())
                                                                 : std::span<const std::uint8_t>();
    if (!EcrireEtVider(fd, debut, suite)) {
        const int erreur = errno;
        RetirerLeNotre(fd, repertoire, nom);
        return EchecSysteme(chemin, erreur);
    }
    // The exchange tells what stood at the record's name: the file read, which then goes.
    if (::renameat2(repertoire, nom.c_str(), repertoire, cible.c_str(), RENAME_EXCHANGE) != 0) {
        RetirerLeNotre(fd, repertoire, nom);
        return parLeChemin();
    }
    struct stat rendu {};
    const bool vu = ::fstatat(repertoire, nom.c_str(), &rendu, AT_SYMLINK_NOFOLLOW) == 0;
    const int erreurRendu = errno;
    if (vu && MemeFichier(rendu, lu.identite_)) {
        ::unlinkat(repertoire, nom.c_str(), 0);
    } else {
        struct stat notre {};
        struct stat autre {};
        if (::fstat(fd, &notre) != 0) return EchecSysteme(chemin);
        if (!vu && erreurRendu == ENOENT &&
            ::fstatat(repertoire, cible.c_str(), &autre, AT_SYMLINK_NOFOLLOW) == 0 &&
            Identite(autre) == Identite(notre)) {
            // What came back was removed by another hand: the record is written all the same.
        } else {
            // Another file was put at the record's name since it was read: it goes back there,
            // and the write by the path says what it makes of it.
            if (::renameat2(repertoire, nom.c_str(), repertoire, cible.c_str(), RENAME_EXCHANGE) !=
                    0 ||
                ::fstatat(repertoire, nom.c_str(), &autre, AT_SYMLINK_NOFOLLOW) != 0 ||
                Identite(autre) != Identite(notre)) {
                return EchecCause(CauseFichier::FichierChange, chemin);
            }
            ::unlinkat(repertoire, nom.c_str(), 0);
            return parLeChemin();
        }
    }
    if (tenu) {
        (void)::fsync(repertoire);
    } else {
        SynchroniserDossier(place.dossier);
    }
    lu.Lacher();
    return true;
}

std::size_t PoigneesAGarder() {
    constexpr rlim_t kEnReserve = 128;
    struct rlimit limite {};
    if (::getrlimit(RLIMIT_NOFILE, &limite) != 0) return 0;
    if (limite.rlim_cur == RLIM_INFINITY) return std::size_t{1} << 20;
    return limite.rlim_cur > kEnReserve ? static_cast<std::size_t>(limite.rlim_cur - kEnReserve)
                                        : 0;
}

}  // namespace krp
