#include "ui/filtre_lignes.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "ui/conversions.h"
#include "ui/tri_lignes.h"

namespace krp {
namespace {

// Most names are plain ASCII: those are folded here, far faster than through Qt.
bool PlierAscii(std::string_view texte, std::string& sortie) {
    for (const char c : texte) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    for (const char c : texte) {
        // The separators of the index never come from a name.
        const char sur = c == '\x1F' || c == '\n' ? ' ' : c;
        sortie += (sur >= 'A' && sur <= 'Z') ? static_cast<char>(sur - 'A' + 'a') : sur;
    }
    return true;
}

// `qt` makes the text's Qt form, needed only when it is not plain ASCII.
template <typename FormeQt>
void Plier(std::string_view texte, FormeQt&& qt, std::string& sortie) {
    if (PlierAscii(texte, sortie)) return;
    std::string plie = TexteCompare(qt());
    std::replace(plie.begin(), plie.end(), '\x1F', ' ');
    std::replace(plie.begin(), plie.end(), '\n', ' ');
    sortie += plie;
}

}  // namespace

// Letters that are written as two, or that carry their mark in their own shape, searched for
// as the plain letters players type: "coeur" finds "Cœur", "lukasz" finds "Łukasz".
QString SansLigatures(QString texte) {
    static const std::pair<char16_t, const char16_t*> kLettres[] = {
        {u'œ', u"oe"}, {u'æ', u"ae"}, {u'ß', u"ss"}, {u'ø', u"o"},  {u'ł', u"l"},
        {u'đ', u"d"},  {u'ħ', u"h"},  {u'ı', u"i"},  {u'þ', u"th"}, {u'ð', u"d"}};
    for (const auto& [lettre, lettres] : kLettres) {
        if (texte.contains(QChar(lettre))) {
            texte.replace(QChar(lettre), QString::fromUtf16(lettres));
        }
    }
    return texte;
}

std::string TexteCompare(const QString& texte) {
    // The compatibility forms too: "ﬁ" is "fi", "ĳ" is "ij", a full-width letter is the letter.
    const QString decompose = texte.normalized(QString::NormalizationForm_KD);
    QString sansMarques;
    sansMarques.reserve(decompose.size());
    for (const QChar caractere : decompose) {
        if (caractere.category() != QChar::Mark_NonSpacing) sansMarques.append(caractere);
    }
    // ẞ folds to ß, Œ to œ: case first, then the letters.
    return SansLigatures(sansMarques.toCaseFolded()).toStdString();
}

IndexFiltre::IndexFiltre(const LignesCompactes& lignes) : lignes_(lignes) {
    fins_.reserve(lignes.size());
    // The room first, as the texts take it folded (folding seldom makes a text longer).
    std::size_t taille = 0;
    for (std::size_t rang = 0; rang < lignes.size(); ++rang) {
        const VueLigneKRP ligne = lignes[rang];
        taille += ligne.Auteur.size() + ligne.NomNiveau.size() + ligne.Fichier.size() + 3;
    }
    textes_.reserve(taille + taille / 16);
    // Authors and level names repeat across a folder: each is folded once.
    std::unordered_map<std::string_view, std::string> plies;
    const auto plierUnNom = [&](std::string_view nom) {
        auto [place, nouveau] = plies.try_emplace(nom);
        if (nouveau)
            Plier(
                nom, [nom] { return VersQt(std::string(nom)); }, place->second);
        textes_ += place->second;
    };
    for (std::size_t rang = 0; rang < lignes.size(); ++rang) {
        const VueLigneKRP ligne = lignes[rang];
        plierUnNom(ligne.Auteur);
        textes_ += '\x1F';
        plierUnNom(ligne.NomNiveau);
        textes_ += '\x1F';
        const std::string_view fichier = ligne.Fichier;
        Plier(
            fichier, [fichier] { return CheminVersQt(std::string(fichier)); }, textes_);
        textes_ += '\n';
        fins_.push_back(static_cast<std::uint32_t>(textes_.size()));
    }
}

std::vector<std::uint8_t> IndexFiltre::Retenues(const QString& texte) {
    std::vector<std::uint8_t> retenues(lignes_.size(), 0);
    std::string cherche = TexteCompare(texte);
    std::erase_if(cherche, [](char c) { return c == '\x1F' || c == '\n'; });
    if (cherche.empty()) {
        std::fill(retenues.begin(), retenues.end(), 1);
        return retenues;
    }
    const std::string_view textes(textes_);
    if (!dernier_.empty() && cherche.find(dernier_) != std::string::npos) {
        // A text that holds the last one (a character typed after it) is only in the rows
        // whose texts held that one: only those are searched again.
        std::vector<std::uint8_t>& avant = trouvees_;
        for (std::size_t rang = 0; rang < avant.size(); ++rang) {
            if (!avant[rang]) continue;
            const std::size_t debut = rang == 0 ? 0 : fins_[rang - 1];
            avant[rang] =
                textes.substr(debut, fins_[rang] - debut).find(cherche) != std::string_view::npos;
        }
    } else {
        // One search over every row's texts; the row of each hit is then passed over.
        trouvees_.assign(lignes_.size(), 0);
        std::size_t trouvee = 0;  // the row of the last hit: hits come in order
        for (std::size_t position = textes.find(cherche); position != std::string_view::npos;) {
            while (fins_[trouvee] <= position) ++trouvee;
            trouvees_[trouvee] = 1;
            position = textes.find(cherche, fins_[trouvee]);
        }
    }
    dernier_ = cherche;
    std::copy(trouvees_.begin(), trouvees_.end(), retenues.begin());
    bool nombre = false;
    const QString sansBlancs = texte.trimmed();
    const int valeur = sansBlancs.toInt(&nombre, 10);
    if (nombre) {
        for (std::size_t rang = 0; rang < lignes_.size(); ++rang) {
            const VueLigneKRP ligne = lignes_[rang];
            if (ligne.Niveau == valeur || ligne.Taille == valeur) retenues[rang] = 1;
        }
    }
    return retenues;
}

}  // namespace krp
