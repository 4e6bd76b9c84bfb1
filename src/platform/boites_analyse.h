#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace krp {

// What the boxes that look before writing show. The actions write every text; a box only
// lays them out. Texts are UTF-8.

// The paste preview.
struct ApercuCollage {
    std::string resume;                        // the moves now and after
    std::vector<std::string> premieresSuites;  // the first lines of the new moves, as copied
    std::string autresSuites;                  // how many lines are not shown, or empty
    std::vector<std::string> sansMouvement;    // the parts of the text that gave no move
    std::vector<std::string> avertissements;
    std::string source = "du presse-papiers";  // where the text comes from
    // The box's title and the button that writes, as the action that asks is named.
    std::string titre = "Coller avec aperçu";
    std::string bouton = "Coller";
    friend bool operator==(const ApercuCollage&, const ApercuCollage&) = default;
};

// A record's details, one line each: what, then its value.
struct DetailsEnregistrement {
    std::vector<std::pair<std::string, std::string>> lignes;
    friend bool operator==(const DetailsEnregistrement&, const DetailsEnregistrement&) = default;
};

// The folder check's findings.
struct BilanDossier {
    std::string resume;
    std::vector<std::pair<std::string, std::string>> problemes;  // file, what is wrong
    std::string note;                                            // empty when all is well
    friend bool operator==(const BilanDossier&, const BilanDossier&) = default;
};

// The best solution of each level. Every text is written by the action; the numbers are
// there for the box to sort its columns by.
struct TableMeilleures {
    struct Ligne {
        int niveau = 0;
        std::string nomNiveau;
        int mouvements = 0;
        std::string texteMouvements;  // "12", or "12, ex æquo" for a tie
        std::string auteur;           // the tied records' authors, in the file's order
        std::string fichier;          // the tied records' files
        std::size_t enregistrements = 0;
        std::string proches;  // the others within a few moves
        friend bool operator==(const Ligne&, const Ligne&) = default;
    };
    std::string resume;
    std::vector<Ligne> lignes;
    std::vector<std::string> laissesDeCote;  // each record that took no part, and why
    friend bool operator==(const TableMeilleures&, const TableMeilleures&) = default;
};

// What the user asked of that box.
struct ReponseMeilleures {
    enum class Genre { Fermer, Afficher, Exporter };
    Genre genre = Genre::Fermer;
    std::size_t ligne = 0;  // for Afficher: the row, in the table's own order
};

// What an import would do, shown before it does it.
struct ApercuImport {
    std::string resume;
    std::vector<std::pair<std::string, std::string>> fichiers;  // a file, what becomes of it
    friend bool operator==(const ApercuImport&, const ApercuImport&) = default;
};

// Two records side by side. Every text is written by the action.
struct ComparaisonEnregistrements {
    struct Ligne {
        std::string quoi, premier, second;
        friend bool operator==(const Ligne&, const Ligne&) = default;
    };
    std::vector<Ligne> lignes;                             // names, authors, counts, moves per kind
    std::string debutCommun;                               // the length of their common beginning
    std::string ecart;                                     // where they part, or that they do not
    std::vector<std::string> autourPremier, autourSecond;  // the runs around it, as copied
    friend bool operator==(const ComparaisonEnregistrements&,
                           const ComparaisonEnregistrements&) = default;
};

// The whole comparison as plain text, one line each.
std::string TexteDeLaComparaison(const ComparaisonEnregistrements& comparaison);

// What a box that names a file starts from. Paths are the system's bytes.
struct ChoixFichier {
    std::string titre;
    std::string dossier;  // where the box opens
    std::string nom;      // the name proposed, for a save box
    std::string genre;    // "Fichiers CSV (*.csv)"
};

// "À propos": what the program is, then where it keeps its files, one line each.
struct AProposDuProgramme {
    std::string titre;    // the name and the version
    std::string licence;  // one paragraph
    std::vector<std::pair<std::string, std::string>> lignes;
    friend bool operator==(const AProposDuProgramme&, const AProposDuProgramme&) = default;
};

}  // namespace krp
