#include <unicode/ucol.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ui/ordre_textes.h"
#include "ui/tri_lignes.h"

// The keys are those QCollator makes from the same ICU collator, but written one after the
// other into one buffer: sorting a million of them then reads memory in order, where
// QCollatorSortKey holds each in its own allocation and can only be compared whole.

namespace krp {
namespace {

// The collator of CollateurDuTri, as QCollator opens it.
class Collateur {
  public:
    Collateur() {
        UErrorCode etat = U_ZERO_ERROR;
        collateur_ = ucol_open("fr_FR", &etat);
        ucol_setAttribute(collateur_, UCOL_NORMALIZATION_MODE, UCOL_ON, &etat);
        ucol_setAttribute(collateur_, UCOL_STRENGTH, UCOL_SECONDARY, &etat);
        ucol_setAttribute(collateur_, UCOL_NUMERIC_COLLATION, UCOL_ON, &etat);
        ucol_setAttribute(collateur_, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &etat);
        if (U_FAILURE(etat) && collateur_ != nullptr) {
            ucol_close(collateur_);
            collateur_ = nullptr;
        }
    }
    ~Collateur() {
        if (collateur_ != nullptr) ucol_close(collateur_);
    }
    Collateur(const Collateur&) = delete;
    Collateur& operator=(const Collateur&) = delete;

    bool ouvert() const { return collateur_ != nullptr; }

    // Appends the key of the text, without its final NUL, to cles.
    void AjouterCle(const UChar* texte, std::int32_t longueur, std::string& cles) const {
        const std::size_t debut = cles.size();
        std::size_t place = 16 + 4 * static_cast<std::size_t>(longueur);
        for (;;) {
            cles.resize(debut + place);
            const auto ecrits = static_cast<std::size_t>(ucol_getSortKey(
                collateur_, texte, longueur, reinterpret_cast<std::uint8_t*>(cles.data() + debut),
                static_cast<std::int32_t>(place)));
            if (ecrits <= place) {
                cles.resize(debut + (ecrits > 0 ? ecrits - 1 : 0));
                return;
            }
            place = ecrits;
        }
    }

  private:
    UCollator* collateur_ = nullptr;
};

// A text's key in the buffer, its first bytes kept beside it: most comparisons end there.
struct Entree {
    std::uint64_t tete;
    std::uint32_t debut;
    std::uint32_t longueur;
    std::uint32_t numero;  // the row, or the distinct text
};

class Cles {
  public:
    explicit Cles(const Collateur& collateur) : collateur_(collateur) {}

    // The key of the column's text of the row.
    void Ajouter(const VueLigneKRP& ligne, int colonne, std::string_view texte,
                 std::uint32_t numero) {
        const std::size_t debut = octets_.size();
        // A text of ASCII has no accents to take off and reads the same through every
        // conversion: its UTF-16 is its bytes.
        if (std::all_of(texte.begin(), texte.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            large_.assign(texte.begin(), texte.end());
            collateur_.AjouterCle(large_.data(), static_cast<std::int32_t>(large_.size()), octets_);
        } else {
            const QString sans = SansAccents(TexteDeLaColonne(ligne, colonne));
            collateur_.AjouterCle(reinterpret_cast<const UChar*>(sans.utf16()),
                                  static_cast<std::int32_t>(sans.size()), octets_);
        }
        Entree entree{0, static_cast<std::uint32_t>(debut),
                      static_cast<std::uint32_t>(octets_.size() - debut), numero};
        for (std::size_t k = 0; k < 8; ++k) {
            const auto octet = k < entree.longueur ? static_cast<unsigned char>(octets_[debut + k])
                                                   : 0u;  // no key holds a 0 byte
            entree.tete = (entree.tete << 8) | octet;
        }
        entrees_.push_back(entree);
    }

    void Prevoir(std::size_t nombre) {
        entrees_.reserve(nombre);
        octets_.reserve(nombre * 40);
    }

    // The entries in the keys' order, equal keys in the order they were added.
    std::vector<Entree>& Trier() {
        std::sort(entrees_.begin(), entrees_.end(), [this](const Entree& a, const Entree& b) {
            if (a.tete != b.tete) return a.tete < b.tete;
            const int suite = suiteDe(a).compare(suiteDe(b));
            return suite != 0 ? suite < 0 : a.numero < b.numero;
        });
        return entrees_;
    }

    bool Egales(const Entree& a, const Entree& b) const {
        return a.tete == b.tete && suiteDe(a) == suiteDe(b);
    }

  private:
    std::string_view suiteDe(const Entree& entree) const {
        const std::size_t tete = std::min<std::size_t>(8, entree.longueur);
        return std::string_view(octets_).substr(entree.debut + tete, entree.longueur - tete);
    }

    const Collateur& collateur_;
    std::string octets_;
    std::vector<Entree> entrees_;
    std::u16string large_;
};

std::string_view TexteDe(const VueLigneKRP& ligne, int colonne) {
    return colonne == kColonneAuteur      ? ligne.Auteur
           : colonne == kColonneNomNiveau ? ligne.NomNiveau
                                          : ligne.Fichier;
}

}  // namespace

std::vector<int> OrdreDesTextes(const LignesCompactes& lignes, int colonne) {
    const Collateur collateur;
    if (!collateur.ouvert()) return OrdreDesTextesCompares(lignes, colonne);
    Cles cles(collateur);
    std::vector<int> ordre;
    ordre.reserve(lignes.size());
    if (colonne == kColonneFichier) {
        // A folder's names are all distinct: one key a row, sorted with the rows.
        cles.Prevoir(lignes.size());
        for (std::size_t rang = 0; rang < lignes.size(); ++rang) {
            const VueLigneKRP ligne = lignes[rang];
            cles.Ajouter(ligne, colonne, ligne.Fichier, static_cast<std::uint32_t>(rang));
        }
        for (const Entree& entree : cles.Trier()) ordre.push_back(static_cast<int>(entree.numero));
        return ordre;
    }
    // A folder's rows share few authors and levels: one key a distinct text, ranked, then the
    // rows placed by the rank of their text, in the folder's order within a rank.
    std::unordered_map<std::string_view, std::uint32_t> textes;
    std::vector<std::uint32_t> texteDeLaLigne(lignes.size());
    for (std::size_t rang = 0; rang < lignes.size(); ++rang) {
        const VueLigneKRP ligne = lignes[rang];
        const std::string_view texte = TexteDe(ligne, colonne);
        const auto [place, nouveau] =
            textes.try_emplace(texte, static_cast<std::uint32_t>(textes.size()));
        if (nouveau) cles.Ajouter(ligne, colonne, texte, place->second);
        texteDeLaLigne[rang] = place->second;
    }
    const std::vector<Entree>& triees = cles.Trier();
    std::vector<std::uint32_t> rangDuTexte(triees.size());
    std::vector<std::size_t> debutDuRang(triees.size() + 1, 0);
    std::uint32_t rangCourant = 0;
    for (std::size_t k = 0; k < triees.size(); ++k) {
        if (k > 0 && !cles.Egales(triees[k], triees[k - 1])) ++rangCourant;
        rangDuTexte[triees[k].numero] = rangCourant;
    }
    for (const std::uint32_t texte : texteDeLaLigne) ++debutDuRang[rangDuTexte[texte] + 1];
    for (std::size_t k = 1; k < debutDuRang.size(); ++k) debutDuRang[k] += debutDuRang[k - 1];
    ordre.resize(lignes.size());
    for (std::size_t rang = 0; rang < lignes.size(); ++rang)
        ordre[debutDuRang[rangDuTexte[texteDeLaLigne[rang]]]++] = static_cast<int>(rang);
    return ordre;
}

}  // namespace krp
