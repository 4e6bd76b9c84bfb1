#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace krp::bench {

// One figure of the report: a measured value against its baseline from the same run.
struct Figure {
    std::string nom;
    double valeur;
    double reference;  // 0: no baseline, the budget bounds the value itself
    double budget;
    std::string unite;
};

// Appends the figure as one line "name|value|baseline|ratio|budget|unit" for scripts/bench.
inline void Noter(std::FILE* sortie, const Figure& figure) {
    const double rapport = figure.reference > 0 ? figure.valeur / figure.reference : figure.valeur;
    std::fprintf(sortie, "%s|%.6g|%.6g|%.3f|%g|%s\n", figure.nom.c_str(), figure.valeur,
                 figure.reference, rapport, figure.budget, figure.unite.c_str());
}

// The process's resident memory now and at its peak, in bytes.
std::size_t MemoireResidente();
std::size_t PicDeMemoire();
// Starts a new peak from the current size.
void RemettreLePicAZero();

// A folder of `nombre` records of 66 + `mouvements` bytes, removed with the object.
class DossierDeRecords {
  public:
    DossierDeRecords(std::size_t nombre, std::size_t mouvements);
    ~DossierDeRecords();
    const std::string& chemin() const { return chemin_; }

  private:
    std::string chemin_;
};

}  // namespace krp::bench
