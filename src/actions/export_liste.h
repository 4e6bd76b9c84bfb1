#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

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
    // A folder's rows mostly share their author and level: a text like the row before's is
    // copied as that row wrote it.
    struct Precedent {
        std::string texte, champ;
        bool valide = false;
    };
    void AjouterRepete(std::string& sortie, Precedent& precedent, std::string_view texte);

    std::string repertoire_;
    std::uint8_t genreDuRepertoire_;
    Precedent auteur_, niveau_;
};

// One field of such a text: UTF-8, between quotes when it needs them, guarded as above.
void AjouterChampCSV(std::string& sortie, std::string_view texte);

// Asks where, then writes the rows there through the safe write. Returns the path written.
std::optional<std::string> ExporterLaListe(const std::string& repertoire,
                                           const LignesAExporter& lignes,
                                           ServiceDialogues& dialogues);

}  // namespace krp
