// The core's costs against the least their work needs, measured in one run.
// Usage: bench_core [--petit] [--lignes=FILE] [Google Benchmark flags]
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mesures.h"
#include "movetext/texte_mouvements.h"
#include "records/catalogue.h"

namespace krp::bench {
namespace {

struct Tailles {
    std::size_t records;
    std::size_t mouvements;
    std::size_t texteHostile;
    int repetitions;
};

// The reference for every text figure: one pass through a 256-entry lower-case table.
std::string PasseTable(const std::string& texte) {
    static const auto table = [] {
        std::array<char, 256> t{};
        for (int c = 0; c < 256; ++c) t[c] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        return t;
    }();
    std::string sortie(texte.size(), '\0');
    for (std::size_t i = 0; i < texte.size(); ++i)
        sortie[i] = table[static_cast<unsigned char>(texte[i])];
    return sortie;
}

// The least a listing needs: read the folder, then open, read once and close each file.
std::size_t BoucleNue(const std::string& dossier) {
    std::vector<std::string> noms;
    DIR* repertoire = ::opendir(dossier.c_str());
    while (const dirent* entree = ::readdir(repertoire)) {
        if (entree->d_name[0] != '.') noms.emplace_back(entree->d_name);
    }
    ::closedir(repertoire);
    const auto tampon = std::make_unique_for_overwrite<char[]>(66 + 65535);
    std::size_t total = 0;
    for (const auto& nom : noms) {
        const int fichier = ::open((dossier + nom).c_str(), O_RDONLY | O_CLOEXEC);
        total += static_cast<std::size_t>(::read(fichier, tampon.get(), 66 + 65535));
        ::close(fichier);
    }
    return total;
}

std::vector<std::uint8_t> HautBasAlternes(std::size_t nombre) {
    std::vector<std::uint8_t> mouvements(nombre);
    for (std::size_t i = 0; i < nombre; ++i) mouvements[i] = i % 2 ? kBas : kHaut;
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
    const pid_t enfant = ::fork();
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
    (void)::read(tube[0], &rapport, sizeof rapport);
    ::close(tube[0]);
    ::waitpid(enfant, nullptr, 0);
    return rapport;
}

// Keeps the median of every benchmark, by name.
class Collecteur : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            const bool seule = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (seule || run.aggregate_name == "median") {
                medianes[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> medianes;
};

template <typename Fonction>
void Enregistrer(const std::string& nom, const Tailles& tailles, Fonction fonction) {
    benchmark::RegisterBenchmark(nom.c_str(),
                                 [fonction](benchmark::State& etat) {
                                     for (auto _ : etat) fonction();
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(tailles.repetitions)
        ->ReportAggregatesOnly(tailles.repetitions > 1);
}

}  // namespace
}  // namespace krp::bench

int main(int argc, char** argv) {
    using namespace krp;
    using namespace krp::bench;
    bool petit = false;
    std::string fichierLignes;
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--petit") == 0) {
            petit = true;
        } else if (std::strncmp(argv[i], "--lignes=", 9) == 0) {
            fichierLignes = argv[i] + 9;
        } else {
            arguments.push_back(argv[i]);
        }
    }
    const Tailles tailles =
        petit ? Tailles{20, 500, 1 << 12, 1} : Tailles{10000, 65535, 10 << 20, 9};

    const DossierDeRecords dossier(tailles.records, 500);
    (void)ListerKRP(dossier.chemin());  // warm the cache
    Enregistrer("catalogue", tailles,
                [&] { benchmark::DoNotOptimize(ListerKRP(dossier.chemin())); });
    Enregistrer("catalogue_reference", tailles,
                [&] { benchmark::DoNotOptimize(BoucleNue(dossier.chemin())); });

    const std::string copie = MouvementsVersTexte(HautBasAlternes(tailles.mouvements));
    Enregistrer("lecture", tailles, [&] { benchmark::DoNotOptimize(TexteVersMouvements(copie)); });
    Enregistrer("lecture_reference", tailles, [&] { benchmark::DoNotOptimize(PasseTable(copie)); });

    const std::map<std::string, std::string> hostiles = {
        {"chiffres", Repeter("0123456789", tailles.texteHostile)},
        {"zero_haut", Repeter("0 Haut \r\n", tailles.texteHostile)},
        {"vrai_texte", Repeter(copie, tailles.texteHostile)},
    };
    for (const auto& [nom, texte] : hostiles) {
        Enregistrer("hostile_" + nom, tailles,
                    [&texte = texte] { benchmark::DoNotOptimize(TexteVersMouvements(texte)); });
        Enregistrer("hostile_" + nom + "_reference", tailles,
                    [&texte = texte] { benchmark::DoNotOptimize(PasseTable(texte)); });
    }

    const auto mouvements = HautBasAlternes(tailles.mouvements);
    const std::string memeLongueur(copie.size(), 'x');
    Enregistrer("copie", tailles,
                [&] { benchmark::DoNotOptimize(MouvementsVersTexte(mouvements)); });
    Enregistrer("copie_reference", tailles,
                [&] { benchmark::DoNotOptimize(PasseTable(memeLongueur)); });

    int nombre = static_cast<int>(arguments.size());
    benchmark::Initialize(&nombre, arguments.data());
    Collecteur collecteur;
    benchmark::RunSpecifiedBenchmarks(&collecteur);
    benchmark::Shutdown();

    std::FILE* sortie = fichierLignes.empty() ? stdout : std::fopen(fichierLignes.c_str(), "a");
    const auto figure = [&](const std::string& nom, const std::string& mesure, double budget) {
        Noter(sortie, Figure{nom, collecteur.medianes[mesure],
                             collecteur.medianes[mesure + "_reference"], budget, "us"});
    };
    figure("catalogue", "catalogue", 1.25);
    figure("lecture du collage", "lecture", 4);
    for (const auto& [nom, texte] : hostiles) {
        figure("collage hostile " + nom, "hostile_" + nom, 4);
        Noter(sortie, Figure{"memoire collage " + nom, PicRelatif(texte), 0, 2, "x texte"});
    }
    figure("copie", "copie", 3);
    if (sortie != stdout) std::fclose(sortie);
    return 0;
}
