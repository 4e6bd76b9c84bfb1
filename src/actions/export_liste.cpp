#include "actions/export_liste.h"

#include <array>
#include <charconv>
#include <span>

#include "platform/fichiers.h"
#include "platform/texte.h"

namespace krp {
namespace {

// What a byte asks of a field: quotes around it, or a look at the UTF-8 it is part of.
constexpr std::uint8_t kGuillemets = 1, kNonAscii = 2;
constexpr auto kGenres = [] {
    std::array<std::uint8_t, 256> genres{};
    for (const char c : {';', '"', '\r', '\n'}) genres[static_cast<unsigned char>(c)] = kGuillemets;
    for (int c = 0x80; c < 256; ++c) genres[static_cast<std::size_t>(c)] = kNonAscii;
    return genres;
}();

std::uint8_t Genre(std::string_view texte) {
    std::uint8_t genre = 0;
    for (const char c : texte) genre |= kGenres[static_cast<unsigned char>(c)];
    return genre;
}

// Whether the bytes are UTF-8 as they stand; a folder's names nearly always are.
bool EstUtf8(std::string_view texte) {
    for (std::size_t i = 0; i < texte.size();) {
        if (static_cast<unsigned char>(texte[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t avant = i;
        const char32_t point = LireCodePoint(texte, i);
        if (point == U'\uFFFD' && texte.substr(avant, 3) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

// The blanks a spreadsheet may trim before it reads a cell ("Supprimer les espaces").
bool EstUnBlanc(char32_t point) {
    return point == U' ' || (point >= U'\t' && point <= U'\r') || point == 0x85 || point == 0xA0 ||
           point == 0x1680 || (point >= 0x2000 && point <= 0x200B) || point == 0x2028 ||
           point == 0x2029 || point == 0x202F || point == 0x205F || point == 0x3000 ||
           point == 0xFEFF;
}

// A spreadsheet runs a cell that starts so as a formula, also after blanks it trims: a name
// from someone else's record must stay a name.
bool CommeUneFormule(std::string_view texte) {
    if (texte.empty()) return false;
    if (texte[0] == '\t' || texte[0] == '\r') return true;
    for (std::size_t i = 0; i < texte.size();) {
        const char32_t point = LireCodePoint(texte, i);
        if (EstUnBlanc(point)) continue;
        return point == U'=' || point == U'+' || point == U'-' || point == U'@';
    }
    return false;
}

// The field made of the pieces, as UTF-8 (bytes that are not become U+FFFD), between quotes
// when it holds a separator, a quote or a line end.
void AjouterChamp(std::string& sortie, std::string_view debut, std::uint8_t genreDebut,
                  std::string_view suite = {}, std::uint8_t genreSuite = 0) {
    const std::uint8_t genre = genreDebut | genreSuite;
    const bool formule = CommeUneFormule(debut.empty() ? suite : debut);
    if (genre == 0 || (genre == kNonAscii && EstUtf8(debut) && EstUtf8(suite))) {
        if (formule) sortie += '\'';
        sortie += debut;
        sortie += suite;
        return;
    }
    const bool guillemets = (genre & kGuillemets) != 0;
    if (guillemets) sortie += '"';
    if (formule) sortie += '\'';
    for (const std::string_view morceau : {debut, suite}) {
        for (std::size_t i = 0; i < morceau.size();) {
            const char32_t point = LireCodePoint(morceau, i);
            if (point == U'"') sortie += '"';
            AjouterCodePoint(sortie, point);
        }
    }
    if (guillemets) sortie += '"';
}

void AjouterChamp(std::string& sortie, std::string_view texte) {
    AjouterChamp(sortie, texte, Genre(texte));
}

void AjouterNombre(std::string& sortie, int nombre) {
    char chiffres[12];
    const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, nombre).ptr;
    sortie.append(chiffres, fin);
}

}  // namespace

void AjouterChampCSV(std::string& sortie, std::string_view texte) { AjouterChamp(sortie, texte); }

LignesCSV::LignesCSV(std::string repertoire)
    : repertoire_(std::move(repertoire)), genreDuRepertoire_(Genre(repertoire_)) {}

std::string_view LignesCSV::Entete() {
    return "\xEF\xBB\xBF"
           "Auteur;Nom du niveau;Niveau;Taille;Fichier;Chemin\r\n";
}

void LignesCSV::AjouterRepete(std::string& sortie, Precedent& precedent, std::string_view texte) {
    if (!precedent.valide || precedent.texte != texte) {
        precedent.texte.assign(texte);
        precedent.champ.clear();
        AjouterChamp(precedent.champ, texte);
        precedent.valide = true;
    }
    sortie += precedent.champ;
}

void LignesCSV::Ajouter(std::string& sortie, const VueLigneKRP& ligne) {
    AjouterRepete(sortie, auteur_, ligne.Auteur);
    sortie += ';';
    AjouterRepete(sortie, niveau_, ligne.NomNiveau);
    sortie += ';';
    AjouterNombre(sortie, ligne.Niveau);
    sortie += ';';
    AjouterNombre(sortie, ligne.Taille);
    sortie += ';';
    const std::uint8_t genreDuFichier = Genre(ligne.Fichier);
    AjouterChamp(sortie, ligne.Fichier, genreDuFichier);
    sortie += ';';
    AjouterChamp(sortie, repertoire_, genreDuRepertoire_, ligne.Fichier, genreDuFichier);
    sortie += "\r\n";
}

std::string TexteCSV(const std::string& repertoire, const LignesAExporter& lignes) {
    // The room is counted first: the text is never moved while it grows.
    std::size_t taille = LignesCSV::Entete().size();
    for (std::size_t rang = 0; rang < lignes.nombre; ++rang) {
        const VueLigneKRP ligne = lignes.ligne(rang);
        taille += ligne.Auteur.size() + ligne.NomNiveau.size() + 2 * ligne.Fichier.size() +
                  repertoire.size() + 24;
    }
    std::string texte;
    texte.reserve(taille + taille / 16);
    texte += LignesCSV::Entete();
    LignesCSV csv(repertoire);
    for (std::size_t rang = 0; rang < lignes.nombre; ++rang) csv.Ajouter(texte, lignes.ligne(rang));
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
