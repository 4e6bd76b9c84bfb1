#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "movetext/lecture_commune.h"
#include "movetext/texte_mouvements.h"
#include "platform/texte.h"

// The plain reading, which makes no report; the one that does is lecture_avec_rapport.cpp.
//
// The reading is one pass over the text, with the effect of these steps in this order, each
// over the whole text: lower-case; delete every CR LF pair; delete every blank; replace
// "tir" by a blank (fire), "gauche" by '%', "haut" by '&', "droite" by '\'', "bas" by '(';
// then read digits as the count of the next move character, and ignore everything else.
//
// Why one pass gives the same result: the replacements only bring in characters that are not
// letters, so they never make a new word, and the five words start with five different
// letters. The only two that can overlap are "haut" and a "tir" on its last 't', and "tir",
// replaced first, wins.
//
// A word written in one piece is matched with one 8-byte load; one cut by blanks, CR LF
// pairs or a non-ASCII letter, or too near the end, goes the slow way through the
// normalised characters.

namespace krp {
namespace {

using namespace mouvements;

constexpr std::size_t kFenetre = 16;  // a word, its blanks and line end, and what follows

enum Classe : std::uint8_t { kIgnore, kChiffre, kSaute, kRetour, kMouvement, kLettre };

constexpr std::array<Classe, 256> kClasses = [] {
    std::array<Classe, 256> table{};
    for (int c = '0'; c <= '9'; ++c) table[c] = kChiffre;
    table[' '] = kSaute;
    table['\r'] = kRetour;
    for (int c = kGauche; c <= kBas; ++c) table[c] = kMouvement;
    for (const auto& mot : kMotsDeMouvement) {
        table[static_cast<unsigned char>(mot.lu.front())] = kLettre;
        table[static_cast<unsigned char>(mot.lu.front() - 32)] = kLettre;
    }
    return table;  // every byte from 0x80 on is ignored: no character there starts a word
}();

// A word as the 8-byte load sees it, little-endian; or-ing 0x20 into a byte makes it lower
// case if it is a letter, and makes no other byte equal to a lower-case letter.
struct Mot {
    std::uint64_t motif = 0;
    std::uint64_t masque = 0;
    std::uint8_t longueur = 0;
    std::uint8_t code = 0;
    // The word's line as the copy writes it, blank and CR LF included: its first 8 bytes,
    // with 0x20 or-ed into the letters only, and the 9th byte when it has one.
    std::uint64_t ligne = 0;
    std::uint64_t masqueLigne = 0;
    std::uint64_t casseLigne = 0;
    char neuvieme = 0, masqueNeuvieme = 0;
    std::uint8_t longueurLigne = 0;
};

constexpr Mot FaireMot(const MotDeMouvement& mot) {
    Mot resultat;
    for (std::size_t k = 0; k < mot.lu.size(); ++k) {
        resultat.motif |= std::uint64_t{static_cast<unsigned char>(mot.lu[k])} << (8 * k);
        resultat.masque |= std::uint64_t{0xFF} << (8 * k);
    }
    resultat.longueur = static_cast<std::uint8_t>(mot.lu.size());
    resultat.code = mot.code;
    const std::size_t longueurLigne = mot.copie.size() + 2;
    for (std::size_t k = 0; k < longueurLigne && k < 8; ++k) {
        const char c = k < mot.lu.size()       ? mot.lu[k]
                       : k < mot.copie.size()  ? mot.copie[k]
                       : k == mot.copie.size() ? '\r'
                                               : '\n';
        resultat.ligne |= std::uint64_t{static_cast<unsigned char>(c)} << (8 * k);
        resultat.masqueLigne |= std::uint64_t{0xFF} << (8 * k);
        if (k < mot.lu.size()) resultat.casseLigne |= std::uint64_t{0x20} << (8 * k);
    }
    resultat.neuvieme = longueurLigne > 8 ? '\n' : 0;
    resultat.masqueNeuvieme = longueurLigne > 8 ? '\xFF' : 0;
    resultat.longueurLigne = static_cast<std::uint8_t>(longueurLigne);
    return resultat;
}

constexpr std::array<Mot, 128> kMots = [] {
    std::array<Mot, 128> table{};
    for (const auto& mot : kMotsDeMouvement) {
        table[static_cast<unsigned char>(mot.lu.front())] = FaireMot(mot);
        table[static_cast<unsigned char>(mot.lu.front() - 32)] = FaireMot(mot);
    }
    return table;
}();

constexpr std::uint64_t kMinusculesPartout = 0x2020202020202020;

std::uint64_t Charger(const char* octets) {
    std::uint64_t valeur;
    std::memcpy(&valeur, octets, sizeof valeur);
    return valeur;
}

// The next normalised characters from position i, at most kRegard, each with the position
// where the text goes on after it.
std::size_t Normalises(std::string_view texte, std::size_t i, char* caracteres,
                       std::size_t* suites) {
    std::size_t k = 0;
    while (k < kRegard && i < texte.size()) {
        const auto caractere = CaractereNormalise(texte, i);
        if (!caractere) continue;
        caracteres[k] = *caractere;
        suites[k++] = i;
    }
    return k;
}

// The word that starts at i, read through the normalised characters: its code, or 0, and
// where the text goes on. Without `fin`, nullopt when the text ends before it can tell.
std::optional<std::uint8_t> MotLent(std::string_view texte, std::size_t& i, bool fin) {
    char c[kRegard];
    std::size_t suites[kRegard];
    const std::size_t n = Normalises(texte, i, c, suites);
    // Short of characters, or ended by a CR that may pair with what comes next.
    const bool auBout = n < kRegard || (c[n - 1] == '\r' && suites[n - 1] == texte.size());
    if (!fin && auBout) return std::nullopt;
    const auto est = [&](std::size_t depuis, std::string_view mot) {
        return depuis + mot.size() <= n && std::string_view(c + depuis, mot.size()) == mot;
    };
    const Mot& mot = kMots[static_cast<unsigned char>(c[0])];
    const std::string_view lettres(reinterpret_cast<const char*>(&mot.motif), mot.longueur);
    const bool trouve = est(0, lettres) && !(mot.code == kHaut && est(3, "tir"));
    i = suites[trouve ? mot.longueur - 1 : 0];
    return trouve ? mot.code : 0;
}

// What is left of a text when the reading stopped for want of what follows: blanks and
// CR LF pairs go, as the normalisation drops them, so that it stays short; a lone CR that is
// not the last character becomes DEL, which reads the same and makes no new pair.
std::string Comprimer(std::string_view reste) {
    std::string comprime;
    for (std::size_t i = 0; i < reste.size(); ++i) {
        const char c = reste[i];
        if (c == ' ') continue;
        if (c == '\r' && i + 1 < reste.size()) {
            if (reste[i + 1] == '\n') {
                ++i;
            } else {
                comprime += kAutre;
            }
            continue;
        }
        comprime += c;
    }
    return comprime;
}

// "haut" is fire when an "ir" follows; only these bytes may start one.
bool PeutSuivreEnTir(unsigned char suivant) {
    return (suivant | 0x20) == 'i' || suivant == ' ' || suivant == '\r' || suivant >= 0x80;
}

// Whether the line end that the word's line holds is at `texte`: the word's 8 bytes, then a
// 9th when the line is that long.
bool LigneDeLaCopie(const Mot& mot, const char* texte) {
    const bool neuf = (texte[8] & mot.masqueNeuvieme) == mot.neuvieme;
    return (((Charger(texte) | mot.casseLigne) & mot.masqueLigne) == mot.ligne) & neuf;
}

#if defined(__SSE2__)
// Bit k set where the byte k of the 64 at p is a line feed.
std::uint64_t FinsDeLigne64(const char* p) {
    const __m128i lf = _mm_set1_epi8('\n');
    std::uint64_t fins = 0;
    for (int k = 0; k < 4; ++k) {
        const __m128i seize = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        fins |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(seize, lf)))}
                << (16 * k);
    }
    return fins;
}
#endif

}  // namespace

LectureDeMouvements::LectureDeMouvements() : mouvements_(kMaximum + 1 + 16) {}

std::size_t LectureDeMouvements::Lire(std::string_view texte, bool fin) {
    std::uint8_t* const debut = mouvements_.data();
    std::uint8_t* sortie = debut + produits_;
    const char* const octets = texte.data();
    const std::size_t taille = texte.size();
    std::uint64_t compte = compte_;  // in registers, not members: the text may alias them
    std::size_t i = 0;

    // A move character takes the pending count; false once past what a record holds.
    const auto emettre = [&](std::uint8_t code) {
        const auto place = static_cast<std::uint64_t>(kMaximum + 1 - (sortie - debut));
        const std::size_t nombre = std::min(compte, place);
        compte = 0;
        // Runs of up to 16 moves, nearly all, take the same two stores.
        if (nombre <= 16) {
            const std::uint64_t huit = code * std::uint64_t{0x0101010101010101};
            std::memcpy(sortie, &huit, sizeof huit);
            std::memcpy(sortie + 8, &huit, sizeof huit);
        } else {
            std::memset(sortie, code, nombre);
        }
        sortie += nombre;
        return static_cast<std::uint64_t>(sortie - debut) <= kMaximum;
    };

    // Lines as the copy writes them, "12 Haut \r\n", from i with no count pending: each
    // line's end is found among the line feeds of 64 bytes, so where a line starts never waits
    // for the line before to be read. It stops at the first other line, from its start, and
    // returns false once past what a record holds.
    const auto lignesDeLaCopie = [&]() {
#if defined(__SSE2__)
        while (i + 64 + kFenetre <= taille) {
            const std::size_t bloc = i;
            std::uint64_t fins = FinsDeLigne64(octets + bloc);
            if (fins == 0) return true;
            for (; fins != 0; fins &= fins - 1) {
                const std::size_t finLigne =
                    bloc + static_cast<std::size_t>(std::countr_zero(fins)) + 1;
                const auto chiffre = [&](std::size_t k) {
                    return static_cast<std::uint64_t>(static_cast<unsigned char>(octets[k]) -
                                                      static_cast<unsigned char>('0'));
                };
                std::uint64_t nombre = chiffre(i);
                std::size_t mot = i + 2;
                if (nombre > 9) return true;
                if (octets[i + 1] != ' ') {
                    if (chiffre(i + 1) > 9 || octets[i + 2] != ' ') return true;
                    nombre = nombre * 10 + chiffre(i + 1);
                    mot = i + 3;
                }
                const auto lettre = static_cast<unsigned char>(octets[mot]);
                if (kClasses[lettre] != kLettre) return true;
                const Mot& m = kMots[lettre];
                if (mot + m.longueurLigne != finLigne || !LigneDeLaCopie(m, octets + mot))
                    return true;
                if (m.code == kHaut &&
                    PeutSuivreEnTir(static_cast<unsigned char>(octets[finLigne])))
                    return true;
                compte = nombre;
                i = finLigne;
                if (!emettre(m.code)) return false;
            }
        }
#endif
        return true;
    };

    while (i < taille) {
        auto octet = static_cast<unsigned char>(octets[i]);
        Classe classe = kClasses[octet];
        if (classe == kChiffre && compte == 0) {
            const std::size_t avant = i;
            if (!lignesDeLaCopie()) {
                plein_ = true;
                break;
            }
            if (i != avant) continue;
        }
        if (classe == kChiffre) {
            // Past what a record holds the exact value no longer matters.
            std::size_t j = i;
            do {
                if (compte <= kMaximum)
                    compte = compte * 10 + static_cast<std::uint64_t>(octets[j] - '0');
            } while (++j < taille && kClasses[static_cast<unsigned char>(octets[j])] == kChiffre);
            // A line as the copy writes it goes on with a blank and a word: read on at once.
            if (j < taille && octets[j] == ' ') ++j;
            i = j;
            if (i == taille) continue;
            octet = static_cast<unsigned char>(octets[i]);
            classe = kClasses[octet];
            if (classe != kLettre) continue;
        }
        switch (classe) {
            case kChiffre:
                continue;  // read above
            case kSaute:
                ++i;
                continue;
            case kRetour:
                if (i + 1 == taille && !fin) break;  // a pair or not: the next piece tells
                i += (i + 1 < taille && octets[i + 1] == '\n') ? 2 : 1;
                continue;
            case kMouvement:
                ++i;
                if (!emettre(octet)) {
                    plein_ = true;
                    break;
                }
                continue;
            case kLettre: {
                std::optional<std::uint8_t> code;
                if (i + kFenetre <= taille) {
                    const Mot& mot = kMots[octet];
                    const std::uint64_t huit = Charger(octets + i);
                    std::size_t j = 0;
                    if (LigneDeLaCopie(mot, octets + i)) {
                        // The copy's own line, word to line end, in one test: where the text
                        // goes on depends on the word alone.
                        j = i + mot.longueurLigne;
                    } else if (((huit | kMinusculesPartout) & mot.masque) == mot.motif) {
                        // Blanks and a line end after the word go with it.
                        j = i + mot.longueur;
                        const std::uint64_t apres = Charger(octets + j);
                        if ((apres & 0xFFFFFF) == 0x0A0D20) {
                            j += 3;
                        } else if ((apres & 0xFFFF) == 0x0A0D) {
                            j += 2;
                        } else if ((apres & 0xFF) == 0x20) {
                            j += 1;
                        }
                    }
                    if (j != 0) {
                        const auto suivant = static_cast<unsigned char>(octets[j]);
                        if (!(mot.code == kHaut && PeutSuivreEnTir(suivant))) {
                            code = mot.code;
                            i = j;
                        }
                    }
                }
                if (!code) code = MotLent(texte, i, fin);
                if (!code) break;  // the next piece tells
                if (*code != 0 && !emettre(*code)) {
                    plein_ = true;
                    break;
                }
                continue;
            }
            case kIgnore:
                ++i;
                continue;
        }
        break;
    }
    compte_ = compte;
    produits_ = static_cast<std::size_t>(sortie - debut);
    return i;
}

bool LectureDeMouvements::Ajouter(std::string_view morceau) {
    if (plein_) return false;
    // What was left is read in front of the piece's first bytes; once past it, the piece is
    // read in place from there, never copied whole.
    while (!reste_.empty() && !morceau.empty()) {
        const std::size_t tete = std::min<std::size_t>(morceau.size(), 64);
        const std::string travail = reste_ + std::string(morceau.substr(0, tete));
        const std::size_t lus = Lire(travail, false);
        if (plein_) return false;
        if (lus >= reste_.size()) {
            morceau.remove_prefix(lus - reste_.size());
            reste_.clear();
            break;
        }
        reste_ = Comprimer(std::string_view(travail).substr(lus));
        morceau.remove_prefix(tete);
    }
    if (!reste_.empty()) return true;
    const std::size_t lus = Lire(morceau, false);
    if (plein_) return false;
    reste_ = Comprimer(morceau.substr(lus));
    return true;
}

std::vector<std::uint8_t> LectureDeMouvements::Terminer() {
    if (!plein_ && !reste_.empty()) (void)Lire(reste_, true);
    reste_.clear();
    mouvements_.resize(produits_);
    return std::move(mouvements_);
}

std::vector<std::uint8_t> TexteVersMouvements(std::string_view texte) {
    LectureDeMouvements lecture;
    (void)lecture.Ajouter(texte);
    return lecture.Terminer();
}

}  // namespace krp
