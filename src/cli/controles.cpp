#include "cli/controles.h"

#include "actions/textes_affiches.h"
#include "platform/code_page.h"
#include "platform/fichiers.h"
#include "platform/texte.h"
#include "records/format_krp.h"

namespace krp::cli {

Statut CheminAcceptable(const std::string& chemin) {
    if (chemin.empty()) return Echec{"chemin vide"};
    if (chemin.size() > kCheminMaximum) {
        return Echec{"chemin trop long (" + ChiffresGroupes(chemin.size()) +
                     " octets\u202F; au plus " + ChiffresGroupes(kCheminMaximum) +
                     ")\u00A0: " + Citation(chemin, 40)};
    }
    return Reussite();
}

Statut NomAcceptable(const std::string& nom) {
    if (nom.empty()) return Echec{"le nom est vide"};
    if (nom.find_first_of("\r\n") != std::string::npos)
        return Echec{"le nom contient une fin de ligne\u00A0: " + Citation(nom)};
    if (TexteLisible(nom) != nom) return Echec{"le nom n'est pas un texte UTF-8 valide"};
    return Reussite();
}

namespace {

bool FinitParKrpSansCasse(std::string_view texte) {
    if (texte.size() < 4) return false;
    const std::string_view fin = texte.substr(texte.size() - 4);
    return fin[0] == '.' && (fin[1] | 0x20) == 'k' && (fin[2] | 0x20) == 'r' &&
           (fin[3] | 0x20) == 'p';
}

}  // namespace

Statut NomPasUnFichier(const std::string& nom) {
    if (!FinitParKrpSansCasse(nom) && NatureDe(nom) == NatureChemin::Absent) return Reussite();
    return Echec{"le NOM «\u00A0" + TexteLisible(nom) +
                 "\u00A0» ressemble à un fichier\u00A0: le NOM a-t-il été oublié\u202F? Rien "
                 "n'est écrit (--force pour l'écrire quand même)"};
}

Statut FinitParKrp(const std::string& chemin) {
    if (FinitParKrpSansCasse(chemin)) return Reussite();
    return Echec{"«\u00A0" + TexteLisible(chemin) +
                 "\u00A0» ne finit pas par .krp\u00A0: ce n'est sans doute pas un "
                 "enregistrement. Rien n'est écrit (--force pour l'écrire quand même)"};
}

Statut EstUnFichier(const std::string& chemin) {
    switch (NatureDe(chemin)) {
        case NatureChemin::Fichier:
            return Reussite();
        case NatureChemin::Absent:
            return Echec{"Fichier introuvable\u00A0: " + TexteLisible(chemin)};
        case NatureChemin::Repertoire:
            return Echec{"«\u00A0" + TexteLisible(chemin) +
                         "\u00A0» est un dossier, pas un fichier"};
        case NatureChemin::Autre:
            break;
    }
    return Echec{"«\u00A0" + TexteLisible(chemin) + "\u00A0» n'est pas un fichier ordinaire"};
}

Statut EstUnDossier(const std::string& chemin) {
    switch (NatureDe(chemin)) {
        case NatureChemin::Repertoire:
            return Reussite();
        case NatureChemin::Absent:
            return Echec{"Dossier introuvable\u00A0: " + TexteLisible(chemin)};
        case NatureChemin::Fichier:
        case NatureChemin::Autre:
            break;
    }
    return Echec{"«\u00A0" + TexteLisible(chemin) + "\u00A0» n'est pas un dossier"};
}

std::optional<std::string> NomTelQuEcrit(const std::string& nom) {
    // Cuts the name, then converts it to Windows-1252 and back, so the result shows both losses.
    // "Zoë" comes back unchanged and gives nullopt, while "Ωmega" comes back as "?mega".
    const std::string ecrit =
        Cp1252VersUtf8(Utf8VersCp1252(PremiersCaracteres(nom, kLargeurTexte)));
    if (ecrit == nom) return std::nullopt;
    return ecrit;
}

}  // namespace krp::cli
