#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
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

// A figure bounded by its goal, printed beside its floor: "…|goal" after the usual fields.
inline void NoterPlafond(std::FILE* sortie, const std::string& nom, double valeur, double plancher,
                         double plafond, const std::string& unite) {
    std::fprintf(sortie, "%s|%.6g|%.6g|%.3f|0|%s|%g\n", nom.c_str(), valeur, plancher,
                 plancher > 0 ? valeur / plancher : 0.0, unite.c_str(), plafond);
    std::fflush(sortie);
}

double Mediane(std::vector<double> valeurs);

// The time of one call, in microseconds, over `appels` calls.
template <typename Fonction>
double Chronometrer(Fonction& fonction, int appels) {
    const auto debut = std::chrono::steady_clock::now();
    for (int i = 0; i < appels; ++i) fonction();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - debut)
               .count() /
           appels;
}

// How many calls make a round of a millisecond at least, so that the clock's step weighs
// nothing; the first call also warms what the others use.
template <typename Fonction>
int AppelsParTour(Fonction& fonction) {
    const double une = Chronometrer(fonction, 1);
    return une >= 1000 ? 1 : static_cast<int>(1000 / std::max(une, 0.01)) + 1;
}

struct Paire {
    double valeur;
    double reference;
};

// A measure and its baseline run in turn, round after round, the first of a round changing
// each time: a busy machine weighs on both alike. Each is the median of its rounds.
template <typename Outil, typename Reference>
Paire EnAlternance(int tours, Outil&& outil, Reference&& reference) {
    const int appelsOutil = AppelsParTour(outil), appelsReference = AppelsParTour(reference);
    std::vector<double> valeurs, references;
    for (int tour = 0; tour < tours; ++tour) {
        if (tour % 2 == 0) valeurs.push_back(Chronometrer(outil, appelsOutil));
        references.push_back(Chronometrer(reference, appelsReference));
        if (tour % 2 == 1) valeurs.push_back(Chronometrer(outil, appelsOutil));
    }
    return {Mediane(valeurs), Mediane(references)};
}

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
// In a child: runs the command in its place, or ends with 127 when it cannot.
[[noreturn]] void ExecuterALaPlace(const std::vector<std::string>& commande);

// The least a text's reading costs: one pass through a 256-entry table, its pointers in
// registers, into a buffer that is not filled first.
std::unique_ptr<char[]> PasseTable(std::string_view texte);

// A plain run-length encoder of the copy's text: one pass over the moves, each run counted
// move by move, its count, blank, word and CR LF written into a buffer that is not filled
// first. The same bytes as the copy, which the benchmark checks.
struct TexteNu {
    std::unique_ptr<char[]> octets;
    std::size_t taille = 0;
    std::string_view vue() const { return {octets.get(), taille}; }
};
TexteNu CopieNue(std::span<const std::uint8_t> mouvements);

// The least a listing needs, with the threads the catalogue reads with: read the folder, sort
// the names, then open, read once and close each file, shared out as the catalogue does.
std::size_t BoucleNue(const std::string& dossier);

// Moves as players record them, from a fixed seed: runs of 1 to 6 equal moves, a fire about
// one run in ten.
std::vector<std::uint8_t> MouvementsRealistes(std::size_t nombre);
std::vector<std::uint8_t> HautBasAlternes(std::size_t nombre);

// How much of the text the paste reads before it stops, all of it when it never does.
std::size_t PartieLue(std::string_view texte);

// A folder of `nombre` records of 66 + `mouvements` bytes, removed with the object; in the
// system's temporary folder unless `parent` names another.
class DossierDeRecords {
  public:
    // Every file name is distinct: record-000000.krp and on.
    DossierDeRecords(std::size_t nombre, std::size_t mouvements,
                     const std::string& auteur = "Auteur",
                     const std::string& niveau = "Niveau de test", const std::string& parent = "");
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
