#include "mesures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "records/format_krp.h"

namespace krp::bench {
namespace {

std::size_t LireStatut(const std::string& cle) {
    std::ifstream statut("/proc/self/status");
    std::string ligne;
    while (std::getline(statut, ligne)) {
        if (ligne.rfind(cle, 0) == 0) return std::stoull(ligne.substr(cle.size())) * 1024;
    }
    return 0;
}

}  // namespace

std::size_t MemoireResidente() { return LireStatut("VmRSS:"); }
std::size_t PicDeMemoire() { return LireStatut("VmHWM:"); }

void RemettreLePicAZero() { std::ofstream("/proc/self/clear_refs") << "5"; }

DossierDeRecords::DossierDeRecords(std::size_t nombre, std::size_t mouvements) {
    std::string modele = (std::filesystem::temp_directory_path() / "krp-bench-XXXXXX").string();
    if (::mkdtemp(modele.data()) == nullptr) throw std::runtime_error("mkdtemp");
    chemin_ = modele + "/";
    EnregistrementKRP enregistrement{"Niveau de test", "Auteur", 7,
                                     static_cast<std::int32_t>(mouvements),
                                     std::vector<std::uint8_t>(mouvements, 38)};
    const auto octets = EncoderKRP(enregistrement);
    char nom[32];
    for (std::size_t i = 0; i < nombre; ++i) {
        std::snprintf(nom, sizeof nom, "record-%06zu.krp", i);
        std::ofstream(chemin_ + nom, std::ios::binary)
            .write(reinterpret_cast<const char*>(octets.data()),
                   static_cast<std::streamsize>(octets.size()));
    }
}

DossierDeRecords::~DossierDeRecords() {
    std::error_code ignoree;
    std::filesystem::remove_all(chemin_, ignoree);
}

}  // namespace krp::bench
