#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resultat.h"

namespace krp::cli {

// The program's three standard streams. Texts are UTF-8 on every system: on Windows a
// console gets them through the console's own wide writing, a pipe or a file gets the bytes.

enum class Flux { Entree = 0, Sortie = 1, Erreur = 2 };

bool EstUnTerminal(Flux flux);

// "sortie standard"...
std::string NomDuFlux(Flux flux);
// What a failed write of the stream says: its reader gone (fermee), or the system's cause.
std::string DescriptionEcriture(bool fermee, int numero, Flux flux);

// Writes all of texte; else why not ("Disque plein : sortie standard").
Statut Ecrire(Flux flux, std::string_view texte);

// Up to n bytes of standard input, as they come; 0 at its end.
Resultat<std::size_t> LireEntree(char* tampon, std::size_t n);

// One line typed at the terminal, without its end; none at the end of input.
std::optional<std::string> LireLigne();

// The arguments after the program's name, in UTF-8; on Windows the wide command line.
std::vector<std::string> Arguments(int argc, char** argv);

// Standard output through a buffer, written in large pieces: a listing of 100,000 records
// costs a few writes, not one a row. Pieces are whole texts, so never cut inside a character.
// The first failed write is kept, and nothing more is written after it: the command ends
// with it, since a script reading a cut output must know.
class SortieTamponnee {
  public:
    explicit SortieTamponnee(Flux flux) : flux_(flux) {}
    ~SortieTamponnee() { (void)Vider(); }
    SortieTamponnee(const SortieTamponnee&) = delete;
    SortieTamponnee& operator=(const SortieTamponnee&) = delete;

    void Ajouter(std::string_view texte) {
        tampon_ += texte;
        if (tampon_.size() >= kSeuil) (void)Vider();
    }
    std::string& tampon() { return tampon_; }
    // Writes what the buffer holds; call after appending to tampon() directly.
    void VoirSeuil() {
        if (tampon_.size() >= kSeuil) (void)Vider();
    }
    // Writes what is buffered; the first failure so far, if any.
    Statut Vider();

  private:
    static constexpr std::size_t kSeuil = std::size_t{1} << 16;
    Flux flux_;
    std::string tampon_;
    Statut etat_ = Reussite();
};

}  // namespace krp::cli
