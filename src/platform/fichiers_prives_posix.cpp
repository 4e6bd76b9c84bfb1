#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/chemins.h"
#include "platform/descriptions.h"
#include "platform/fichiers_prives.h"

namespace krp {
namespace {

// The default is evaluated at each call, so a call without numero must come before anything else
// that can change errno.
Echec EchecSysteme(const std::string& chemin, int numero = errno) {
    return Echec{DescriptionErreurSysteme(numero, chemin)};
}

Echec EchecCause(CauseFichier cause, const std::string& chemin) {
    return Echec{DescriptionCause(cause, chemin)};
}

// A regular file of the user's with no other name: what the journal reads and removes.
Statut Prive(const struct stat& infos, const std::string& chemin) {
    if (S_ISLNK(infos.st_mode)) return EchecCause(CauseFichier::EstUnLien, chemin);
    if (!S_ISREG(infos.st_mode)) return EchecCause(CauseFichier::PasUnFichierOrdinaire, chemin);
    if (infos.st_uid != ::geteuid()) return EchecCause(CauseFichier::PasALUtilisateur, chemin);
    // Zero is refused too: fstat reports it for an open file whose last name has been removed.
    if (infos.st_nlink != 1) return EchecCause(CauseFichier::AutresNoms, chemin);
    return Reussite();
}

Statut PriveSurLeDisque(const std::string& chemin) {
    struct stat infos {};
    if (::lstat(chemin.c_str(), &infos) != 0) return EchecSysteme(chemin);
    return Prive(infos, chemin);
}

// An inode number can be reused once its file is gone, so one side should come from a descriptor
// that is still open.
bool MemeFichier(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The folder, opened without following a link, checked; with `reparer`, set to 0700.
Statut Verifier(const std::string& chemin, bool reparer) {
    // A final '/' would make the system follow a link.
    const std::string dossier = SansSlashFinal(chemin, '/');
    // The checks and the fchmod below go through this one descriptor, so the folder judged is the
    // folder changed even if its name is moved meanwhile.
    const int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP) return EchecCause(CauseFichier::EstUnLien, dossier);
        if (errno == ENOTDIR) return EchecCause(CauseFichier::PasUnDossier, dossier);
        return EchecSysteme(dossier);
    }
    struct stat infos {};
    Statut statut = Reussite();
    // The first failing test decides the result, and all branches fall through to the close. For
    // example, 0775 & 022 gives 020 and is refused, while 0755 passes and becomes 0700 only with
    // `reparer`.
    if (::fstat(fd, &infos) != 0) {
        statut = EchecSysteme(dossier);
    } else if (infos.st_uid != ::geteuid()) {
        statut = EchecCause(CauseFichier::PasALUtilisateur, dossier);
    } else if ((infos.st_mode & 022) != 0) {
        // Anyone may have planted entries meanwhile: the folder is not trusted any more.
        statut = EchecCause(CauseFichier::OuvertAuxAutres, dossier);
    } else if (reparer && (infos.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0) {
        statut = EchecSysteme(dossier);
    }
    ::close(fd);
    return statut;
}

}  // namespace

// Judges the open descriptor rather than the path, so the answer concerns the very file that will
// be read.
Statut FichierEnLecture::VerifierPrive() const {
    struct stat infos {};
    if (::fstat(descripteur_, &infos) != 0) return EchecSysteme(chemin_);
    return Prive(infos, chemin_);
}

Statut PreparerRepertoirePrive(const std::string& chemin) {
    const std::string dossier = SansSlashFinal(chemin, '/');
    const auto barre = dossier.rfind('/');
    // For "/a/b/c" the parents are "/a/b"; for "/c" the slash is at 0 and there is nothing to
    // make.
    if (barre != std::string::npos && barre > 0) {
        if (auto parents = CreerRepertoires(dossier.substr(0, barre)); !parents) return parents;
    }
    // An existing entry of any kind is accepted here because Verifier then judges what is really
    // there.
    if (::mkdir(dossier.c_str(), 0700) != 0 && errno != EEXIST) return EchecSysteme(dossier);
    return Verifier(dossier, true);
}

Statut VerifierRepertoirePrive(const std::string& chemin) { return Verifier(chemin, false); }

Statut RenommerFichierPrive(const std::string& chemin, const std::string& nouveau) {
    if (auto prive = PriveSurLeDisque(chemin); !prive) return prive;
    // The kernel tests for an existing target and renames in one step, so no file can appear at
    // the new name in between.
    if (::renameat2(AT_FDCWD, chemin.c_str(), AT_FDCWD, nouveau.c_str(), RENAME_NOREPLACE) == 0) {
        return Reussite();
    }
    if (errno != EINVAL && errno != ENOSYS) return EchecSysteme(nouveau);
    // A file system without it: a new name made with a link, which never replaces.
    if (::link(chemin.c_str(), nouveau.c_str()) != 0) return EchecSysteme(nouveau);
    // Until this unlink the file has two names, and Prive would refuse it under either.
    if (::unlink(chemin.c_str()) != 0) return EchecSysteme(chemin);
    return Reussite();
}

// An absent file counts as removed, whether it is missing at the lstat or disappears before the
// unlink.
Statut RetirerFichierPrive(const std::string& chemin) {
    struct stat infos {};
    if (::lstat(chemin.c_str(), &infos) != 0) {
        return errno == ENOENT ? Reussite() : Statut(EchecSysteme(chemin));
    }
    if (auto prive = Prive(infos, chemin); !prive) return prive;
    if (::unlink(chemin.c_str()) != 0 && errno != ENOENT) return EchecSysteme(chemin);
    return Reussite();
}

Statut MarqueEnCours::Ajouter(std::span<const std::uint8_t> octets) const {
    const int fd = static_cast<int>(poignee_);
    if (!fin_) {
        struct stat infos {};
        if (::fstat(fd, &infos) != 0) return EchecSysteme(chemin_);
        fin_ = static_cast<std::uint64_t>(infos.st_size);
    }
    const auto debut = static_cast<off_t>(*fin_);
    off_t position = debut;
    const auto annuler = [&](int numero) -> Statut {
        (void)::ftruncate(fd, debut);
        return EchecSysteme(chemin_, numero);
    };
    // Written and flushed in one call where the system can (RWF_DSYNC, as fdatasync after).
    bool synchrone = true;
    for (std::size_t fait = 0; fait < octets.size();) {
        iovec morceau{const_cast<std::uint8_t*>(octets.data() + fait), octets.size() - fait};
        const ssize_t ecrits = ::pwritev2(fd, &morceau, 1, position, synchrone ? RWF_DSYNC : 0);
        if (ecrits < 0) {
            if (errno == EINTR) continue;
            if (synchrone && (errno == EOPNOTSUPP || errno == EINVAL || errno == ENOSYS)) {
                synchrone = false;
                continue;
            }
            return annuler(errno);
        }
        fait += static_cast<std::size_t>(ecrits);
        position += ecrits;
    }
    if (!synchrone && ::fdatasync(fd) != 0) return annuler(errno);
    fin_ = static_cast<std::uint64_t>(position);
    return Reussite();
}

Resultat<std::vector<std::uint8_t>> MarqueEnCours::Lire(std::size_t maximum) const {
    std::vector<std::uint8_t> octets(std::min<std::size_t>(maximum, 1 << 16));
    std::size_t total = 0;
    for (;;) {
        if (total == octets.size()) {
            if (total >= maximum) return EchecCause(CauseFichier::FichierTropGrand, chemin_);
            octets.resize(std::min(maximum, octets.size() * 2));
        }
        const ssize_t lus = ::pread(static_cast<int>(poignee_), octets.data() + total,
                                    octets.size() - total, static_cast<off_t>(total));
        if (lus < 0) {
            if (errno == EINTR) continue;
            return EchecSysteme(chemin_);
        }
        if (lus == 0) break;
        total += static_cast<std::size_t>(lus);
    }
    octets.resize(total);
    return octets;
}

// Closing the descriptor drops the lock, and the -1 makes the destructor skip the unlink, so
// Reprendre can take the file later.
void MarqueEnCours::Laisser() {
    if (poignee_ >= 0) ::close(static_cast<int>(std::exchange(poignee_, -1)));
}

MarqueEnCours::~MarqueEnCours() {
    if (poignee_ < 0) return;
    const int fd = static_cast<int>(poignee_);
    // Only the mark this object holds: the name may have been given to another meanwhile.
    struct stat nom {};
    struct stat ouvert {};
    // The name is removed before the close, while the lock is still held, so no one can lock the
    // mark while it still bears its name.
    if (::lstat(chemin_.c_str(), &nom) == 0 && ::fstat(fd, &ouvert) == 0 &&
        MemeFichier(nom, ouvert)) {
        ::unlink(chemin_.c_str());
    }
    ::close(fd);
}

Resultat<MarqueEnCours> MarqueEnCours::Poser(const std::string& chemin) {
    const int fd = ::open(chemin.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return EchecSysteme(chemin);
    // From here the object owns the descriptor, and a failure return below removes the new file
    // through the destructor.
    MarqueEnCours marque(fd, chemin);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fsync(fd) != 0) return EchecSysteme(chemin);
    // The mark must be on the disk before the work starts.
    const std::string dossier = chemin.substr(0, chemin.rfind('/') + 1);
    // Flushing the file does not cover its directory entry, hence the folder's own fsync. With no
    // '/' in chemin, npos + 1 wraps to 0 and the empty result becomes ".".
    const int repertoire =
        ::open(dossier.empty() ? "." : dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (repertoire >= 0) {
        const bool synchronise = ::fsync(repertoire) == 0;
        ::close(repertoire);
        if (!synchronise) return EchecSysteme(dossier);
    }
    return marque;
}

Resultat<MarqueEnCours> MarqueEnCours::Reprendre(const std::string& chemin) {
    const int fd = ::open(chemin.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP) return EchecCause(CauseFichier::EstUnLien, chemin);
        return EchecSysteme(chemin);
    }
    MarqueEnCours marque(fd, chemin);
    struct stat ouvert {};
    if (::fstat(fd, &ouvert) != 0) return EchecSysteme(chemin);
    if (auto prive = Prive(ouvert, chemin); !prive) {
        // Without this, the destructor would find the name and descriptor matching and delete the
        // file.
        marque.poignee_ = -1;  // not ours to remove
        ::close(fd);
        return prive.echec();
    }
    // The system drops a flock when its holder dies, so getting it at once shows that no live
    // program holds the mark.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        marque.poignee_ = -1;
        ::close(fd);
        return EchecSysteme(chemin, EBUSY);
    }
    // Its maker may have removed it between the open and the lock.
    struct stat nom {};
    if (::lstat(chemin.c_str(), &nom) != 0 || !MemeFichier(nom, ouvert)) {
        // The destructor compares identities again, so a newer file at this name is left alone.
        return EchecSysteme(chemin, ENOENT);
    }
    return marque;
}

}  // namespace krp
