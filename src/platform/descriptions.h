#pragma once

#include <string>

namespace krp {

// A short French sentence naming the cause of a failed system call and the file concerned.
std::string DescriptionErreurSysteme(int numero, const std::string& chemin);

// Causes that the file work finds itself, with no system error behind them.
enum class CauseFichier {
    PasUnFichierOrdinaire,  // a FIFO, a device, a socket
    LienEtranger,           // a link of another user, not followed
    CibleEtrangere,         // a link of the user's to another user's file, not followed
    FichierChange,          // no longer the file that was read
    FichierTropGrand,
    EstUnLien,         // a symbolic link where a file of the user's own is wanted
    PasALUtilisateur,  // owned by another user
    OuvertAuxAutres,   // others may write into it
    AutresNoms,        // a file with other hard links
    PasUnDossier,      // something else where a folder is wanted
};

std::string DescriptionCause(CauseFichier cause, const std::string& chemin);

}  // namespace krp
