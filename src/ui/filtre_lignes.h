#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/lignes_compactes.h"

namespace krp {

// The rows' texts as the filter compares them, made once for a set of rows: each author and
// level name once, each row's file name, without case, accents or ligatures.
class IndexFiltre {
  public:
    explicit IndexFiltre(const LignesCompactes& lignes);

    // For each row, whether it is kept: one of its three texts contains `texte`, or its
    // level or move count equals `texte` read as a number. An empty text keeps every row.
    std::vector<std::uint8_t> Retenues(const QString& texte);

  private:
    const LignesCompactes& lignes_;
    // Each line's length, its \n included: a name folded holds at most a few thousand bytes,
    // and the lines are only ever read in order.
    std::string noms_;                          // each author and level name once: name \n
    std::vector<std::uint16_t> longueursNoms_;  // of each line of noms_
    std::string fichiers_;                      // row after row: file \n
    std::vector<std::uint16_t> longueurs_;      // of each row's line in fichiers_
    // The last text searched, folded, and where it first stands in each row's file name: kAbsent
    // where it does not, kAuDela where too far to be kept.
    static constexpr std::uint16_t kAbsent = 0xFFFF, kAuDela = 0xFFFE;
    std::string dernier_;
    std::vector<std::uint16_t> places_;
};

// The text as the filter compares it: no case, no accents, "œ" as "oe", "ß" as "ss".
std::string TexteCompare(const QString& texte);
// The same of a UTF-8 text as the index folds it: ASCII and Latin letters through a table,
// the rest through TexteCompare; the index's separators (\x1F, \n) become blanks.
std::string TexteComparePlie(std::string_view utf8);

}  // namespace krp
