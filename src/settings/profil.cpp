/*
 * Reads and edits INI text held in memory, without touching a file. Both public functions skip the
 * mark, cut the text into lines, then look for the section and, within its bounds, the key. A
 * Ligne is a view that keeps its terminator, so the lines joined in order give the text back
 * exactly, and a write only has to swap or add one piece. The views borrow from the caller's text,
 * which must outlive them; only the returned strings own their characters.
 */
#include "settings/profil.h"

#include <vector>

namespace krp {
namespace {

constexpr std::string_view kBlancs = " \t";
// The UTF-8 byte-order mark that Notepad puts before the first line.
constexpr std::string_view kMarqueUtf8 = "\xEF\xBB\xBF";

std::string_view SansMarque(std::string_view contenu) {
    if (contenu.starts_with(kMarqueUtf8)) contenu.remove_prefix(kMarqueUtf8.size());
    return contenu;
}

// For " a b ", debut is 1 and the last kept position 3, so 3 - 1 + 1 = 3 characters remain: "a b".
// An all-blank text leaves early, before the subtraction could work on npos.
std::string_view SansBlancs(std::string_view texte) {
    const auto debut = texte.find_first_not_of(kBlancs);
    if (debut == std::string_view::npos) return {};
    return texte.substr(debut, texte.find_last_not_of(kBlancs) - debut + 1);
}

// Folds only A to Z, whatever the locale: LISTE equals Liste, but an accented capital differs from
// its small letter, since their UTF-8 bytes are compared as they are.
bool MemeNom(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto minuscule = [](char c) {
            return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        };
        if (minuscule(a[i]) != minuscule(b[i])) return false;
    }
    return true;
}

// One line of the file, with its terminator.
struct Ligne {
    std::string_view brute;
    std::string_view contenu() const {
        std::string_view texte = brute;
        // LF goes first, because in a CRLF line the CR is last only once the LF is gone.
        // SansBlancs would not remove either.
        if (!texte.empty() && texte.back() == '\n') texte.remove_suffix(1);
        if (!texte.empty() && texte.back() == '\r') texte.remove_suffix(1);
        return SansBlancs(texte);
    }
    bool estEntete() const { return contenu().starts_with('['); }
    std::string_view nomDeSection() const {
        // Only for a header line: on an empty content, substr(1) would throw. Without a ']' the
        // name runs to the end of the line.
        std::string_view texte = contenu().substr(1);
        return SansBlancs(texte.substr(0, texte.find(']')));
    }
    // For a key line: the key's name; empty otherwise.
    std::string_view cle() const {
        const std::string_view texte = contenu();
        if (texte.starts_with(';') || texte.starts_with('[')) return {};
        // The first '=' splits the line: in a=b=c the key is a and the value b=c.
        const auto egal = texte.find('=');
        return egal == std::string_view::npos ? std::string_view{}
                                              : SansBlancs(texte.substr(0, egal));
    }
    std::string_view valeur() const {
        // Meant for a line where cle() found a name, so an '=' is there. A ';' after the value
        // does not start a comment: it stays part of the value.
        std::string_view texte = SansBlancs(contenu().substr(contenu().find('=') + 1));
        if (texte.size() >= 2 && (texte.front() == '"' || texte.front() == '\'') &&
            texte.back() == texte.front()) {
            texte = texte.substr(1, texte.size() - 2);
        }
        return texte;
    }
};

std::vector<Ligne> Decouper(std::string_view contenu) {
    std::vector<Ligne> lignes;
    while (!contenu.empty()) {
        const auto fin = contenu.find('\n');
        // "a\nb" gives "a\n" and "b", while "a\n" gives one line and no empty one after it. Only
        // the last line can therefore lack its LF.
        const auto longueur = fin == std::string_view::npos ? contenu.size() : fin + 1;
        lignes.push_back(Ligne{contenu.substr(0, longueur)});
        contenu.remove_prefix(longueur);
    }
    return lignes;
}

// Where the first matching section stands: its header line, and the line after its last.
struct Place {
    std::size_t entete;
    std::size_t fin;
};

std::optional<Place> TrouverSection(const std::vector<Ligne>& lignes, std::string_view section) {
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        // The header test must come first, since nomDeSection() needs a line that starts with '['.
        if (!lignes[i].estEntete() || !MemeNom(lignes[i].nomDeSection(), section)) continue;
        std::size_t fin = i + 1;
        while (fin < lignes.size() && !lignes[fin].estEntete()) ++fin;
        return Place{i, fin};
    }
    return std::nullopt;
}

std::optional<std::size_t> TrouverCle(const std::vector<Ligne>& lignes, const Place& place,
                                      std::string_view cle) {
    for (std::size_t i = place.entete + 1; i < place.fin; ++i) {
        const auto nom = lignes[i].cle();
        // Comments, blank lines and lines without '=' have an empty name, so they are skipped even
        // when the key asked for is empty.
        if (!nom.empty() && MemeNom(nom, cle)) return i;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ValeurDuProfil(std::string_view contenu, std::string_view section,
                                          std::string_view cle) {
    const auto lignes = Decouper(SansMarque(contenu));
    const auto place = TrouverSection(lignes, section);
    if (!place) return std::nullopt;
    const auto ligne = TrouverCle(lignes, *place, cle);
    if (!ligne) return std::nullopt;
    return std::string(lignes[*ligne].valeur());
}

std::optional<std::string> ProfilAvecValeur(std::string_view contenu, std::string_view section,
                                            std::string_view cle, std::string_view valeur) {
    // A line end inside the value would be read back as the start of another line.
    if (valeur.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
    // valeur() removes one pair of quotes, so a value already quoted gets a second pair: "x" is
    // written ""x"" and reads back as "x". A lone quote character is too short to be taken for a
    // pair and is written bare.
    const bool entreGuillemets =
        SansBlancs(valeur).size() != valeur.size() ||
        (valeur.size() >= 2 && (valeur.front() == '"' || valeur.front() == '\'') &&
         valeur.back() == valeur.front());
    const std::string ecrite =
        entreGuillemets ? "\"" + std::string(valeur) + "\"" : std::string(valeur);
    const std::string_view lu = SansMarque(contenu);
    const auto lignes = Decouper(lu);
    const std::string nouvelle = std::string(cle) + "=" + ecrite + "\n";

    // lignes.size() is no line's index, so here it stands for "no line to replace" and "insert
    // after the last line".
    std::size_t remplacee = lignes.size();  // the line to replace, if any
    std::size_t insertion = lignes.size();  // where to insert otherwise
    std::string ajout;
    if (const auto place = TrouverSection(lignes, section)) {
        if (const auto ligne = TrouverCle(lignes, *place, cle)) {
            remplacee = *ligne;
            insertion = *ligne;
        } else {
            // After the section's last line that holds anything, before its blank lines.
            insertion = place->fin;
            // Stops just after the header at the latest, so a section with no content gets its key
            // directly under its header.
            while (insertion > place->entete + 1 && lignes[insertion - 1].contenu().empty()) {
                --insertion;
            }
        }
        ajout = nouvelle;
    } else {
        ajout = "[" + std::string(section) + "]\n" + nouvelle;
    }

    std::string resultat(contenu.substr(0, contenu.size() - lu.size()));  // the mark stays
    resultat.reserve(contenu.size() + ajout.size() + 1);
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        if (i == insertion) resultat += ajout;
        if (i == remplacee) continue;
        resultat += lignes[i].brute;
    }
    if (insertion == lignes.size()) {
        // The last line may lack its LF, and the addition would then run on from it. Nothing is
        // added when only the mark, or nothing at all, has been written, so an empty file does not
        // begin with a blank line.
        if (resultat.size() > contenu.size() - lu.size() && !resultat.ends_with('\n'))
            resultat += '\n';
        resultat += ajout;
    }
    return resultat;
}

}  // namespace krp
