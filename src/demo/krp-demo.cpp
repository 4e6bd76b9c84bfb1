// Makes a folder of demo records and a settings file that points at it, for a first run.
#include <cstdio>
#include <string>
#include <vector>

#include "movetext/codes_mouvement.h"
#include "platform/chemins.h"
#include "platform/dossier.h"
#include "platform/emplacements.h"
#include "platform/fichiers.h"
#include "records/format_krp.h"
#include "settings/config.h"

namespace {

// Unrolls (count, code) pairs into one byte per move: {4, kGauche}, {2, kTir} gives six bytes.
std::vector<std::uint8_t> Mouvements(std::initializer_list<std::pair<int, std::uint8_t>> suites) {
    std::vector<std::uint8_t> mouvements;
    for (const auto& [nombre, code] : suites) mouvements.insert(mouvements.end(), nombre, code);
    return mouvements;
}

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = krp::ArgumentsDuProgramme(argc, argv);
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: krp-demo FOLDER/ SETTINGS.ini\n");
        return 2;
    }
    const krp::Dossier dossier(arguments[0]);
    if (auto statut = krp::CreerRepertoires(krp::SansSlashFinal(dossier.chemin())); !statut) {
        std::fprintf(stderr, "%s\n", statut.description().c_str());
        return 1;
    }
    using krp::kBas, krp::kDroite, krp::kGauche, krp::kHaut, krp::kTir;
    const std::vector<std::pair<std::string, krp::EnregistrementKRP>> enregistrements = {
        {"etoile.krp",
         {"Étoile filante", "Hélène", 12,
          Mouvements({{12, kHaut}, {1, kTir}, {3, kDroite}, {2, kBas}, {1, kGauche}})}},
        {"vide.krp", {"Niveau sans solution", "Jérôme", 3, {}}},
        {"negatif.krp", {"Le sous-sol", " Zoé ", -1, Mouvements({{4, kGauche}, {2, kTir}})}},
        {"marathon.krp", {"Marathon", "Anaïs", 40, Mouvements({{20000, kDroite}, {20000, kBas}})}},
    };
    for (auto [nom, enregistrement] : enregistrements) {
        const auto statut =
            krp::RemplacerFichier(dossier.fichier(nom), krp::EncoderKRP(enregistrement), false);
        if (!statut) {
            std::fprintf(stderr, "%s\n", statut.description().c_str());
            return 1;
        }
    }
    if (!krp::SauverConfig(krp::Configuration{arguments[1], dossier.chemin()})) {
        std::fprintf(stderr, "cannot write %s\n", arguments[1].c_str());
        return 1;
    }
    std::printf("Demo records in %s\n", dossier.chemin().c_str());
    return 0;
}
