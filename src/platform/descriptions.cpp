#include "platform/descriptions.h"

#include <cerrno>

namespace krp {
namespace {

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
            return "Fichier occupé par un autre programme";
        case EXDEV:
            return "Le fichier est sur un autre disque";
        default:
            return "Erreur système n° " + std::to_string(numero);
    }
}

}  // namespace

std::string DescriptionErreurSysteme(int numero, const std::string& chemin) {
    return Cause(numero) + " : " + chemin;
}

}  // namespace krp
