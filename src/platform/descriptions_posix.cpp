#include "platform/descriptions.h"

#include <cerrno>

namespace krp {
namespace {

// Every cause that opening, locking, reading, writing, flushing, renaming or listing can
// give on a local or network file system.
std::string Cause(int numero) {
    switch (numero) {
        case ENOENT:
            return "Fichier ou dossier introuvable";
        case ENOTDIR:
            return "Un élément du chemin n'est pas un dossier";
        case EISDIR:
            return "Le chemin désigne un dossier, pas un fichier";
        case EACCES:
        case EPERM:
            return "Accès refusé";
        case ENOSPC:
            return "Disque plein";
        case EDQUOT:
            return "Quota de disque dépassé";
        case EFBIG:
            return "Taille de fichier maximale dépassée";
        case EROFS:
            return "Support en lecture seule";
        case EIO:
            return "Erreur de lecture ou d'écriture sur le disque";
        case ENAMETOOLONG:
            return "Nom de fichier trop long";
        case ELOOP:
            return "Trop de liens symboliques";
        case EMFILE:
        case ENFILE:
            return "Trop de fichiers ouverts";
        case EBUSY:
        case ETXTBSY:
        case EWOULDBLOCK:
        case EDEADLK:
            return "Fichier occupé par un autre programme";
        case EXDEV:
            return "Le fichier est sur un autre disque";
        case EEXIST:
        case ENOTEMPTY:
            return "Un fichier ou un dossier de ce nom existe déjà";
        case ENXIO:
        case ENODEV:
            return "Périphérique absent ou sans lecteur";
        case EINVAL:
        case EOPNOTSUPP:
        case ENOSYS:
        case ENOTTY:
        case ESPIPE:
            return "Opération impossible sur ce fichier ou ce système de fichiers";
        case ENOMEM:
            return "Mémoire insuffisante";
        case EOVERFLOW:
            return "Fichier trop grand pour être lu";
        case EMLINK:
            return "Trop de liens vers ce fichier";
        case EBADF:
            return "Fichier fermé ou ouvert dans un autre mode";
        case ENOLCK:
            return "Plus de verrou de fichier disponible";
        case EINTR:
            return "Opération interrompue";
        case EFAULT:
            return "Adresse mémoire invalide";
        case ESTALE:
            return "Fichier disparu du serveur de fichiers";
        case ETIMEDOUT:
        case ENOTCONN:
        case ECONNRESET:
        case ENETDOWN:
        case ENETUNREACH:
        case EHOSTUNREACH:
        case ENOLINK:
        case ECOMM:
        case EREMOTEIO:
            return "Serveur de fichiers injoignable";
        case EUCLEAN:
        case EBADMSG:
            return "Système de fichiers endommagé";
        case ENOMEDIUM:
            return "Aucun support dans le lecteur";
        case ECANCELED:
            return "Opération annulée";
        default:
            return "Erreur système inattendue (code " + std::to_string(numero) + ")";
    }
}

}  // namespace

std::string DescriptionErreurSysteme(int numero, const std::string& chemin) {
    return Cause(numero) + "\u00a0: " + chemin;
}

}  // namespace krp
