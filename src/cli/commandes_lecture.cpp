/*
 * Runs the commands that examine records without changing them: listing or checking a folder,
 * showing, exporting or comparing records. Each handler indexes its arguments directly, relying on
 * the counts that LireDemande enforces for the command. It tests the paths first, lets a reader or
 * an action do the work, then formats the result as text or JSON. Results go to standard output
 * through a SortieTamponnee, failures are told through DireErreur, and the return value is one of
 * the CodeSortie codes.
 */
#include <charconv>

#include "actions/comparaison_enregistrements.h"
#include "actions/details_enregistrement.h"
#include "actions/export_liste.h"
#include "actions/mouvements.h"
#include "actions/textes_affiches.h"
#include "actions/verification_dossier.h"
#include "cli/commandes.h"
#include "cli/console.h"
#include "cli/controles.h"
#include "cli/json.h"
#include "platform/chemins.h"
#include "platform/fichiers.h"
#include "records/acces_krp.h"
#include "records/catalogue.h"

namespace krp::cli {
namespace {

enum class Format { Texte, Json };

// Each row printed as the listing reads it: nothing of a large folder is kept.
class Listeur : public RecepteurLignesKRP {
  public:
    // The folder must already end with a separator, because the JSON path is a plain
    // concatenation: "a/" and "x.krp" give "a/x.krp". The output is held by reference and has to
    // outlive this object.
    Listeur(SortieTamponnee& sortie, Format format, std::string dossier)
        : sortie_(sortie), format_(format), dossier_(std::move(dossier)) {}

    // The number passed is ignored: rows go straight into the output buffer, so there is no
    // storage to size.
    void Prevoir(std::size_t) override {}
    void Ajouter(const VueLigneKRP& ligne) override {
        // Appending to the buffer itself avoids a temporary string per row, but it bypasses the
        // size test in Ajouter, hence the VoirSeuil call at the end.
        std::string& t = sortie_.tampon();
        switch (format_) {
            case Format::Texte: {
                char nombres[24];
                t += ligne.Auteur;
                t += '\t';
                t += ligne.NomNiveau;
                t += '\t';
                // to_chars writes no terminating null; the pointer it returns, one past the last
                // digit, closes the range to append.
                t.append(nombres, std::to_chars(nombres, nombres + 8, ligne.Niveau).ptr);
                t += '\t';
                t.append(nombres, std::to_chars(nombres, nombres + 12, ligne.Taille).ptr);
                t += '\t';
                t += TexteLisible(ligne.Fichier);
                t += '\n';
                break;
            }
            case Format::Json:
                // The separator comes before the row, since a streamed listing cannot know which
                // row is the last. The first row gets no comma.
                t += premier_ ? "\n  " : ",\n  ";
                t += "{\"auteur\": " + ChaineJson(ligne.Auteur) +
                     ", \"nomNiveau\": " + ChaineJson(ligne.NomNiveau) +
                     ", \"niveau\": " + std::to_string(ligne.Niveau) +
                     ", \"taille\": " + std::to_string(ligne.Taille) +
                     ", \"fichier\": " + ChaineJson(ligne.Fichier) +
                     ", \"chemin\": " + ChaineJson(dossier_ + std::string(ligne.Fichier)) + "}";
                break;
        }
        premier_ = false;
        // Testing the threshold only once the row is complete keeps each flush on a row boundary.
        sortie_.VoirSeuil();
    }

  private:
    SortieTamponnee& sortie_;
    Format format_;
    std::string dossier_;
    bool premier_ = true;
};

// The object ends with its closing brace and nothing after it. Montrer depends on this when it
// removes the last character to add a member.
std::string ObjetEnregistrement(const std::string& chemin, const EnregistrementKRP& e) {
    return "{\"chemin\": " + ChaineJson(chemin) + ", \"auteur\": " + ChaineJson(e.Auteur) +
           ", \"nomNiveau\": " + ChaineJson(e.NomNiveau) +
           ", \"niveau\": " + std::to_string(e.Niveau) +
           ", \"taille\": " + std::to_string(e.Taille()) + "}";
}

// These names go into the JSON unescaped, so they must stay free of quotes, backslashes and
// control characters.
std::string_view NomDuDefaut(DefautKRP defaut) {
    switch (defaut) {
        case DefautKRP::Illisible:
            return "illisible";
        case DefautKRP::EnTeteIncomplet:
            return "en-tete-incomplet";
        case DefautKRP::MouvementsIncomplets:
            return "mouvements-incomplets";
        case DefautKRP::SansMouvement:
            return "sans-mouvement";
        case DefautKRP::OctetsHorsMouvements:
            return "octets-hors-mouvements";
        case DefautKRP::ChampSansNul:
            return "champ-sans-nul";
        case DefautKRP::OctetsApresMouvements:
            return "octets-apres-mouvements";
        case DefautKRP::NonInscriptible:
            return "non-inscriptible";
        case DefautKRP::Doublon:
            // There is no default label, so a compiler that warns about unhandled enumerators can
            // point out a new one. Until it gets a case, such a value would be named "doublon".
            break;
    }
    return "doublon";
}

// The checks of a command's paths, told as a failure; true when all pass.
bool CheminsValables(const std::vector<std::string>& chemins) {
    for (const std::string& chemin : chemins) {
        // Stops at the first bad path, so one call tells at most one error.
        if (const Statut statut = CheminAcceptable(chemin); !statut) {
            DireErreur(statut.description());
            return false;
        }
    }
    return true;
}

// Turns a Statut into a bool and tells its description on failure, which lets the handlers chain
// checks with || and stop at the first that fails.
bool Valable(const Statut& statut) {
    if (!statut) DireErreur(statut.description());
    return statut.reussi();
}

}  // namespace

int Lister(const Demande& demande) {
    const std::string& dossier = demande.arguments[0];
    // The order matters: the path's length is checked before the system is asked about it, and a
    // failure skips the remaining checks.
    if (!CheminsValables({dossier}) || !Valable(EstUnDossier(dossier))) return kEchec;
    SortieTamponnee sortie(Flux::Sortie);
    std::optional<std::string> echec;
    if (demande.csv) {
        // The window's export, whole: the rows are kept, which its text needs anyway.
        const CatalogueKRP catalogue = ListerKRP(dossier);
        // The callback returns views into catalogue.lignes and captures the catalogue by
        // reference, so the catalogue must stay alive and unchanged until TexteCSV returns.
        const LignesAExporter lignes{
            catalogue.lignes.size(), [&catalogue](std::size_t rang) {
                const LigneKRP& l = catalogue.lignes[rang];
                return VueLigneKRP{l.Auteur, l.NomNiveau, l.Niveau, l.Taille, l.Fichier};
            }};
        sortie.Ajouter(TexteCSV(catalogue.CheminKRP, lignes));
        echec = catalogue.echec;
    } else {
        const Format format = demande.json ? Format::Json : Format::Texte;
        if (format == Format::Json) sortie.Ajouter("[");
        Listeur listeur(sortie, format, AvecSlashFinal(dossier));
        // A failure is only noted here. Rows received before it are still printed, and the JSON
        // array is still closed.
        echec = ParcourirKRP(dossier, listeur).echec;
        // A folder without rows gives "[", a line end and "]", which is still a valid empty array.
        if (format == Format::Json) sortie.Ajouter("\n]\n");
    }
    // Flushed explicitly so that the rows leave before the error message; the destructor would do
    // it only after DireErreur.
    sortie.Vider();
    if (echec) {
        DireErreur(*echec);
        return kEchec;
    }
    return kFait;
}

int Montrer(const Demande& demande) {
    const std::string& chemin = demande.arguments[0];
    if (!CheminsValables({chemin}) || !Valable(EstUnFichier(chemin))) return kEchec;
    // The details are needed by both formats, so a record that fails here produces no output at
    // all.
    const auto details = DetaillerEnregistrement(chemin);
    if (!details) {
        DireErreur(details.description());
        return kEchec;
    }
    SortieTamponnee sortie(Flux::Sortie);
    if (!demande.json) {
        for (const auto& [quoi, valeur] : details.valeur().lignes)
            sortie.Ajouter(quoi + " : " + valeur + "\n");
        return kFait;
    }
    // The details are only pairs of label and text. JSON also gives the record's own fields, so
    // the file is read a second time for them.
    const auto lecture = LireKRP(chemin);
    if (!lecture) {
        DireErreur(lecture.description());
        return kEchec;
    }
    std::string objet = ObjetEnregistrement(chemin, lecture.valeur().enregistrement);
    // Reopens the object by dropping its final brace: {"taille": 5} becomes {"taille": 5,
    // "details": {...}}. The two braces added at the end close the details and then the object.
    objet.pop_back();
    objet += ", \"details\": {";
    bool premier = true;
    for (const auto& [quoi, valeur] : details.valeur().lignes) {
        objet += (premier ? "" : ", ") + ChaineJson(quoi) + ": " + ChaineJson(valeur);
        premier = false;
    }
    // A single record is still wrapped in an array, the same outer shape as the JSON of list and
    // check.
    sortie.Ajouter("[\n  " + objet + "}}\n]\n");
    return kFait;
}

int Verifier(const Demande& demande) {
    const std::string& dossier = demande.arguments[0];
    if (!CheminsValables({dossier}) || !Valable(EstUnDossier(dossier))) return kEchec;
    const VerificationDossier verification = VerifierDossier(dossier);
    // Unlike Lister, nothing is printed from a check that failed, so a partial result cannot pass
    // for a complete one.
    if (verification.echec) {
        DireErreur(*verification.echec);
        return kEchec;
    }
    SortieTamponnee sortie(Flux::Sortie);
    if (demande.json) {
        sortie.Ajouter("[");
        bool premier = true;
        for (const ProblemeKRP& probleme : verification.problemes) {
            sortie.Ajouter(std::string(premier ? "\n  " : ",\n  ") +
                           "{\"fichier\": " + ChaineJson(probleme.fichier) + ", \"chemin\": " +
                           ChaineJson(verification.CheminKRP + probleme.fichier) +
                           ", \"defaut\": \"" + std::string(NomDuDefaut(probleme.defaut)) +
                           "\", \"texte\": " + ChaineJson(probleme.texte) + "}");
            premier = false;
        }
        // premier is still true when there was no problem, and the output is then "[]" on one
        // line; otherwise the bracket goes on its own line.
        sortie.Ajouter(premier ? "]\n" : "\n]\n");
    } else {
        const BilanDossier bilan = BilanDe(verification);
        sortie.Ajouter(bilan.resume + "\n");
        for (const auto& [fichier, probleme] : bilan.problemes)
            sortie.Ajouter(fichier + " : " + probleme + "\n");
        if (!bilan.note.empty()) sortie.Ajouter(bilan.note + "\n");
    }
    // Problems found are a result and not a failure: the code is 1, while a folder that could not
    // be checked gives 3.
    return verification.problemes.empty() ? kFait : kDifferences;
}

int Exporter(const Demande& demande) {
    const std::string& chemin = demande.arguments[0];
    std::vector<std::string> chemins{chemin};
    if (demande.sortie) chemins.push_back(*demande.sortie);
    if (!CheminsValables(chemins) || !Valable(EstUnFichier(chemin))) return kEchec;
    // The target may be missing or an existing regular file, which will be replaced. A folder or
    // any other kind of path is refused before the record is read.
    if (demande.sortie && NatureDe(*demande.sortie) != NatureChemin::Absent &&
        !Valable(EstUnFichier(*demande.sortie))) {
        return kEchec;
    }
    // The window's copy, with this program's clipboard.
    DialoguesConsole dialogues(ReponsesDe(demande));
    // The copy returns nothing here; its outcome is read from dialogues. EcrirePressePapier keeps
    // the text and Informer counts the failures.
    CopierMouvements(chemin, dialogues);
    if (dialogues.echecs() > 0) return kEchec;
    // Tested after the failures, so an empty clipboard at this point means that the copy ended
    // without an error and without any text.
    if (!dialogues.pressePapier()) {
        DireErreur(TexteLisible(chemin) + " n'a aucun mouvement : rien à exporter");
        return kEchec;
    }
    // This refers to the string held by dialogues, which must therefore outlive every use below.
    const std::string& texte = *dialogues.pressePapier();
    if (!demande.sortie) {
        SortieTamponnee sortie(Flux::Sortie);
        sortie.Ajouter(texte);
        return kFait;
    }
    // The dry run comes after the reading and the copy, so it meets the same errors as a real
    // export up to the write. Without -o it changes nothing, since the text has already gone to
    // standard output.
    if (demande.essai) {
        SortieTamponnee sortie(Flux::Sortie);
        sortie.Ajouter("Écrirait " + Nombre(texte.size(), "octet", "octets") + " dans " +
                       TexteLisible(*demande.sortie) + " (rien n'est écrit).\n");
        return kFait;
    }
    // A view of the same bytes, without a copy; the text is written as it stands, with no
    // conversion of line ends.
    const auto octets =
        std::span(reinterpret_cast<const std::uint8_t*>(texte.data()), texte.size());
    if (const Statut ecrit = RemplacerFichier(*demande.sortie, octets, false); !ecrit) {
        DireErreur(ecrit.description());
        return kEchec;
    }
    return kFait;
}

int Comparer(const Demande& demande) {
    const std::string& a = demande.arguments[0];
    const std::string& b = demande.arguments[1];
    if (!CheminsValables({a, b}) || !Valable(EstUnFichier(a)) || !Valable(EstUnFichier(b)))
        return kEchec;
    const auto lectureA = LireKRP(a);
    if (!lectureA) {
        DireErreur(lectureA.description());
        return kEchec;
    }
    const auto lectureB = LireKRP(b);
    if (!lectureB) {
        DireErreur(lectureB.description());
        return kEchec;
    }
    // These references point into lectureA and lectureB, which stay in scope until the end of the
    // function.
    const EnregistrementKRP& ea = lectureA.valeur().enregistrement;
    const EnregistrementKRP& eb = lectureB.valeur().enregistrement;
    // Only the content counts: two files with different names or folders are identical when these
    // four fields match. This value alone decides the exit code.
    const bool identiques = ea.Auteur == eb.Auteur && ea.NomNiveau == eb.NomNiveau &&
                            ea.Niveau == eb.Niveau && ea.Mouvements == eb.Mouvements;
    // The window's comparison, side by side.
    const ComparaisonEnregistrements comparaison =
        ComparerCoteACote(NomDuFichier(a), ea, NomDuFichier(b), eb);
    SortieTamponnee sortie(Flux::Sortie);
    if (demande.json) {
        // One object rather than an array: both records, the verdict, the compared lines, then the
        // common start and the gap.
        std::string document =
            "{\"a\": " + ObjetEnregistrement(a, ea) + ",\n \"b\": " + ObjetEnregistrement(b, eb) +
            ",\n \"identiques\": " + (identiques ? "true" : "false") + ",\n \"lignes\": [";
        bool premier = true;
        for (const auto& ligne : comparaison.lignes) {
            document += std::string(premier ? "" : ", ") + "{\"quoi\": " + ChaineJson(ligne.quoi) +
                        ", \"a\": " + ChaineJson(ligne.premier) +
                        ", \"b\": " + ChaineJson(ligne.second) + "}";
            premier = false;
        }
        document += "],\n \"debutCommun\": " + ChaineJson(comparaison.debutCommun) +
                    ",\n \"ecart\": " + ChaineJson(comparaison.ecart) + "}\n";
        sortie.Ajouter(document);
    } else {
        // The copy's CR LF ends become the terminal's own.
        std::string texte = TexteDeLaComparaison(comparaison);
        std::string lignes;
        // Every CR is dropped, not only those before an LF: "a\r\nb" becomes "a\nb".
        for (const char c : texte) {
            if (c != '\r') lignes += c;
        }
        sortie.Ajouter(lignes);
    }
    return identiques ? kFait : kDifferences;
}

}  // namespace krp::cli
