#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "records/lignes_compactes.h"

namespace krp {

// The rows' texts as the filter compares them, made once for a set of rows: each row's
// author, level name and file name, without case, accents or ligatures.
class IndexFiltre {
  public:
    explicit IndexFiltre(const LignesCompactes& lignes);

    // For each row, whether it is kept: one of its three texts contains `texte`, or its
    // level or move count equals `texte` read as a number. An empty text keeps every row.
    std::vector<std::uint8_t> Retenues(const QString& texte);

  private:
    const LignesCompactes& lignes_;
    std::string textes_;               // row after row: author \x1F level \x1F file \n
    std::vector<std::uint32_t> fins_;  // where each row's texts end in textes_
    // The last text searched, folded, and the rows whose texts hold it.
    std::string dernier_;
    std::vector<std::uint8_t> trouvees_;
};

// The text as the filter compares it: no case, no accents, "œ" as "oe", "ß" as "ss".
std::string TexteCompare(const QString& texte);

}  // namespace krp
