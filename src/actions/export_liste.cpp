#include "actions/export_liste.h"

#include <span>

#include "platform/fichiers.h"
#include "platform/texte.h"

namespace krp {
namespace {

// The text as UTF-8 (bytes that are not become U+FFFD), between quotes when it holds a
// separator, a quote or a line end.
void AjouterTexte(std::string& sortie, std::string_view texte) {
    bool guillemets = false;
    bool ascii = true;
    for (const char c : texte) {
        guillemets = guillemets || c == ';' || c == '"' || c == '\r' || c == '\n';
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    }
    if (guillemets) sortie += '"';
    // A spreadsheet runs a cell that starts so as a formula: a name from someone else's
    // record must stay a name.
    if (!texte.empty() && (texte[0] == '=' || texte[0] == '+' || texte[0] == '-' ||
                           texte[0] == '@' || texte[0] == '\t' || texte[0] == '\r')) {
        sortie += '\'';
    }
    if (ascii && !guillemets) {
        sortie += texte;
        return;
    }
    for (std::size_t i = 0; i < texte.size();) {
        const char32_t point = LireCodePoint(texte, i);
        if (point == U'"') sortie += '"';
        AjouterCodePoint(sortie, point);
    }
    if (guillemets) sortie += '"';
}

}  // namespace

std::string TexteCSV(const std::string& repertoire, const LignesAExporter& lignes) {
    std::string texte =
        "\xEF\xBB\xBF"
        "Auteur;Nom du niveau;Niveau;Taille;Fichier;Chemin\r\n";
    texte.reserve(texte.size() + lignes.nombre * (64 + repertoire.size()));
    std::string chemin;
    for (std::size_t rang = 0; rang < lignes.nombre; ++rang) {
        const VueLigneKRP ligne = lignes.ligne(rang);
        AjouterTexte(texte, ligne.Auteur);
        texte += ';';
        AjouterTexte(texte, ligne.NomNiveau);
        texte += ';';
        texte += std::to_string(ligne.Niveau);
        texte += ';';
        texte += std::to_string(ligne.Taille);
        texte += ';';
        AjouterTexte(texte, ligne.Fichier);
        texte += ';';
        chemin.assign(repertoire);
        chemin += ligne.Fichier;
        AjouterTexte(texte, chemin);
        texte += "\r\n";
    }
    return texte;
}

std::optional<std::string> ExporterLaListe(const std::string& repertoire,
                                           const LignesAExporter& lignes,
                                           ServiceDialogues& dialogues) {
    const auto chemin = dialogues.ChoisirFichierAEnregistrer(
        {"Exporter la liste", repertoire, "liste-krp.csv", "Fichiers CSV (*.csv)"});
    if (!chemin) return std::nullopt;
    SablierActif sablier(dialogues);
    const std::string texte = TexteCSV(repertoire, lignes);
    const auto octets =
        std::span(reinterpret_cast<const std::uint8_t*>(texte.data()), texte.size());
    const Statut ecrit = RemplacerFichier(*chemin, octets, false);
    sablier.Restaurer();
    if (!ecrit) {
        InformerErreur(dialogues, ecrit.description());
        return std::nullopt;
    }
    return chemin;
}

}  // namespace krp
