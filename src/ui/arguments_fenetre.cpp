#include "ui/arguments_fenetre.h"

#include <QDir>

#include "platform/fichiers.h"
#include "ui/conversions.h"
#include "version.h"

namespace krp {

ArgumentsFenetre LireArgumentsFenetre(const std::vector<std::string>& arguments) {
    ArgumentsFenetre lus;
    bool options = true;
    for (const std::string& argument : arguments) {
        if (options && argument == "--") {
            options = false;
        } else if (options && (argument == "--help" || argument == "-h")) {
            return ArgumentsFenetre{ArgumentsFenetre::Demande::Aide, {}, {}};
        } else if (options && argument == "--version") {
            return ArgumentsFenetre{ArgumentsFenetre::Demande::Version, {}, {}};
        } else if (options && argument.size() > 1 && argument[0] == '-') {
            if (lus.erreur.empty()) {
                lus.erreur = "explorateur-krp\u00a0: option inconnue «\u00a0" + argument +
                             "\u00a0». Un nom qui commence par «\u00a0-\u00a0» se donne après "
                             "«\u00a0--\u00a0». Voyez «\u00a0explorateur-krp --help\u00a0».\n";
            }
        } else {
            lus.chemins.push_back(argument);
        }
    }
    if (!lus.erreur.empty()) lus.demande = ArgumentsFenetre::Demande::Erreur;
    return lus;
}

std::string AideFenetre() {
    return "Utilisation\u00a0: explorateur-krp [DOSSIER | FICHIER.krp]\n"
           "\n"
           "Ouvre la fenêtre d'Explorateur KRP sur le dossier donné, ou sur le dossier d'un\n"
           "enregistrement .krp, qu'elle sélectionne dans la liste\u202f; sans nom, sur le "
           "dossier\n"
           "de la dernière fois. Parmi plusieurs noms, le premier dossier ou fichier .krp, "
           "comme\n"
           "lorsqu'on les dépose sur la fenêtre.\n"
           "\n"
           "  -h, --help   affiche cette aide\n"
           "  --version    affiche la version\n"
           "  --           la suite est faite de noms, même ceux qui commencent par "
           "«\u00a0-\u00a0»\n"
           "\n"
           "Pour les scripts\u00a0: explorateur-krp-cli (voyez «\u00a0man "
           "explorateur-krp-cli\u00a0»).\n";
}

std::string VersionFenetre() {
    return "explorateur-krp " + std::to_string(version::majeur) + "." +
           std::to_string(version::mineur) + "." + std::to_string(version::correctif) + "." +
           std::to_string(version::revision) + "\n";
}

std::optional<Depot> DepotDesArguments(const std::vector<std::string>& chemins) {
    for (const std::string& chemin : chemins) {
        if (chemin.empty()) continue;
        // "." and "niveaux/../autres" as the path box would show them: whole and clean.
        const QString absolu =
            QDir::cleanPath(QDir::current().absoluteFilePath(CheminVersQt(chemin)));
        if (auto depot = DepotDuChemin(CheminDepuisQt(absolu))) return depot;
    }
    return std::nullopt;
}

std::string RienAOuvrir(const std::vector<std::string>& chemins) {
    const std::string fin = "\u00a0: la fenêtre s'ouvre sur le dossier de la dernière fois.";
    if (chemins.size() == 1) {
        const std::string& chemin = chemins.front();
        const char* cause =
            Existe(chemin) ? "n'est ni un dossier ni un fichier .krp" : "n'existe pas";
        return "«\u00a0" + chemin + "\u00a0» " + cause + fin;
    }
    return "Aucun des " + std::to_string(chemins.size()) +
           " noms donnés n'est un dossier ou un fichier .krp" + fin;
}

}  // namespace krp
