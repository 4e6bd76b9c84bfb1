#include "settings/ini.h"

#include <cstdint>

#include "platform/fichiers.h"
#include "settings/profil.h"

namespace krp {
namespace {

// The whole file; nothing when it cannot be read (missing, a folder, a FIFO or a device,
// unreadable, larger than a settings file can be).
std::optional<std::string> LireContenu(const std::string& fichier) {
    auto ouvert = FichierEnLecture::Ouvrir(fichier);
    if (!ouvert) return std::nullopt;
    std::string contenu(kTailleMaximaleIni + 1, '\0');
    auto lus = ouvert.valeur().Lire(reinterpret_cast<std::uint8_t*>(contenu.data()), contenu.size(),
                                    contenu.size());
    if (!lus || lus.valeur() > kTailleMaximaleIni) return std::nullopt;
    contenu.resize(lus.valeur());
    return contenu;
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

Statut EnregistrerIni(const std::string& fichier, const std::string& section,
                      const std::string& cle, const std::string& valeur) {
    // A file that exists but cannot be read is never replaced: the rewrite then fails.
    return ReecrireFichier(
        fichier, kTailleMaximaleIni,
        [&](const std::optional<std::string>& ancien) -> Resultat<std::string> {
            auto nouveau = ProfilAvecValeur(ancien.value_or(""), section, cle, valeur);
            if (!nouveau) return Echec{"Valeur impossible à enregistrer\u00a0: " + fichier};
            // The next start would read no setting at all from it.
            if (nouveau->size() > kTailleMaximaleIni) {
                return Echec{
                    "Le fichier de réglages dépasserait " +
                    std::to_string(kTailleMaximaleIni >> 20) +
                    " Mio et ne serait plus lu au démarrage\u00a0: il est laissé tel quel, "
                    "sans le nouveau dossier\u00a0: " +
                    fichier};
            }
            return std::move(*nouveau);
        });
}

std::int32_t EcrireIni(const std::string& fichier, const std::string& section,
                       const std::string& cle, const std::string& valeur) {
    return EnregistrerIni(fichier, section, cle, valeur) ? 1 : 0;
}

}  // namespace krp
