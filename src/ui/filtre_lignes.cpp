#include "ui/filtre_lignes.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "ui/conversions.h"
#include "ui/motif.h"
#include "ui/tri_lignes.h"

namespace krp {
namespace {

// The separators of the index never come from a name.
char PlieAscii(unsigned char c) {
    return c == '\x1F' || c == '\n' ? ' '
           : c >= 'A' && c <= 'Z'   ? static_cast<char>(c - 'A' + 'a')
                                    : static_cast<char>(c);
}

// The first characters past ASCII, to U+024F, folded as TexteCompare folds each: they
// decompose into letters and marks only, so that a text of them folds character by
// character. Made once, from TexteCompare itself.
constexpr char32_t kFinDesLatins = 0x250;
const std::array<std::string, kFinDesLatins - 0x80>& PliesLatins() {
    static const auto table = [] {
        std::array<std::string, kFinDesLatins - 0x80> plies;
        for (char32_t point = 0x80; point < kFinDesLatins; ++point)
            plies[point - 0x80] = TexteCompare(QString(QChar(static_cast<char16_t>(point))));
        return plies;
    }();
    return table;
}

// Most names are ASCII, or Latin letters with their accents: those are folded here, far
// faster than through Qt. False, with nothing added, for any other text.
bool PlierLatin(std::string_view texte, std::string& sortie) {
    const std::size_t debut = sortie.size();
    const auto& latins = PliesLatins();
    for (std::size_t i = 0; i < texte.size();) {
        const auto c = static_cast<unsigned char>(texte[i]);
        if (c < 0x80) {
            sortie += PlieAscii(c);
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xC9 && i + 1 < texte.size() &&
            (static_cast<unsigned char>(texte[i + 1]) & 0xC0) == 0x80) {
            const char32_t point =
                (char32_t{c} & 0x1F) << 6 | (static_cast<unsigned char>(texte[i + 1]) & 0x3F);
            if (point < kFinDesLatins) {
                sortie += latins[point - 0x80];
                i += 2;
                continue;
            }
        }
        sortie.resize(debut);
        return false;
    }
    return true;
}

// `qt` makes the text's Qt form, needed only when it is neither ASCII nor Latin.
template <typename FormeQt>
void Plier(std::string_view texte, FormeQt&& qt, std::string& sortie) {
    if (PlierLatin(texte, sortie)) return;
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

std::string TexteComparePlie(std::string_view utf8) {
    std::string plie;
    Plier(
        utf8, [utf8] { return VersQt(std::string(utf8)); }, plie);
    return plie;
}

IndexFiltre::IndexFiltre(const LignesCompactes& lignes) : lignes_(lignes) {
    // Each author and level name once, whatever the rows that share it.
    longueursNoms_.reserve(lignes.nombreDeNoms());
    for (std::uint32_t numero = 0; numero < lignes.nombreDeNoms(); ++numero) {
        const std::size_t debut = noms_.size();
        const std::string_view nom = lignes.nom(numero);
        Plier(
            nom, [nom] { return VersQt(std::string(nom)); }, noms_);
        noms_ += '\n';
        longueursNoms_.push_back(static_cast<std::uint16_t>(noms_.size() - debut));
    }
    // The room first, as the names take it folded (folding seldom makes a name longer).
    std::size_t taille = 0;
    for (std::size_t rang = 0; rang < lignes.size(); ++rang)
        taille += lignes[rang].Fichier.size() + 1;
    fichiers_.reserve(taille + taille / 16);
    longueurs_.reserve(lignes.size());
    for (std::size_t rang = 0; rang < lignes.size(); ++rang) {
        const std::size_t debut = fichiers_.size();
        const std::string_view fichier = lignes[rang].Fichier;
        Plier(
            fichier, [fichier] { return CheminVersQt(std::string(fichier)); }, fichiers_);
        fichiers_ += '\n';
        longueurs_.push_back(static_cast<std::uint16_t>(fichiers_.size() - debut));
    }
}

namespace {

// The lines of `textes` (each as long as `longueurs` says) that hold `cherche`, each marked
// where it first does by `marquer(line, place in the line)`.
template <typename Marquer>
void ChercherPartout(std::string_view textes, const std::vector<std::uint16_t>& longueurs,
                     std::string_view cherche, Marquer&& marquer) {
    // The line of the last hit and where it starts and ends: hits come in order.
    std::size_t trouvee = 0, debut = 0, fin = longueurs.empty() ? 0 : longueurs[0];
    for (std::size_t position = TrouverMotif(textes, cherche);
         position != std::string_view::npos;) {
        while (fin <= position) {
            debut = fin;
            fin += longueurs[++trouvee];
        }
        marquer(trouvee, position - debut);
        const std::size_t suite = TrouverMotif(textes.substr(fin), cherche);
        position = suite == std::string_view::npos ? suite : fin + suite;
    }
}

}  // namespace

std::vector<std::uint8_t> IndexFiltre::Retenues(const QString& texte) {
    std::vector<std::uint8_t> retenues(lignes_.size(), 0);
    std::string cherche = TexteCompare(texte);
    std::erase_if(cherche, [](char c) { return c == '\x1F' || c == '\n'; });
    if (cherche.empty()) {
        std::fill(retenues.begin(), retenues.end(), 1);
        return retenues;
    }
    // The few authors and level names are searched whole each time.
    std::vector<std::uint8_t> nomsGardes(longueursNoms_.size(), 0);
    ChercherPartout(noms_, longueursNoms_, cherche,
                    [&](std::size_t nom, std::size_t) { nomsGardes[nom] = 1; });

    const std::string_view fichiers(fichiers_);
    // Where the text stands in a row's file name, kept if it can be.
    const auto placer = [](std::size_t place) {
        return place == std::string_view::npos
                   ? kAbsent
                   : static_cast<std::uint16_t>(std::min<std::size_t>(place, kAuDela));
    };
    if (!dernier_.empty() && cherche.starts_with(dernier_)) {
        // Characters typed after the last text: a name holds the new text only where it held
        // the last one, which is mostly where it first did.
        std::size_t debut = 0;
        for (std::size_t rang = 0; rang < places_.size(); debut += longueurs_[rang++]) {
            if (places_[rang] == kAbsent) continue;
            const std::string_view ligne = fichiers.substr(debut, longueurs_[rang]);
            const std::size_t depuis = places_[rang] == kAuDela ? 0 : places_[rang];
            if (ligne.substr(depuis, cherche.size()) == cherche) continue;
            const std::size_t plus = TrouverMotif(ligne.substr(depuis + 1), cherche);
            places_[rang] = placer(plus == std::string_view::npos ? plus : depuis + 1 + plus);
        }
    } else if (!dernier_.empty() && cherche.find(dernier_) != std::string::npos) {
        // A text that holds the last one is only in the names that held that one.
        std::size_t debut = 0;
        for (std::size_t rang = 0; rang < places_.size(); debut += longueurs_[rang++]) {
            if (places_[rang] != kAbsent)
                places_[rang] =
                    placer(TrouverMotif(fichiers.substr(debut, longueurs_[rang]), cherche));
        }
    } else {
        places_.assign(lignes_.size(), kAbsent);
        ChercherPartout(fichiers, longueurs_, cherche, [&](std::size_t rang, std::size_t place) {
            places_[rang] = placer(place);
        });
    }
    dernier_ = cherche;
    for (std::size_t rang = 0; rang < places_.size(); ++rang)
        retenues[rang] = places_[rang] != kAbsent || nomsGardes[lignes_.auteur(rang)] ||
                         nomsGardes[lignes_.nomNiveau(rang)];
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
