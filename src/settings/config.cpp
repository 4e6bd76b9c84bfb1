#include "settings/config.h"

#include "platform/chemins.h"
#include "platform/dossier.h"
#include "platform/fichiers.h"
#include "settings/ini.h"

namespace krp {
namespace {

constexpr char kSection[] = "Configuration";
constexpr char kCle[] = "path";

struct Executable {
    std::string repertoire;  // without final separator, but for the root
    std::string nomDeBase;   // without folder and extension
};

// With '/' as separator, "/opt/krp.exe" gives "/opt" and "krp", while "/krp" keeps "/" as its
// folder. A name whose only dot comes first, such as ".krp", stays whole. Without any separator
// the folder is empty.
Executable Decomposer(const std::string& chemin) {
    const auto position = chemin.rfind(kSeparateur);
    Executable executable;
    if (position != std::string::npos) {
        executable.repertoire = position == 0 ? chemin.substr(0, 1) : chemin.substr(0, position);
    }
    std::string nom = NomDuFichier(chemin);
    const auto point = nom.rfind('.');
    if (point != std::string::npos && point > 0) nom.resize(point);
    executable.nomDeBase = nom;
    return executable;
}

}  // namespace

bool ProgrammeInstalle(const std::string& cheminExecutable) {
    const Executable executable = Decomposer(cheminExecutable);
    const std::string bin = Dossier("bin").chemin();
    const std::string repertoire = Dossier(executable.repertoire).chemin();
    if (repertoire.size() <= bin.size() ||
        repertoire.compare(repertoire.size() - bin.size(), bin.size(), bin) != 0 ||
        repertoire[repertoire.size() - bin.size() - 1] != kSeparateur) {
        return false;
    }
    const std::string prefixe = repertoire.substr(0, repertoire.size() - bin.size());
    return Existe(prefixe + "share" + kSeparateur + "applications" + kSeparateur +
                  "explorateur-krp.desktop");
}

Configuration ChargerConfig(const SourcesConfig& sources) {
    const Executable executable = Decomposer(sources.cheminExecutable);
    const Dossier repertoire(executable.repertoire);

    Configuration configuration;
    const bool installe = sources.estInstalle && sources.estInstalle(sources.cheminExecutable);
    if (sources.repertoireUtilisateur &&
        (installe || !sources.estInscriptible(repertoire.chemin()))) {
        configuration.FichierIni = *sources.repertoireUtilisateur + "explorateur-krp.ini";
    } else {
        configuration.FichierIni = repertoire.fichier(NomDuFichier(executable.nomDeBase) + ".ini");
    }
    // Read back as the folder listed; saved as the path box's text was typed.
    configuration.CheminKRP =
        Dossier(LireIni(configuration.FichierIni, kSection, kCle, kRepertoireParDefaut)).chemin();
    return configuration;
}

Statut EnregistrerConfig(const Configuration& configuration) {
    // The user's settings folder may not exist yet.
    const auto position = configuration.FichierIni.rfind(kSeparateur);
    if (position != std::string::npos && position > 0) {
        (void)CreerRepertoires(configuration.FichierIni.substr(0, position));
    }
    if (auto ecrit =
            EnregistrerIni(configuration.FichierIni, kSection, kCle, configuration.CheminKRP);
        !ecrit) {
        return ecrit;
    }
    // A folder the file does not give back whole (cut, or changed by a conversion) was not
    // saved.
    if (LireIni(configuration.FichierIni, kSection, kCle, "") != configuration.CheminKRP) {
        return Echec{"Le dossier ne se relit pas entier dans " + configuration.FichierIni +
                     "\u00a0: il n'y est pas enregistré tel quel"};
    }
    return Reussite();
}

bool SauverConfig(const Configuration& configuration) {
    return EnregistrerConfig(configuration).reussi();
}

}  // namespace krp
