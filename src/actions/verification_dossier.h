#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/dialogues.h"
#include "platform/dossier.h"

namespace krp {

enum class DefautKRP {
    Illisible,
    EnTeteIncomplet,
    MouvementsIncomplets,
    SansMouvement,
    OctetsHorsMouvements,
    ChampSansNul,
    OctetsApresMouvements,
    NonInscriptible,
    Doublon,  // the same moves as another record of the folder
};

struct ProblemeKRP {
    std::string fichier;  // the name as the folder gave it
    DefautKRP defaut;
    std::string texte;  // what the user reads
    // For a Doublon: every other record of the folder with the same moves, by name.
    std::vector<std::string> memes = {};
};

struct VerificationDossier {
    Dossier CheminKRP;
    std::size_t fichiers = 0;
    std::vector<ProblemeKRP> problemes;  // by file in the folder's order, then by kind
    std::optional<std::string> echec;    // the folder could not be searched
};

// Reads every record of the folder, going on past failures, and tells what is wrong with
// each. It cannot tell whether a solution solves its level. Writes nothing.
VerificationDossier VerifierDossier(const std::string& repertoire);

// A print of a record's moves, 128 bits: a check keeps it, not the moves, and reads again
// the records whose prints are alike to compare their moves themselves.
struct EmpreinteMouvements {
    std::uint64_t a = 0, b = 0;
    friend auto operator<=>(const EmpreinteMouvements&, const EmpreinteMouvements&) = default;
};
EmpreinteMouvements EmpreinteDesMouvements(std::span<const std::uint8_t> mouvements);

// The same check with another print, for the tests, which make different moves alike.
VerificationDossier VerifierDossier(
    const std::string& repertoire,
    const std::function<EmpreinteMouvements(std::span<const std::uint8_t>)>& empreinte);

// What the box shows of a check that could search its folder.
BilanDossier BilanDe(const VerificationDossier& verification);

// Checks the folder typed in textePath and shows what it found in one box. Returns the file
// of the problem the user opened there, to be shown in the list.
std::optional<std::string> VerifierLeDossier(const std::string& textePath,
                                             ServiceDialogues& dialogues);

}  // namespace krp
