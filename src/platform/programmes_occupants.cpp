#include "platform/programmes_occupants.h"

#include <algorithm>

#include "platform/texte.h"

namespace krp {
namespace {

// Enough to recognise them; the rest are counted.
constexpr std::size_t kProgrammesNommes = 4;

// A name on one line, as the system gave it otherwise.
std::string SurUneLigne(const std::string& nom) {
    std::string ligne;
    for (const char c : nom) {
        ligne += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    }
    return SansBlancsAuxBords(ligne);
}

}  // namespace

std::string AvecProgrammes(const std::string& description,
                           const std::vector<std::string>& programmes) {
    std::vector<std::string> noms;
    for (const auto& programme : programmes) {
        std::string nom = SurUneLigne(programme);
        if (!nom.empty() && std::find(noms.begin(), noms.end(), nom) == noms.end()) {
            noms.push_back(std::move(nom));
        }
    }
    if (noms.empty()) return description;
    const std::size_t nommes = std::min(noms.size(), kProgrammesNommes);
    const std::size_t autres = noms.size() - nommes;
    std::string liste;
    for (std::size_t k = 0; k < nommes; ++k) {
        if (k > 0) liste += k + 1 == nommes && autres == 0 ? " et " : ", ";
        liste += "«\u00a0" + noms[k] + "\u00a0»";
    }
    if (autres > 0) {
        liste += " et " + ChiffresGroupes(autres) +
                 (autres > 1 ? " autres programmes" : " autre programme");
    }
    return description + " (ouvert dans " + liste + ")";
}

}  // namespace krp
