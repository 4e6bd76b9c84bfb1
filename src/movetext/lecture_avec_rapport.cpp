#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "movetext/lecture_commune.h"
#include "movetext/rapport_lecture.h"
#include "movetext/texte_mouvements.h"
#include "platform/texte.h"

// The reading with a report of what it made of each part of the text, for a preview; the
// plain reading, which makes no report, is in texte_vers_mouvements.cpp and gives the same moves.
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

namespace krp {
namespace {

using namespace mouvements;

constexpr std::size_t kBloc = 4096;

// Where each normalised character came from in the text.
struct Origines {
    std::array<std::size_t, kBloc + kRegard> debuts, fins;
};

class Lecture {
  public:
    explicit Lecture(ObservateurRapport& observateur) : observateur_(observateur) {}

    // Reads the normalised characters that have enough after them to tell a word, and keeps
    // the others at the start of the block; false once the total is over the maximum.
    bool Lire(bool finDuTexte) {
        // Locals, not members: the compiler cannot keep a member in a register across the
        // character accesses, which may alias it.
        std::uint64_t compte = compte_;
        std::size_t i = 0;
        bool reste = true;
        while (i < taille_ && (finDuTexte || taille_ - i >= kRegard)) {
            char caractere = bloc_[i];
            if (caractere >= '0' && caractere <= '9') {
                // Digits need no look ahead: take the whole run. Past what a record holds the
                // exact value no longer matters.
                do {
                    observateur_.Chiffre(Debut(i));
                    if (compte <= kMaximum)
                        compte = compte * 10 + static_cast<std::uint64_t>(caractere - '0');
                    caractere = ++i < taille_ ? bloc_[i] : '\0';
                } while (caractere >= '0' && caractere <= '9');
                continue;
            }
            const std::size_t debut = i;
            std::size_t longueur = 1;
            // The five words start with five different letters. A "haut" whose last 't'
            // starts a "tir" gives way to it.
            for (const auto& [code, copie, mot] : kMotsDeMouvement) {
                if (caractere != mot.front() || !Mot(i, mot)) continue;
                if (code == kHaut && Mot(i + 3, "tir")) break;
                caractere = static_cast<char>(code);
                longueur = mot.size();
                break;
            }
            i += longueur;
            const auto code = static_cast<std::uint8_t>(caractere);
            if (code == kTir || (code >= kGauche && code <= kBas)) {
                // A move character takes the pending count; anything else is ignored.
                observateur_.Mouvement(code, compte, Debut(debut), Fin(i - 1));
                const std::uint64_t place = kMaximum + 1 - mouvements_.size();
                mouvements_.insert(mouvements_.end(), std::min(compte, place), code);
                compte = 0;
                if (mouvements_.size() > kMaximum) {
                    reste = false;
                    break;
                }
            } else {
                observateur_.Ignore(Debut(debut), Fin(debut));
            }
        }
        compte_ = compte;
        std::copy(bloc_.begin() + i, bloc_.begin() + taille_, bloc_.begin());
        std::copy(origines_.debuts.begin() + i, origines_.debuts.begin() + taille_,
                  origines_.debuts.begin());
        std::copy(origines_.fins.begin() + i, origines_.fins.begin() + taille_,
                  origines_.fins.begin());
        taille_ -= i;
        return reste;
    }

    // Where the next normalised characters go, and how many fit.
    char* suite() { return bloc_.data() + taille_; }
    char* limite() { return bloc_.data() + kBloc; }
    void Ajoutes(char* fin) { taille_ = static_cast<std::size_t>(fin - bloc_.data()); }
    // The normalised character at sortie came from [debut, fin) of the text.
    void Origine(const char* sortie, std::size_t debut, std::size_t fin) {
        const auto position = static_cast<std::size_t>(sortie - bloc_.data());
        origines_.debuts[position] = debut;
        origines_.fins[position] = fin;
    }

    std::vector<std::uint8_t> Resultat() { return std::move(mouvements_); }

  private:
    bool Mot(std::size_t position, std::string_view mot) const {
        return position + mot.size() <= taille_ &&
               std::string_view(bloc_.data() + position, mot.size()) == mot;
    }

    std::size_t Debut(std::size_t position) const { return origines_.debuts[position]; }
    std::size_t Fin(std::size_t position) const { return origines_.fins[position]; }

    std::array<char, kBloc + kRegard> bloc_;
    std::size_t taille_ = 0;
    std::uint64_t compte_ = 0;
    std::vector<std::uint8_t> mouvements_;
    ObservateurRapport& observateur_;
    Origines origines_;
};

std::vector<std::uint8_t> Lire(std::string_view texte, ObservateurRapport& observateur) {
    Lecture lecture(observateur);
    std::size_t i = 0;
    bool reste = true;
    while (reste && i < texte.size()) {
        char* sortie = lecture.suite();
        char* const limite = lecture.limite();
        while (i < texte.size() && sortie < limite) {
            const std::size_t debut = i;
            const auto caractere = CaractereNormalise(texte, i);
            if (!caractere) continue;
            lecture.Origine(sortie, debut, i);
            *sortie++ = *caractere;
        }
        lecture.Ajoutes(sortie);
        reste = lecture.Lire(i >= texte.size());
    }
    if (reste) reste = lecture.Lire(true);
    observateur.Fin(!reste);
    return lecture.Resultat();
}

}  // namespace

std::vector<std::uint8_t> TexteVersMouvements(std::string_view texte, RapportLecture& rapport) {
    rapport = {};
    ObservateurRapport observateur(texte, rapport);
    return Lire(texte, observateur);
}

}  // namespace krp
