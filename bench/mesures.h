#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    std::fflush(sortie);
}

double Mediane(std::vector<double> valeurs);

// The process's resident memory now and at its peak, in bytes.
std::size_t MemoireResidente();
std::size_t PicDeMemoire();
// Starts a new peak from the current size.
void RemettreLePicAZero();

// Ends the process with a message when it is still running after `secondes`: a benchmark
// must never wait forever on a program that did not start.
void LimiterLaDuree(unsigned secondes, const char* programme);

// fork(), with a child that is killed when this process ends, however it ends.
int EnfantLie();

// The least a text's reading or writing costs: one pass through a 256-entry table, its
// pointers in registers, into a buffer that is not filled first.
std::unique_ptr<char[]> PasseTable(std::string_view texte);

// Moves as players record them, from a fixed seed: runs of 1 to 6 equal moves, a fire about
// one run in ten.
std::vector<std::uint8_t> MouvementsRealistes(std::size_t nombre);
std::vector<std::uint8_t> HautBasAlternes(std::size_t nombre);

// How much of the text the paste reads before it stops, all of it when it never does.
std::size_t PartieLue(std::string_view texte);

// A folder of `nombre` records of 66 + `mouvements` bytes, removed with the object.
class DossierDeRecords {
  public:
    DossierDeRecords(std::size_t nombre, std::size_t mouvements,
                     const std::string& auteur = "Auteur",
                     const std::string& niveau = "Niveau de test");
    ~DossierDeRecords();
    DossierDeRecords(const DossierDeRecords&) = delete;
    DossierDeRecords& operator=(const DossierDeRecords&) = delete;
    const std::string& chemin() const { return chemin_; }
    // The bytes of the texts of one row: author, level name and file name.
    std::size_t octetsDesTextes() const { return octetsDesTextes_; }

  private:
    std::string chemin_;
    std::size_t octetsDesTextes_ = 0;
};

}  // namespace krp::bench
