#include <algorithm>
#include <cstdint>
#include <string>

#include "movetext/texte_mouvements.h"
#include "platform/texte.h"

// The reading is one pass over the text, with the effect of these steps in this order, each
// over the whole text: lower-case; delete every CR LF pair; delete every blank; replace
// "tir" by a blank (fire), "gauche" by '%', "haut" by '&', "droite" by '\'', "bas" by '(';
// then read digits as the count of the next move character, and ignore everything else.
//
// Why one pass gives the same result: the replacements only bring in characters that are not
// letters, so they never make a new word, and the five words start with five different
// letters. The only two that can overlap are "haut" and a "tir" on its last 't', and "tir",
// replaced first, wins.

namespace krp {
namespace {

constexpr std::uint64_t kMaximum = 65535;
constexpr char kAutre = '\x7F';     // any character the parse ignores; it still splits words
constexpr std::size_t kRegard = 6;  // "haut" followed by "ir"

char Minuscule(char32_t point) {
    if (point >= 'A' && point <= 'Z') return static_cast<char>(point - 'A' + 'a');
    if (point == 0x0130) return 'i';  // capital I with dot above
    if (point < 0x7F) return static_cast<char>(point);
    return kAutre;
}

class Lecture {
  public:
    // Takes the next character of the text; false once the total is over the maximum.
    bool Ajouter(char32_t point) {
        if (crEnAttente_) {
            crEnAttente_ = false;
            if (point == '\n') return true;
            normalise_.push_back('\r');
        }
        if (point == '\r') {
            crEnAttente_ = true;
        } else if (point != ' ') {
            normalise_.push_back(Minuscule(point));
        }
        if (normalise_.size() >= 4096) Lire(false);
        return !complet_;
    }

    std::vector<std::uint8_t> Terminer() {
        if (crEnAttente_) normalise_.push_back('\r');
        Lire(true);
        return std::move(mouvements_);
    }

  private:
    bool Mot(std::size_t position, std::string_view mot) const {
        return position <= normalise_.size() && normalise_.size() - position >= mot.size() &&
               std::string_view(normalise_).substr(position, mot.size()) == mot;
    }

    // Reads the normalised characters that have enough after them to tell a word.
    void Lire(bool finDuTexte) {
        std::size_t i = 0;
        while (i < normalise_.size() && !complet_ &&
               (finDuTexte || normalise_.size() - i >= kRegard)) {
            char caractere = normalise_[i];
            std::size_t longueur = 1;
            const auto remplacer = [&](std::string_view mot, char code) {
                if (!Mot(i, mot)) return;
                caractere = code;
                longueur = mot.size();
            };
            switch (caractere) {
                case 't':
                    remplacer("tir", static_cast<char>(kTir));
                    break;
                case 'g':
                    remplacer("gauche", static_cast<char>(kGauche));
                    break;
                case 'h':
                    if (!Mot(i + 3, "tir")) remplacer("haut", static_cast<char>(kHaut));
                    break;
                case 'd':
                    remplacer("droite", static_cast<char>(kDroite));
                    break;
                case 'b':
                    remplacer("bas", static_cast<char>(kBas));
                    break;
                default:
                    break;
            }
            Analyser(caractere);
            i += longueur;
        }
        normalise_.erase(0, i);
    }

    void Analyser(char caractere) {
        const auto code = static_cast<std::uint8_t>(caractere);
        if (code == kTir || (code >= kGauche && code <= kBas)) {
            const std::uint64_t place = kMaximum + 1 - mouvements_.size();
            mouvements_.insert(mouvements_.end(), std::min(compte_, place), code);
            complet_ = mouvements_.size() > kMaximum;
            compte_ = 0;
        } else if (caractere >= '0' && caractere <= '9') {
            // Past what a record holds the exact value no longer matters.
            compte_ = std::min<std::uint64_t>(compte_ * 10 + (caractere - '0'), kMaximum + 2);
        }
    }

    std::string normalise_;
    bool crEnAttente_ = false;
    std::uint64_t compte_ = 0;
    bool complet_ = false;
    std::vector<std::uint8_t> mouvements_;
};

}  // namespace

std::vector<std::uint8_t> TexteVersMouvements(std::string_view texte) {
    Lecture lecture;
    for (std::size_t i = 0; i < texte.size();) {
        if (!lecture.Ajouter(LireCodePoint(texte, i))) break;
    }
    return lecture.Terminer();
}

}  // namespace krp
