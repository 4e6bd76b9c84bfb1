#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/descriptions.h"
#include "platform/fichiers.h"

namespace krp {
namespace {

Echec EchecSysteme(const std::string& chemin, int numero = errno) {
    return Echec{DescriptionErreurSysteme(numero, chemin)};
}

bool EcrireTout(int descripteur, const std::uint8_t* octets, std::size_t taille) {
    while (taille > 0) {
        const ssize_t ecrits = ::write(descripteur, octets, taille);
        if (ecrits < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        octets += ecrits;
        taille -= static_cast<std::size_t>(ecrits);
    }
    return true;
}

// Copies the source's bytes from offset `depuis` to its end.
bool CopierSuite(int source, off_t depuis, int destination) {
    std::vector<std::uint8_t> tampon(1 << 16);
    for (;;) {
        const ssize_t lus = ::pread(source, tampon.data(), tampon.size(), depuis);
        if (lus < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (lus == 0) return true;
        if (!EcrireTout(destination, tampon.data(), static_cast<std::size_t>(lus))) return false;
        depuis += lus;
    }
}

// A link is written through: the file it leads to is the one replaced.
std::string CibleDuLien(const std::string& chemin) {
    struct stat infos {};
    if (::lstat(chemin.c_str(), &infos) != 0 || !S_ISLNK(infos.st_mode)) return chemin;
    std::unique_ptr<char, decltype(&std::free)> reel(::realpath(chemin.c_str(), nullptr),
                                                     &std::free);
    return reel ? std::string(reel.get()) : chemin;
}

mode_t ModeDesNouveauxFichiers() {
    const mode_t masque = ::umask(0);
    ::umask(masque);
    return 0666 & ~masque;
}

struct Descripteur {
    int valeur = -1;
    ~Descripteur() {
        if (valeur >= 0) ::close(valeur);
    }
    int Fermer() {
        const int resultat = ::close(valeur);
        valeur = -1;
        return resultat;
    }
};

}  // namespace

FichierEnLecture::FichierEnLecture(int descripteur, std::string chemin)
    : descripteur_(descripteur), chemin_(std::move(chemin)) {}

FichierEnLecture::FichierEnLecture(FichierEnLecture&& autre) noexcept
    : descripteur_(autre.descripteur_), chemin_(std::move(autre.chemin_)) {
    autre.descripteur_ = -1;
}

FichierEnLecture::~FichierEnLecture() {
    if (descripteur_ >= 0) ::close(descripteur_);
}

Resultat<FichierEnLecture> FichierEnLecture::Ouvrir(const std::string& chemin) {
    const int descripteur = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (descripteur < 0) return EchecSysteme(chemin);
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

Statut RemplacerFichier(const std::string& chemin, std::span<const std::uint8_t> debut,
                        bool garderSuite) {
    const std::string cible = CibleDuLien(chemin);

    Descripteur ancien;
    ancien.valeur = ::open(cible.c_str(), O_RDWR | O_CLOEXEC);
    if (ancien.valeur < 0 && errno != ENOENT) return EchecSysteme(chemin);
    struct stat infos {};
    if (ancien.valeur >= 0 && ::fstat(ancien.valeur, &infos) != 0) return EchecSysteme(chemin);

    const auto barre = cible.rfind('/');
    const std::string repertoire = barre == std::string::npos ? "./" : cible.substr(0, barre + 1);
    const std::string nom = barre == std::string::npos ? cible : cible.substr(barre + 1);
    // One temporary file a record, hidden and without the record extension: a write killed
    // half-way leaves at most this one, which the next write takes over.
    const std::string cheminTemporaire = repertoire + "." + nom + ".ecriture";

    Descripteur temporaire;
    temporaire.valeur =
        ::open(cheminTemporaire.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // A link there is not ours: writing through it would change another file.
    bool etranger = temporaire.valeur < 0 && errno == ELOOP;
    if (temporaire.valeur < 0 && !etranger) return EchecSysteme(chemin);
    if (!etranger) {
        // Another writer of the same record holds it while it writes.
        if (::flock(temporaire.valeur, LOCK_EX | LOCK_NB) != 0) return EchecSysteme(chemin, EBUSY);
        struct stat infosTemporaire {};
        if (::fstat(temporaire.valeur, &infosTemporaire) != 0) return EchecSysteme(chemin);
        etranger = !S_ISREG(infosTemporaire.st_mode) || infosTemporaire.st_nlink != 1;
    }
    if (etranger) {
        ::unlink(cheminTemporaire.c_str());
        if (temporaire.valeur >= 0) temporaire.Fermer();
        temporaire.valeur = ::open(cheminTemporaire.c_str(),
                                   O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (temporaire.valeur < 0) return EchecSysteme(chemin);
        if (::flock(temporaire.valeur, LOCK_EX | LOCK_NB) != 0) return EchecSysteme(chemin, EBUSY);
    }
    if (::ftruncate(temporaire.valeur, 0) != 0) return EchecSysteme(chemin);

    const auto abandonner = [&](int numero) -> Statut {
        ::unlink(cheminTemporaire.c_str());
        return EchecSysteme(chemin, numero);
    };

    const mode_t mode = ancien.valeur >= 0 ? (infos.st_mode & 07777) : ModeDesNouveauxFichiers();
    if (::fchmod(temporaire.valeur, mode) != 0) return abandonner(errno);
    if (ancien.valeur >= 0 && (infos.st_uid != ::geteuid() || infos.st_gid != ::getegid())) {
        // Only root may give the file back to its owner; others keep their own.
        (void)::fchown(temporaire.valeur, infos.st_uid, infos.st_gid);
    }
    if (!EcrireTout(temporaire.valeur, debut.data(), debut.size())) return abandonner(errno);
    if (garderSuite && ancien.valeur >= 0 && infos.st_size > static_cast<off_t>(debut.size()) &&
        !CopierSuite(ancien.valeur, static_cast<off_t>(debut.size()), temporaire.valeur)) {
        return abandonner(errno);
    }
    if (::fsync(temporaire.valeur) != 0) return abandonner(errno);
    if (temporaire.Fermer() != 0) return abandonner(errno);
    if (::rename(cheminTemporaire.c_str(), cible.c_str()) != 0) return abandonner(errno);

    Descripteur dossier;
    dossier.valeur = ::open(repertoire.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dossier.valeur >= 0) (void)::fsync(dossier.valeur);
    return Reussite();
}

bool Existe(const std::string& chemin) {
    struct stat infos {};
    return ::lstat(chemin.c_str(), &infos) == 0;
}

bool RepertoireInscriptible(const std::string& chemin) {
    return ::access(chemin.c_str(), W_OK | X_OK) == 0;
}

Statut CreerRepertoires(const std::string& chemin) {
    for (std::size_t fin = 1; fin <= chemin.size(); ++fin) {
        if (fin != chemin.size() && chemin[fin] != '/') continue;
        const std::string partie = chemin.substr(0, fin);
        if (::mkdir(partie.c_str(), 0777) != 0 && errno != EEXIST) return EchecSysteme(partie);
    }
    return Reussite();
}

}  // namespace krp
