#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "actions/journal.h"
#include "platform/dialogues.h"
#include "platform/fichier_lu.h"
#include "records/enregistrement.h"

namespace krp {

// What an action may do once it has tried to keep its copy.
struct Garde {
    bool continuer = false;             // false: the user chose Annuler; write nothing
    std::optional<std::string> entree;  // the journal entry, when one was kept
    // Says that the entry's records are being written, until the Garde goes; the action
    // keeps it while it writes.
    std::optional<MarqueEnCours> enCours;
};

// The question put when no copy can be kept, with the cause; a front that answers from its
// options knows it by its start.
inline constexpr char kQuestionSansCopie[] =
    "Impossible de garder une copie des enregistrements avant leur modification";
std::string QuestionSansCopie(const std::string& cause);
// The cause that the question names, when the text is that question.
std::optional<std::string> CauseSansCopie(const std::string& question);

// Keeps the copy in the journal, flushed, and marks its writes as under way, before the
// action writes anything; when the copy cannot be made or kept, asks whether to go on
// without it.
Garde GarderAvantEcriture(const Journal& journal, const Resultat<EntreeJournal>& copie,
                          ServiceDialogues& dialogues);

// Notes in the entry's mark, before the write, that the record of rank `rang` of the entry is
// about to be written over copie; without a kept copy there is nothing to note. A failure
// means the record must not be written.
Statut NoterAvantEcriture(const Garde& garde, std::size_t rang, const CopieEnregistrement& copie);

// The entry of an action that writes debut over the one record at chemin, read as lu: the
// copy is that read's bytes. None when the path no longer names that file: the write refuses
// it then, so there is nothing to keep. A failure when the file is too long for the journal.
std::optional<Resultat<EntreeJournal>> CopieDUnEnregistrement(const std::string& action,
                                                              const std::string& chemin,
                                                              std::span<const std::uint8_t> debut,
                                                              const FichierLu& lu);

// What the write of a record kept in the journal must find there under its lock: the bytes
// copied, or what this action leaves (a link to a record it wrote already). Anything else
// has no true copy, and is not written.
VerifierContenu CommeCopie(const CopieEnregistrement& copie, const std::string& chemin);

// What came of an action's write of one record: the user would not go on without a copy,
// the record was not written (what failed told, its entry gone), or it was.
enum class IssueEcriture { Abandonnee, NonEcrite, Ecrite };

// The write of an action on one record, read as lu, once its copy is kept (none: there is
// nothing to keep, the write refuses the record), noted in the mark of writes under way, and
// the write checked against that copy. A write that did not happen leaves no entry.
IssueEcriture EcrireApresSaCopie(const std::string& chemin, const EnregistrementKRP& enregistrement,
                                 FichierLu& lu, const std::optional<Resultat<EntreeJournal>>& copie,
                                 const Journal& journal, ServiceDialogues& dialogues);

// Seconds since 1970, UTC.
std::int64_t HeureActuelle();

}  // namespace krp
