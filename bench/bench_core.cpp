// The core's costs against the least their work needs, measured in one run.
// Each figure is the median of rounds in which the tool and its baseline run in turn.
// Usage: bench_core [--petit] [--lignes=FILE]
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "actions/apercu_collage.h"
#include "mesures.h"
#include "movetext/texte_mouvements.h"
#include "records/catalogue.h"
#include "records/format_krp.h"

namespace krp::bench {
namespace {

struct Tailles {
    std::vector<std::size_t> records;
    std::size_t mouvements;
    std::size_t texteHostile;
    std::vector<std::size_t> lignesApercu;
    int tours;
};

// Runs of 1 to 12 of the five moves, from a fixed seed, each unlike the one before: counts of
// one digit and of two in no order.
std::vector<std::uint8_t> SuitesAleatoires(std::size_t nombre) {
    std::mt19937 generateur(20270103);
    const std::uint8_t codes[] = {kTir, kGauche, kHaut, kDroite, kBas};
    std::vector<std::uint8_t> mouvements;
    std::uint8_t precedent = 0;
    while (mouvements.size() < nombre) {
        std::uint8_t code;
        do {
            code = codes[generateur() % 5];
        } while (code == precedent);
        precedent = code;
        mouvements.insert(mouvements.end(),
                          std::min<std::size_t>(1 + generateur() % 12, nombre - mouvements.size()),
                          code);
    }
    return mouvements;
}

std::string Repeter(const std::string& motif, std::size_t taille) {
    std::string texte;
    texte.reserve(taille + motif.size());
    while (texte.size() < taille) texte += motif;
    texte.resize(taille);
    return texte;
}

// Peak memory of the reading over the text's size, the text included; in a child process so
// that nothing else of this run counts.
double PicRelatif(const std::string& texte) {
    int tube[2];
    if (::pipe(tube) != 0) return -1;
    const pid_t enfant = EnfantLie();
    if (enfant == 0) {
        ::close(tube[0]);
        const std::size_t avant = MemoireResidente();
        RemettreLePicAZero();
        benchmark::DoNotOptimize(TexteVersMouvements(texte));
        const double rapport = static_cast<double>(PicDeMemoire() - avant + texte.size()) /
                               static_cast<double>(texte.size());
        (void)::write(tube[1], &rapport, sizeof rapport);
        ::_exit(0);
    }
    ::close(tube[1]);
    double rapport = -1;
    const bool lu = ::read(tube[0], &rapport, sizeof rapport) == sizeof rapport;
    ::close(tube[0]);
    ::waitpid(enfant, nullptr, 0);
    if (!lu) {
        std::fprintf(stderr, "bench_core: the memory child gave no figure\n");
        std::exit(1);
    }
    return rapport;
}

}  // namespace
}  // namespace krp::bench

int main(int argc, char** argv) {
    using namespace krp;
    using namespace krp::bench;
    bool petit = false;
    std::FILE* sortie = stdout;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--petit") == 0) petit = true;
        if (std::strncmp(argv[i], "--lignes=", 9) == 0) sortie = std::fopen(argv[i] + 9, "a");
    }
    LimiterLaDuree(petit ? 60 : 900, "bench_core");
    const Tailles tailles = petit ? Tailles{{20}, 500, 1 << 12, {100, 400}, 1}
                                  : Tailles{{10000, 100000}, 65535, 10 << 20, {16000, 64000}, 15};
    // Every figure: the tool and its baseline in turn, the median of each.
    const auto noter = [&](const std::string& nom, double budget, auto&& outil, auto&& reference) {
        const Paire paire = EnAlternance(tailles.tours, outil, reference);
        Noter(sortie, Figure{nom, paire.valeur, paire.reference, budget, "us"});
    };

    for (const std::size_t nombre : tailles.records) {
        const DossierDeRecords dossier(nombre, 500);
        noter(
            "catalogue " + std::to_string(nombre) + " records", 1.05,
            [&] { benchmark::DoNotOptimize(ListerKRP(dossier.chemin())); },
            [&] { benchmark::DoNotOptimize(BoucleNue(dossier.chemin())); });
    }

    const std::map<std::string, std::vector<std::uint8_t>> mouvements = {
        {"alternes", HautBasAlternes(tailles.mouvements)},
        {"realistes", MouvementsRealistes(tailles.mouvements)},
        {"aleatoires", SuitesAleatoires(tailles.mouvements)},
    };
    std::map<std::string, std::string> copies;
    for (const auto& [nom, suite] : mouvements) copies[nom] = MouvementsVersTexte(suite);
    for (const auto& [nom, suite] : mouvements) {
        const std::string& texte = copies[nom];
        noter(
            "lecture du collage " + nom, 1.5,
            [&] { benchmark::DoNotOptimize(TexteVersMouvements(texte)); },
            [&] { benchmark::DoNotOptimize(PasseTable(texte)); });
    }
    // The copy against a plain run-length encoder of the same text, which it must write
    // byte for byte.
    for (const auto& [nom, suite] : mouvements) {
        if (CopieNue(suite).vue() != copies[nom]) {
            std::fprintf(stderr, "bench_core: the plain encoder does not write the copy's text\n");
            return 1;
        }
        noter(
            "copie " + nom, 1.5,
            [&suite = suite] { benchmark::DoNotOptimize(MouvementsVersTexte(suite)); },
            [&suite = suite] { benchmark::DoNotOptimize(CopieNue(suite)); });
    }

    // Hostile texts: the baseline reads what the paste reads before it stops.
    const std::map<std::string, std::string> hostiles = {
        {"chiffres", Repeter("0123456789", tailles.texteHostile)},
        {"zero_haut", Repeter("0 Haut \r\n", tailles.texteHostile)},
        {"vrai_texte", Repeter(copies["alternes"], tailles.texteHostile)},
    };
    for (const auto& [nom, hostile] : hostiles) {
        const std::string& texte = hostile;
        const std::size_t lus = PartieLue(texte);
        const std::string_view partie = std::string_view(texte).substr(0, lus);
        noter(
            "collage hostile " + nom + " (" + std::to_string(lus >> 10) + " Kio lus)", 3,
            [&] { benchmark::DoNotOptimize(TexteVersMouvements(texte)); },
            [&] { benchmark::DoNotOptimize(PasseTable(partie)); });
        Noter(sortie, Figure{"memoire collage " + nom, PicRelatif(texte), 0, 2, "x texte"});
    }

    // The preview of a text of many lines that each give a warning, against the plain
    // paste's reading of it; then the larger text against the smaller, to show that it grows
    // as the text does.
    std::vector<std::string> lignes;
    for (const std::size_t nombre : tailles.lignesApercu) {
        const std::string& texte = lignes.emplace_back(Repeter("Haut\r\n", 6 * nombre));
        noter(
            "apercu du collage, " + std::to_string(nombre) + " lignes", 3,
            [&] { benchmark::DoNotOptimize(AnalyserCollage(1, texte)); },
            [&] { benchmark::DoNotOptimize(TexteVersMouvements(texte)); });
    }
    const std::size_t fois = tailles.lignesApercu.back() / tailles.lignesApercu.front();
    noter(
        "apercu, " + std::to_string(fois) + " fois les lignes", 1.5 * static_cast<double>(fois),
        [&] { benchmark::DoNotOptimize(AnalyserCollage(1, lignes.back())); },
        [&] { benchmark::DoNotOptimize(AnalyserCollage(1, lignes.front())); });
    if (sortie != stdout) std::fclose(sortie);
    return 0;
}
