#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/dialogues.h"
#include "records/catalogue.h"

namespace krp {

// The rows to export, in the order shown: how many, and the one at each rank, whose texts
// last while the export runs.
struct LignesAExporter {
    std::size_t nombre = 0;
    std::function<VueLigneKRP(std::size_t rang)> ligne;
};

// The rows as a spreadsheet reads them at once in French: UTF-8 with its byte-order mark,
// ';' between fields, a header line, the five columns and the record's full path; CR LF
// ends each line. A text that a spreadsheet would run as a formula starts with "'".
std::string TexteCSV(const std::string& repertoire, const LignesAExporter& lignes);

// The same text a line at a time, for a caller that writes it as it goes and so never holds
// it whole: the header, then one line a row, the same bytes as TexteCSV.
class LignesCSV {
  public:
    explicit LignesCSV(std::string repertoire);
    static std::string_view Entete();
    void Ajouter(std::string& sortie, const VueLigneKRP& ligne);

  private:
    // A folder's rows share few authors and levels: each field is made once, then copied.
    struct Hachage {
        using is_transparent = void;
        std::size_t operator()(std::string_view texte) const {
            return std::hash<std::string_view>{}(texte);
        }
    };
    using Champs = std::unordered_map<std::string, std::string, Hachage, std::equal_to<>>;
    void AjouterConnu(std::string& sortie, Champs& champs, std::string_view texte);

    std::string repertoire_;
    std::uint8_t genreDuRepertoire_;
    bool repertoireTel_;        // written as it stands: no quotes, UTF-8 already
    bool formuleDuRepertoire_;  // guarded as a formula would be
    Champs auteurs_, niveaux_;
};

// The text of TexteCSV handed to `ecrire` in pieces, in order, as it is made (a long list by
// a few threads at once), so that it is never held whole. Stops at the first piece `ecrire`
// refuses (false), and returns false then.
using EcrireMorceauCSV = std::function<bool(std::string_view morceau)>;
bool EcrireCSV(const std::string& repertoire, const LignesAExporter& lignes,
               const EcrireMorceauCSV& ecrire);

// One field of such a text: UTF-8, between quotes when it needs them, guarded as above.
void AjouterChampCSV(std::string& sortie, std::string_view texte);

// Asks where, then writes the rows there through the safe write as they are made. Returns the
// path written.
std::optional<std::string> ExporterLaListe(const std::string& repertoire,
                                           const LignesAExporter& lignes,
                                           ServiceDialogues& dialogues);

}  // namespace krp
