#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/fichier_lu.h"
#include "platform/fichiers.h"
#include "platform/resultat.h"
#include "records/enregistrement.h"

namespace krp {

struct LectureKRP {
    EnregistrementKRP enregistrement;
    bool aDesMouvements = false;  // Taille > 0
    IdentiteFichier identite;     // the file read, for a write back to check it is still there
};

// Reads one whole record. A missing, unreadable or too short file is a failure whose
// description names the file; nothing is shown.
Resultat<LectureKRP> LireKRP(const std::string& chemin);

// A record read for an action that writes it back: decoded from the bytes of one read of the
// whole file (at most `maximum` of them, see FichierLu), kept with that read, through which
// the copy is taken and the write goes.
struct EnregistrementLu : LectureKRP {
    FichierLu fichier;
};

// Reads one whole record as LireKRP does, with the same failures in the same words.
Resultat<EnregistrementLu> LireKRPPourEcrire(const std::string& chemin, std::uint64_t maximum);

// What a reading saw of the file around the record, for the details and the folder check.
struct RapportFichierKRP {
    enum class Echec { Aucun, Illisible, EnTeteIncomplet, MouvementsIncomplets };
    struct Champ {
        bool sansNul = false;            // all 31 bytes are text
        std::size_t octetsApresNul = 0;  // bytes other than NUL after the first NUL
        // With no NUL: the bytes that no name can hold (controls, the code page's undefined
        // bytes), each once, in order. A full field of text is what a long name leaves.
        std::vector<std::uint8_t> octetsNonTexte;
        friend bool operator==(const Champ&, const Champ&) = default;
    };
    Echec echec = Echec::Aucun;
    std::uint64_t tailleFichier = 0;   // the bytes read, to the end of the file
    std::uint64_t tailleAnnoncee = 0;  // the header and its moves, once the header is read
    Champ nomNiveau, auteur;
    std::uint64_t octetsApresMouvements = 0;
    std::vector<std::uint8_t> debutApresMouvements;  // the first of them, at most 16
};

// The same reading, also telling what it saw; read to the end of the file.
Resultat<LectureKRP> LireKRP(const std::string& chemin, RapportFichierKRP& rapport);

// Writes one record, never half: on failure the file is as it was, and the description is
// what the caller shows after "Erreur: ". Given the identity of the file read, writes only if
// the path still names that file.
// With `verifier`, writes only if it accepts the file's content, read under the write's lock.
Statut EcrireKRP(const std::string& chemin, const EnregistrementKRP& enregistrement,
                 const std::optional<IdentiteFichier>& lu = {},
                 const VerifierContenu& verifier = {});

// The same over the file read (FichierLu): through its handle, where it is kept, and the
// folder held by `dossier`.
Statut EcrireKRP(const std::string& chemin, const EnregistrementKRP& enregistrement, FichierLu& lu,
                 const VerifierContenu& verifier = {}, const DossierTenu* dossier = nullptr);

}  // namespace krp
