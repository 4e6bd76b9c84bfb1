#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "actions/journal.h"
#include "platform/dialogues.h"
#include "platform/resultat.h"

namespace krp {

// Records brought in from another folder: copied beside the listed folder's own, never over
// one, as one action of the journal whose undo removes what it created.

inline constexpr char kActionImport[] = "Importer des enregistrements";
// A file of the source larger than this is no record, whatever its name.
inline constexpr std::uint64_t kTailleImportMaximale = std::uint64_t{1} << 20;

struct CopiePrevue {
    std::string source;       // the name in the source, maybe not UTF-8
    std::string destination;  // the name it gets in the listed folder
    std::uint64_t taille = 0;
    std::uint64_t empreinte = 0;  // of its bytes when the plan read them
    friend bool operator==(const CopiePrevue&, const CopiePrevue&) = default;
};

struct FichierLaisse {
    std::string nom;
    std::string raison;
    bool enregistrement = false;  // a record that cannot be read or is broken
    friend bool operator==(const FichierLaisse&, const FichierLaisse&) = default;
};

struct PlanImport {
    std::string source;  // both resolved, with their final separator
    std::string dossier;
    std::vector<CopiePrevue> copies;          // in the source's order
    std::vector<FichierLaisse> dejaPresents;  // the folder holds the same moves for the level
    std::vector<FichierLaisse> nonCopies;     // not records, broken, links, folders...
    std::size_t Renommes() const;
};

// Fails, with why, for a source that is the listed folder itself or lies inside it, or that
// cannot be resolved.
Statut SourceImportable(const std::string& source, const std::string& dossier);

// What an import of source into dossier would do. Reads, writes nothing. Refuses a source
// that is the folder itself or lies inside it. A name is taken when the folder holds it (or
// this import gives it) with any case of its ASCII letters, as Windows sees them.
Resultat<PlanImport> PlanifierImport(const std::string& source, const std::string& dossier);

// The preview's texts.
ApercuImport ApercuDe(const PlanImport& plan);

struct BilanImport {
    std::vector<CopiePrevue> copiees;  // the names as written
    std::vector<std::string> echecs;   // why each of the others was not copied
    bool arrete = false;               // the user pressed "Arrêter"
    bool abandonne = false;            // nothing done: no copy in the journal, and the user
                                       // chose not to go on without
};

// Copies what the plan says through the safe write, each file whole or not at all, with
// progress and "Arrêter"; the journal's entry keeps exactly the files created. A file of
// the source that changed since the plan read it is not copied.
BilanImport ExecuterImport(const PlanImport& plan, const Journal& journal,
                           ServiceDialogues& dialogues);

// What the import did, as the user reads it.
std::string TexteDuBilan(const PlanImport& plan, const BilanImport& bilan);

// Plans, shows the preview, copies on "Importer" and says what it did. Returns whether the
// list must be refreshed.
bool ImporterDepuis(const std::string& source, const std::string& textePath, const Journal& journal,
                    ServiceDialogues& dialogues);

// The menu item: asks for the source folder first.
bool ImporterEnregistrements(const std::string& textePath, const Journal& journal,
                             ServiceDialogues& dialogues);

}  // namespace krp
