#include "cli/table_commandes.h"

#include <array>

#include "cli/commandes.h"
#include "version.h"

namespace krp::cli {
namespace {

constexpr std::array kOptions{
    OptionCli{"--json", "", "", "un document JSON sur la sortie standard"},
    OptionCli{"--csv", "", "", "la liste en CSV, comme l'export de la fenêtre"},
    OptionCli{"--null", "-0", "", "les champs bruts, chacun suivi d'un octet nul"},
    OptionCli{"--output", "-o", "FICHIER",
              "le texte dans FICHIER («\u00A0-\u00A0», la sortie standard)"},
    OptionCli{"--all", "", "", "tous les enregistrements du dossier, comme «\u00A0Modifier\u00A0»"},
    OptionCli{"--dry-run", "", "", "montre ce qui changerait, sans rien écrire"},
    OptionCli{"--yes", "-y", "", "répond oui aux questions, sans les poser"},
    OptionCli{"--sans-journal", "", "", "ne garde pas de copie dans le journal d'annulation"},
    OptionCli{"--force", "", "",
              "écrit aussi dans un fichier sans .krp, accepte un NOM qui ressemble à un fichier"},
    OptionCli{"--quiet", "-q", "", "sans le résumé qui suit une écriture"},
    OptionCli{"--help", "-h", "", "cette aide\u202F; après une commande, l'aide de la commande"},
    OptionCli{"--version", "-V", "", "la version"},
};

constexpr std::array kCommandes{
    CommandeCli{"list", "DOSSIER", 1, 1, " --json --csv --null ",
                "les enregistrements du dossier, comme la liste", Lister},
    CommandeCli{"show", "FICHIER.krp...", 1, kSansLimite, " --json ",
                "ce que montre «\u00A0Détails\u00A0», pour chaque enregistrement", Montrer},
    CommandeCli{"check", "DOSSIER", 1, 1, " --json ",
                "ce que montre «\u00A0Vérifier le dossier\u00A0»", Verifier},
    CommandeCli{"export", "FICHIER.krp", 1, 1, " --output --dry-run --quiet ",
                "les mouvements comme la copie les donne", Exporter},
    CommandeCli{"import", "FICHIER.krp [TEXTE | -]", 1, 2,
                " --dry-run --yes --sans-journal --force --quiet ",
                "remplace les mouvements (sans TEXTE ou avec «\u00A0-\u00A0», l'entrée standard)",
                Importer, true},
    CommandeCli{"set-author", "FICHIER.krp... NOM\n--all DOSSIER NOM", 2, kSansLimite,
                " --all --dry-run --yes --sans-journal --force --quiet ",
                "change l'auteur, en une seule modification à annuler\n"
                "écrit l'auteur dans tout le dossier («\u00A0Modifier\u00A0»)",
                ChangerAuteur, true},
    CommandeCli{"set-level", "FICHIER.krp... NOM", 2, kSansLimite,
                " --dry-run --yes --sans-journal --force --quiet ",
                "change le nom du niveau, en une seule modification à annuler", ChangerNiveau,
                true},
    CommandeCli{"compare", "A.krp B.krp", 2, 2, " --json ",
                "ce qui diffère entre deux enregistrements", Comparer},
    CommandeCli{"undo", "DOSSIER", 1, 1, " --dry-run --yes --quiet ",
                "annule la dernière modification du dossier", Annuler, true},
    CommandeCli{"best", "DOSSIER", 1, 1, " --json --csv --null ",
                "la meilleure solution de chaque niveau («\u00A0Meilleures solutions\u00A0»)",
                Meilleures},
    CommandeCli{"merge", "SOURCE DOSSIER", 2, 2, " --dry-run --yes --sans-journal --quiet ",
                "copie les enregistrements de SOURCE qui manquent à DOSSIER", Fusionner, true},
};

// The lines of a text, each without its end.
template <typename F>
void ChaqueLigne(std::string_view texte, F&& faire) {
    for (std::size_t debut = 0;;) {
        const std::size_t fin = texte.find('\n', debut);
        faire(texte.substr(debut, fin == std::string_view::npos ? fin : fin - debut));
        if (fin == std::string_view::npos) return;
        debut = fin + 1;
    }
}

std::string_view Ligne(std::string_view texte, std::size_t rang) {
    std::string_view trouvee;
    std::size_t k = 0;
    ChaqueLigne(texte, [&](std::string_view ligne) {
        if (k++ == rang) trouvee = ligne;
    });
    return trouvee;
}

// Characters, not bytes: the help is aligned as a terminal shows it.
std::size_t Largeur(std::string_view texte) {
    std::size_t largeur = 0;
    for (const char c : texte) largeur += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return largeur;
}

void Colonnes(std::string& texte, std::string_view gauche, std::string_view droite,
              std::size_t largeur) {
    texte += "  ";
    texte += gauche;
    texte.append(largeur > Largeur(gauche) ? largeur - Largeur(gauche) : 1, ' ');
    texte += droite;
    texte += '\n';
}

std::string NomDeLOption(const OptionCli& option) {
    std::string nom(option.longue);
    if (!option.courte.empty()) nom = std::string(option.courte) + ", " + nom;
    if (!option.valeur.empty()) nom += " " + std::string(option.valeur);
    return nom;
}

void AjouterOptions(std::string& texte, const CommandeCli* commande) {
    texte += "Options\u00A0:\n";
    for (const OptionCli& option : kOptions) {
        if (commande && !Accepte(*commande, option) && option.longue != "--help") continue;
        Colonnes(texte, NomDeLOption(option), option.aide, 22);
    }
}

constexpr std::string_view kCodes =
    "\nSans --yes, une question n'est posée que si l'entrée standard est un terminal\u202F; sinon "
    "rien\nn'est écrit. Les données vont sur la sortie standard, les messages sur l'erreur "
    "standard.\nUn nom de fichier qui commence par «\u00A0-\u00A0» s'écrit après «\u00A0--\u00A0» "
    "(ou ./-nom.krp).\n\n"
    "Codes de sortie\u00A0:\n"
    "  0  fait (une question à laquelle on répond non\u00A0: rien n'est écrit)\n"
    "  1  check a trouvé des problèmes, ou compare une différence\n"
    "  2  erreur d'utilisation, rien n'est lu ni écrit (aussi\u00A0: un NOM qui ressemble à un\n"
    "     fichier, un fichier qui ne finit pas par .krp, une question sans terminal ni --yes)\n"
    "  3  échec\u00A0: rien n'est écrit, ou la sortie n'a pas pu être écrite\n"
    "  4  certains enregistrements traités, d'autres non (chacun nommé sur l'erreur standard)\n";

}  // namespace

std::span<const OptionCli> Options() { return kOptions; }
std::span<const CommandeCli> Commandes() { return kCommandes; }

const CommandeCli* CommandeNommee(std::string_view nom) {
    for (const CommandeCli& commande : kCommandes) {
        if (commande.nom == nom) return &commande;
    }
    return nullptr;
}

const OptionCli* OptionNommee(std::string_view nom) {
    for (const OptionCli& option : kOptions) {
        if (nom == option.longue || (!option.courte.empty() && nom == option.courte))
            return &option;
    }
    return nullptr;
}

bool Accepte(const CommandeCli& commande, const OptionCli& option) {
    return commande.options.find(" " + std::string(option.longue) + " ") != std::string::npos;
}

std::string Version() {
    return "explorateur-krp-cli " + std::to_string(version::majeur) + "." +
           std::to_string(version::mineur) + "." + std::to_string(version::correctif) + "." +
           std::to_string(version::revision) + "\n";
}

std::string Aide() {
    std::string texte =
        "Utilisation\u00A0: explorateur-krp-cli COMMANDE [OPTIONS] ARGUMENTS\n"
        "              explorateur-krp-cli COMMANDE --help\n\n"
        "Les enregistrements d'un dossier, comme la fenêtre d'Explorateur KRP les traite.\n\n"
        "Commandes\u00A0:\n";
    for (const CommandeCli& commande : kCommandes) {
        std::size_t rang = 0;
        ChaqueLigne(commande.arguments, [&](std::string_view forme) {
            Colonnes(texte, std::string(commande.nom) + " " + std::string(forme),
                     Ligne(commande.aide, rang++), 34);
        });
    }
    texte += '\n';
    AjouterOptions(texte, nullptr);
    texte += kCodes;
    return texte;
}

std::string AideDe(const CommandeCli& commande) {
    std::string texte;
    std::size_t rang = 0;
    ChaqueLigne(commande.arguments, [&](std::string_view forme) {
        texte += rang == 0 ? "Utilisation\u00A0: " : "              ";
        texte += "explorateur-krp-cli " + std::string(commande.nom) + " " + std::string(forme) +
                 " [OPTIONS]\n";
        ++rang;
    });
    texte += '\n';
    ChaqueLigne(commande.aide, [&](std::string_view ligne) {
        texte += ligne;
        texte += '\n';
    });
    texte += '\n';
    AjouterOptions(texte, &commande);
    texte += kCodes;
    return texte;
}

}  // namespace krp::cli
