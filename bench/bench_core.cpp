// The core's costs against the least their work needs, measured in one run.
// Usage: bench_core [--petit] [--lignes=FILE] [Google Benchmark flags]
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <memory>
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
    int repetitions;
};

// The least a listing needs: read the folder, then open, read once and close each file.
std::size_t BoucleNue(const std::string& dossier) {
    std::vector<std::string> noms;
    DIR* repertoire = ::opendir(dossier.c_str());
    while (const dirent* entree = ::readdir(repertoire)) {
        if (entree->d_name[0] != '.') noms.emplace_back(entree->d_name);
    }
    ::closedir(repertoire);
    const auto tampon = std::make_unique_for_overwrite<char[]>(kTailleEntete + kMouvementsMaximum);
    std::size_t total = 0;
    for (const auto& nom : noms) {
        const int fichier = ::open((dossier + nom).c_str(), O_RDONLY | O_CLOEXEC);
        total += static_cast<std::size_t>(
            ::read(fichier, tampon.get(), kTailleEntete + kMouvementsMaximum));
        ::close(fichier);
    }
    return total;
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
    LimiterLaDuree(petit ? 60 : 900, "bench_core");
    const Tailles tailles = petit ? Tailles{{20}, 500, 1 << 12, {100, 400}, 1}
                                  : Tailles{{10000, 100000}, 65535, 10 << 20, {16000, 64000}, 9};

    std::vector<std::unique_ptr<DossierDeRecords>> dossiers;
    for (const std::size_t nombre : tailles.records) {
        const auto& dossier =
            *dossiers.emplace_back(std::make_unique<DossierDeRecords>(nombre, 500));
        (void)ListerKRP(dossier.chemin());  // warm the cache
        const std::string suffixe = "_" + std::to_string(nombre);
        Enregistrer("catalogue" + suffixe, tailles,
                    [&] { benchmark::DoNotOptimize(ListerKRP(dossier.chemin())); });
        Enregistrer("catalogue" + suffixe + "_reference", tailles,
                    [&] { benchmark::DoNotOptimize(BoucleNue(dossier.chemin())); });
    }

    const std::map<std::string, std::vector<std::uint8_t>> mouvements = {
        {"alternes", HautBasAlternes(tailles.mouvements)},
        {"realistes", MouvementsRealistes(tailles.mouvements)},
    };
    std::map<std::string, std::string> copies;
    for (const auto& [nom, suite] : mouvements) {
        const std::string& texte = copies[nom] = MouvementsVersTexte(suite);
        Enregistrer("lecture_" + nom, tailles,
                    [&] { benchmark::DoNotOptimize(TexteVersMouvements(texte)); });
        Enregistrer("lecture_" + nom + "_reference", tailles,
                    [&] { benchmark::DoNotOptimize(PasseTable(texte)); });
        Enregistrer("copie_" + nom, tailles,
                    [&suite = suite] { benchmark::DoNotOptimize(MouvementsVersTexte(suite)); });
        Enregistrer("copie_" + nom + "_reference", tailles,
                    [&] { benchmark::DoNotOptimize(PasseTable(texte)); });
    }

    // Hostile texts: the reference reads what the paste reads before it stops.
    const std::map<std::string, std::string> hostiles = {
        {"chiffres", Repeter("0123456789", tailles.texteHostile)},
        {"zero_haut", Repeter("0 Haut \r\n", tailles.texteHostile)},
        {"vrai_texte", Repeter(copies["alternes"], tailles.texteHostile)},
    };
    std::map<std::string, std::size_t> lus;
    for (const auto& [nom, texte] : hostiles) {
        const std::string_view partie =
            std::string_view(texte).substr(0, lus[nom] = PartieLue(texte));
        Enregistrer("hostile_" + nom, tailles,
                    [&texte = texte] { benchmark::DoNotOptimize(TexteVersMouvements(texte)); });
        Enregistrer("hostile_" + nom + "_reference", tailles,
                    [partie] { benchmark::DoNotOptimize(PasseTable(partie)); });
    }

    // The preview of a text of many lines that each give a warning, against the plain paste's
    // reading of it; at two sizes, to show that it grows as the text does.
    std::map<std::size_t, std::string> lignes;
    for (const std::size_t nombre : tailles.lignesApercu) {
        const std::string& texte = lignes[nombre] = Repeter("Haut\r\n", 6 * nombre);
        const std::string suffixe = "_" + std::to_string(nombre);
        Enregistrer("apercu" + suffixe, tailles,
                    [&texte] { benchmark::DoNotOptimize(AnalyserCollage(1, texte)); });
        Enregistrer("apercu" + suffixe + "_reference", tailles,
                    [&texte] { benchmark::DoNotOptimize(TexteVersMouvements(texte)); });
    }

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
    for (const std::size_t nombreRecords : tailles.records) {
        const std::string n = std::to_string(nombreRecords);
        figure("catalogue " + n + " records", "catalogue_" + n, 1.05);
    }
    for (const auto& [nom, suite] : mouvements)
        figure("lecture du collage " + nom, "lecture_" + nom, 3);
    for (const auto& [nom, suite] : mouvements) figure("copie " + nom, "copie_" + nom, 2.5);
    for (const auto& [nom, texte] : hostiles) {
        figure("collage hostile " + nom + " (" + std::to_string(lus[nom] >> 10) + " Kio lus)",
               "hostile_" + nom, 3);
        Noter(sortie, Figure{"memoire collage " + nom, PicRelatif(texte), 0, 2, "x texte"});
    }
    for (const auto& [nombreLignes, texte] : lignes) {
        figure("apercu du collage, " + std::to_string(nombreLignes) + " lignes",
               "apercu_" + std::to_string(nombreLignes), 4);
    }
    // Four times the lines: a linear preview takes about four times as long.
    const std::size_t petites = tailles.lignesApercu.front(), grandes = tailles.lignesApercu.back();
    Noter(sortie, Figure{"apercu, " + std::to_string(grandes / petites) + " fois les lignes",
                         collecteur.medianes["apercu_" + std::to_string(grandes)],
                         collecteur.medianes["apercu_" + std::to_string(petites)],
                         1.5 * static_cast<double>(grandes / petites), "us"});
    if (sortie != stdout) std::fclose(sortie);
    return 0;
}
