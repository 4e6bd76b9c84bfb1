#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/fichiers_prives.h"
#include "platform/resultat.h"

namespace krp {

// What the mark of an entry's writes (<entry>.en-cours) says. Its writer opens it with the
// kind of run, then, before each record it writes, adds a note: which record of the entry,
// and the size and print of the content it finds and of the one it writes. A record written
// in place can be torn by a kill; the last note names the only one that can be. Each part is
// a list of fields (champs_journal.h) closed by its own print, so that a note cut by a kill
// is told from a whole one, and ignored: its record was not being written yet.
//   "explorateur-krp marque 1", "action" or "annulation", print;
//   then each note: "ecriture", the record's rank in the entry, its name, the two sizes and
//   prints (before, after), print.

// An action writes the entry's records over what it copied; an undo writes the copies back.
enum class GenreEcritures { Action, Annulation };

// One record about to be written, and its two whole states.
struct EcritureEnCours {
    std::size_t rang = 0;
    std::string nom;
    std::uint64_t tailleAvant = 0;
    std::uint64_t empreinteAvant = 0;
    std::uint64_t tailleApres = 0;
    std::uint64_t empreinteApres = 0;

    friend bool operator==(const EcritureEnCours&, const EcritureEnCours&) = default;
};

struct ContenuMarque {
    GenreEcritures genre = GenreEcritures::Action;
    std::optional<EcritureEnCours> derniere;  // none: no record was being written yet
};

std::vector<std::uint8_t> EncoderDebutMarque(GenreEcritures genre);
std::vector<std::uint8_t> EncoderEcriture(const EcritureEnCours& ecriture);
// None when the mark's opening does not read (a mark of an older version, or one cut before
// its opening was on the disk): nothing then tells which record was being written.
std::optional<ContenuMarque> DecoderMarque(std::span<const std::uint8_t> octets);

// The note of a record's write, on the disk before the write starts. Fails when it cannot
// be written: the record must not be written then, since a kill could leave it torn unseen.
Statut NoterEcriture(const MarqueEnCours& marque, const EcritureEnCours& ecriture);

// The note of a write from the two contents.
EcritureEnCours Ecriture(std::size_t rang, const std::string& nom,
                         std::span<const std::uint8_t> avant, std::uint64_t tailleApres,
                         std::uint64_t empreinteApres);

}  // namespace krp
