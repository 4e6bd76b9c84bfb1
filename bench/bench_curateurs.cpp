// The curators' two actions over a large folder against the least their work needs:
// "best" against a loop that reads the same headers, "merge" against copying the same files
// through the same safe write.
// Usage: bench_curateurs [--petit] [--lignes=FILE]
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "actions/import_enregistrements.h"
#include "actions/meilleures_solutions.h"
#include "mesures.h"
#include "platform/contenu_fichier.h"
#include "platform/entrees_dossier.h"
#include "platform/fichiers.h"

namespace krp::bench {
namespace {

// Answers every question yes, shows nothing.
class DialoguesMuets : public ServiceDialogues {
  public:
    void Informer(const std::string&) override {}
    bool Confirmer(const std::string&, const std::optional<std::string>&) override { return true; }
    std::string Saisir(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    std::string LirePressePapier() override { return {}; }
    void EcrirePressePapier(const std::string&) override {}
    void Sablier(bool) override {}
    bool ConfirmerCollage(const ApercuCollage&) override { return true; }
    bool MontrerDetails(const DetailsEnregistrement&) override { return false; }
    std::optional<std::size_t> MontrerBilan(const BilanDossier&) override { return {}; }
};

// Where the folders go: memory when the system has it, so that the disk's flushes do not
// drown what is measured.
std::string Parent() {
    return ::access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm/") : std::string("/tmp/");
}

std::string NouveauDossier(const std::string& parent, const std::string& nom) {
    const std::string chemin = parent + "krp-bench-" + std::to_string(::getpid()) + "-" + nom + "/";
    (void)CreerRepertoires(chemin);
    return chemin;
}

void Vider(const std::string& dossier) {
    if (const auto entrees = ListerEntrees(dossier)) {
        for (const auto& e : entrees.valeur()) (void)SupprimerFichier(dossier + e.nom);
    }
}

// Records of 1000 levels, each with moves of its own, so that none is another's copy.
void Remplir(const std::string& dossier, std::size_t nombre) {
    for (std::size_t k = 0; k < nombre; ++k) {
        std::vector<std::uint8_t> octets(66 + 200, 0);
        std::memcpy(octets.data(), "Niveau", 6);
        std::memcpy(octets.data() + 31, "Auteur", 6);
        const auto niveau = static_cast<std::uint16_t>(k % 1000);
        octets[62] = static_cast<std::uint8_t>(niveau & 0xFF);
        octets[63] = static_cast<std::uint8_t>(niveau >> 8);
        const std::size_t mouvements = 100 + k % 100;
        octets[64] = static_cast<std::uint8_t>(mouvements);
        for (std::size_t m = 0; m < mouvements; ++m) {
            static constexpr std::uint8_t kCodes[] = {32, 37, 38, 39, 40};
            octets[66 + m] = kCodes[(k >> (m % 16)) % 5];
        }
        octets.resize(66 + mouvements);
        char nom[32];
        std::snprintf(nom, sizeof nom, "r%06zu.krp", k);
        (void)CreerFichier(dossier + nom, octets);
    }
}

// The least a copy of the folder needs: each file read whole and created through the safe
// write.
void CopieNue(const std::string& source, const std::string& destination) {
    const auto entrees = ListerEntrees(source);
    if (!entrees) return;
    for (const auto& e : entrees.valeur()) {
        const auto contenu = LireContenu(source + e.nom, kTailleImportMaximale, Liens::Refuses);
        if (contenu) (void)CreerFichier(destination + e.nom, contenu.valeur().octets);
    }
}

double Microsecondes(const std::function<void()>& faire) {
    const auto debut = std::chrono::steady_clock::now();
    faire();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - debut)
        .count();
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
    LimiterLaDuree(petit ? 60 : 1800, "bench_curateurs");
    const std::size_t nombre = petit ? 50 : 100000;
    const int tours = petit ? 1 : 5;
    const std::string parent = Parent();
    const std::string source = NouveauDossier(parent, "source");
    const std::string destination = NouveauDossier(parent, "destination");
    const std::string etat = NouveauDossier(parent, "etat");
    Remplir(source, nombre);

    const Paire meilleures = EnAlternance(
        petit ? 1 : 15, [&] { (void)ChercherMeilleuresSolutions(source); },
        [&] { (void)BoucleNue(source); });
    Noter(sortie, Figure{"best " + std::to_string(nombre) + " records", meilleures.valeur,
                         meilleures.reference, 1.5, "us"});

    // Each round into an empty folder, emptied again outside the time measured.
    const Journal journal(etat);
    DialoguesMuets dialogues;
    std::vector<double> fusions, copies;
    for (int tour = 0; tour < tours; ++tour) {
        const auto fusion = [&] {
            const auto plan = PlanifierImport(source, destination);
            if (plan) (void)ExecuterImport(plan.valeur(), journal, dialogues);
        };
        const auto copie = [&] { CopieNue(source, destination); };
        for (int k = 0; k < 2; ++k) {
            if ((k == 0) == (tour % 2 == 0)) {
                fusions.push_back(Microsecondes(fusion));
            } else {
                copies.push_back(Microsecondes(copie));
            }
            Vider(destination);
        }
    }
    Noter(sortie, Figure{"merge " + std::to_string(nombre) + " records", Mediane(fusions),
                         Mediane(copies), 1.5, "us"});
    for (const std::string& dossier : {source, destination, etat}) {
        std::error_code ignoree;
        std::filesystem::remove_all(dossier, ignoree);
    }
    if (sortie != stdout) std::fclose(sortie);
    return 0;
}
