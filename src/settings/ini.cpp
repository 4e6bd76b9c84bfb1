#include "settings/ini.h"

#include <cstdint>
#include <span>

#include "platform/fichiers.h"
#include "settings/profil.h"

namespace krp {
namespace {

// The whole file; nothing when it cannot be read (missing, a folder, unreadable).
std::optional<std::string> LireContenu(const std::string& fichier) {
    auto ouvert = FichierEnLecture::Ouvrir(fichier);
    if (!ouvert) return std::nullopt;
    std::string contenu;
    constexpr std::size_t kBloc = 1 << 16;
    for (;;) {
        auto bloc = ouvert.valeur().Lire(kBloc);
        if (!bloc) return std::nullopt;
        contenu.append(bloc.valeur().begin(), bloc.valeur().end());
        if (bloc.valeur().size() < kBloc) return contenu;
    }
}

}  // namespace

std::string LireIni(const std::string& fichier, const std::string& section, const std::string& cle,
                    const std::string& defaut) {
    const auto contenu = LireContenu(fichier);
    std::optional<std::string> valeur;
    if (contenu) valeur = ValeurDuProfil(*contenu, section, cle);
    if (!valeur || valeur->empty()) return defaut;
    if (valeur->size() > kCapaciteTamponIni - 1) valeur->resize(kCapaciteTamponIni - 1);
    return *valeur;
}

std::int32_t EcrireIni(const std::string& fichier, const std::string& section,
                       const std::string& cle, const std::string& valeur) {
    // A file that exists but cannot be read must not be replaced by one holding a single key.
    auto contenu = LireContenu(fichier);
    if (!contenu && Existe(fichier)) return 0;
    const auto nouveau = ProfilAvecValeur(contenu.value_or(""), section, cle, valeur);
    if (!nouveau) return 0;
    const auto octets =
        std::span(reinterpret_cast<const std::uint8_t*>(nouveau->data()), nouveau->size());
    return RemplacerFichier(fichier, octets, false) ? 1 : 0;
}

}  // namespace krp
