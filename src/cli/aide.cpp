/*
 * Builds the two texts that the command line gives about itself, its version and its help. Both
 * functions only return a string ending with a line end; Executer writes it and chooses the exit
 * code. The help states in prose what the commands do, and nothing ties it to their code, so a
 * change to a command, an option or an exit code must be carried over by hand.
 */
#include "cli/commandes.h"
#include "version.h"

namespace krp::cli {

std::string Version() {
    return "explorateur-krp-cli " + std::to_string(version::majeur) + "." +
           std::to_string(version::mineur) + "." + std::to_string(version::correctif) + "." +
           std::to_string(version::revision) + "\n";
}

std::string Aide() {
    // In a raw string, spaces and line ends are printed as they stand. The text begins right after
    // the parenthesis so that no blank line comes first.
    return R"(Usage : explorateur-krp-cli COMMANDE [OPTIONS] ARGUMENTS

Les fichiers KRP d'un dossier, comme la fenêtre d'Explorateur KRP les traite.

Commandes :
  list DOSSIER [--json | --csv]     les enregistrements du dossier, comme la liste
  show FICHIER.krp [--json]         ce que montre « Détails »
  check DOSSIER [--json]            ce que montre « Vérifier le dossier »
  export FICHIER.krp [-o TEXTE]     les mouvements comme la copie les donne
  import FICHIER.krp [TEXTE | -]    remplace les mouvements par ceux du texte
                                    (l'entrée standard sans TEXTE ou avec -)
  set-author FICHIER.krp... NOM     change l'auteur d'enregistrements
  set-author --all DOSSIER NOM      écrit l'auteur dans tout le dossier (« Modifier »)
  set-level FICHIER.krp... NOM      change le nom du niveau d'enregistrements
  compare A.krp B.krp [--json]      ce qui diffère entre deux enregistrements
  undo DOSSIER                      annule la dernière modification du dossier

Options :
  --json          un document JSON sur la sortie standard
  --csv           la liste en CSV : UTF-8 avec BOM, séparateur « ; »
  -o FICHIER      écrit le texte dans FICHIER plutôt que sur la sortie standard
  --dry-run       montre ce qui changerait, sans rien écrire
  --yes, -y       répond oui aux questions, sans les poser
  --sans-journal  ne garde pas de copie pour l'annulation
  --help, -h      cette aide
  --version, -V   la version

Sans --yes, une question n'est posée que si l'entrée standard est un terminal ; sinon rien
n'est écrit. Les données vont sur la sortie standard, les messages sur l'erreur standard.

Codes de sortie :
  0  fait
  1  check a trouvé des problèmes, ou compare une différence
  2  erreur d'usage
  3  échec : rien n'est écrit
  4  certains enregistrements écrits, d'autres non
)";
}

}  // namespace krp::cli
