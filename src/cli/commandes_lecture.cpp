#include <algorithm>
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
#include "cli/formes.h"
#include "cli/json.h"
#include "movetext/texte_mouvements.h"
#include "platform/chemin_absolu.h"
#include "platform/chemins.h"
#include "platform/code_page.h"
#include "platform/dossier.h"
#include "platform/fichiers.h"
#include "records/acces_krp.h"
#include "records/catalogue.h"
#include "records/format_krp.h"

namespace krp::cli {
namespace {

enum class Format { Texte, Nul, Json, Csv };

// The records that could not be read, each named as the listing meets it.
struct Illisibles {
    std::size_t nombre = 0;
    void Dire(const std::string& description) {
        DireErreur(description);
        ++nombre;
    }
    // What a listing that went past them ends with.
    int Fin(int code) const {
        if (nombre == 0) return code;
        cli::Dire(Compte(nombre, "enregistrement illisible laissé",
                         "enregistrements illisibles laissés") +
                  " de côté.");
        return kPartiel;
    }
};

// Each row printed as the listing reads it: nothing of a large folder is kept.
class Listeur : public RecepteurLignesKRP {
  public:
    Listeur(SortieTamponnee& sortie, Format format, std::string repertoire)
        : sortie_(sortie), format_(format), repertoire_(repertoire), csv_(std::move(repertoire)) {}

    // Once the folder is searched: a folder that cannot be gives no header.
    void Prevoir(std::size_t) override {
        if (format_ == Format::Csv) sortie_.Ajouter(LignesCSV::Entete());
    }
    void Ajouter(const VueLigneKRP& ligne) override {
        std::string& t = sortie_.tampon();
        char nombres[24];
        const std::string_view niveau(
            nombres, std::to_chars(nombres, nombres + 8, ligne.Niveau).ptr - nombres);
        const std::string_view taille(
            nombres + 8, std::to_chars(nombres + 8, nombres + 20, ligne.Taille).ptr - nombres - 8);
        chemin_.assign(repertoire_).append(ligne.Fichier);
        switch (format_) {
            case Format::Texte:
                for (const std::string_view champ :
                     {ligne.Auteur, ligne.NomNiveau, niveau, taille, ligne.Fichier}) {
                    AjouterChampTsv(t, champ);
                    t += '\t';
                }
                AjouterChampTsv(t, chemin_);
                t += '\n';
                break;
            case Format::Nul:
                for (const std::string_view champ : {ligne.Auteur, ligne.NomNiveau, niveau, taille,
                                                     ligne.Fichier, std::string_view(chemin_)}) {
                    t += champ;
                    t += '\0';
                }
                break;
            case Format::Json:
                t += premier_ ? "\n  " : ",\n  ";
                t += "{\"auteur\": " + ChaineJson(ligne.Auteur) +
                     ", \"nomNiveau\": " + ChaineJson(ligne.NomNiveau) +
                     ", \"niveau\": " + std::string(niveau) +
                     ", \"taille\": " + std::string(taille) +
                     ", \"fichier\": " + ChaineJson(ligne.Fichier) + ", " +
                     ChampsDuChemin(chemin_) + "}";
                break;
            case Format::Csv:
                csv_.Ajouter(t, ligne);
                break;
        }
        premier_ = false;
        sortie_.VoirSeuil();
    }
    bool PasserOutre(std::string_view, const std::string& description) override {
        illisibles.Dire(description);
        return true;
    }

    Illisibles illisibles;

  private:
    SortieTamponnee& sortie_;
    Format format_;
    std::string repertoire_;
    std::string chemin_;
    LignesCSV csv_;
    bool premier_ = true;
};

std::string ObjetEnregistrement(const std::string& chemin, const EnregistrementKRP& e) {
    return "{" + ChampsDuChemin(chemin) + ", \"auteur\": " + ChaineJson(e.Auteur) +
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

bool EstIllisible(DefautKRP defaut) {
    return defaut == DefautKRP::Illisible || defaut == DefautKRP::EnTeteIncomplet ||
           defaut == DefautKRP::MouvementsIncomplets;
}

std::string ListeJson(const std::vector<std::string>& noms) {
    std::string liste = "[";
    for (const std::string& nom : noms) liste += (liste.size() > 1 ? ", " : "") + ChaineJson(nom);
    return liste + "]";
}

// One record's details with their types: numbers as numbers, bytes in hexadecimal.
Resultat<std::string> ObjetDetaille(const std::string& chemin) {
    RapportFichierKRP rapport;
    const auto lecture = LireKRP(chemin, rapport);
    if (!lecture) return lecture.echec();
    const EnregistrementKRP& e = lecture.valeur().enregistrement;
    const auto compter = [&e](std::uint8_t code) {
        return std::to_string(std::count(e.Mouvements.begin(), e.Mouvements.end(), code));
    };
    const std::string copie = MouvementsVersTexte(e.Mouvements);
    std::size_t suites = 0;
    for (std::size_t i = copie.find("\r\n"); i != std::string::npos; i = copie.find("\r\n", i + 2))
        ++suites;
    std::array<std::size_t, 256> parOctet{};
    for (const std::uint8_t octet : e.Mouvements) ++parOctet[octet];
    std::string autres;
    for (std::size_t octet = 0; octet < parOctet.size(); ++octet) {
        if (parOctet[octet] == 0 || !NomDuMouvement(static_cast<std::uint8_t>(octet)).empty())
            continue;
        autres += std::string(autres.empty() ? "" : ", ") + "{\"octet\": " + std::to_string(octet) +
                  ", \"fois\": " + std::to_string(parOctet[octet]) + "}";
    }
    const auto champ = [](const RapportFichierKRP::Champ& c) {
        return "{\"plein\": " + std::string(c.sansNul ? "true" : "false") +
               ", \"octetsApresNul\": " + std::to_string(c.octetsApresNul) + "}";
    };
    return "{" + ChampsDuChemin(chemin) + ", \"fichier\": " + ChaineJson(NomDuFichier(chemin)) +
           ", \"tailleFichier\": " + std::to_string(rapport.tailleFichier) +
           ", \"nomNiveau\": " + ChaineJson(e.NomNiveau) + ", \"nomNiveauOctets\": \"" +
           Hexadecimal(Utf8VersCp1252(e.NomNiveau)) + "\", \"auteur\": " + ChaineJson(e.Auteur) +
           ", \"auteurOctets\": \"" + Hexadecimal(Utf8VersCp1252(e.Auteur)) +
           "\", \"champs\": {\"nomNiveau\": " + champ(rapport.nomNiveau) +
           ", \"auteur\": " + champ(rapport.auteur) + "}, \"niveau\": " + std::to_string(e.Niveau) +
           ", \"mouvements\": " + std::to_string(e.Mouvements.size()) +
           ", \"parMouvement\": {\"haut\": " + compter(kHaut) + ", \"bas\": " + compter(kBas) +
           ", \"gauche\": " + compter(kGauche) + ", \"droite\": " + compter(kDroite) +
           ", \"tir\": " + compter(kTir) + "}, \"suites\": " + std::to_string(suites) +
           ", \"horsMouvements\": [" + autres +
           "], \"octetsApresMouvements\": " + std::to_string(rapport.octetsApresMouvements) +
           ", \"debutApresMouvements\": \"" + Hexadecimal(rapport.debutApresMouvements) +
           "\", \"octetsMouvements\": \"" + Hexadecimal(e.Mouvements) + "\"}\n";
}

std::string MouvementJson(const std::vector<std::uint8_t>& mouvements, std::size_t indice) {
    if (indice >= mouvements.size()) return "null";
    const std::uint8_t octet = mouvements[indice];
    const std::string_view nom = NomDuMouvement(octet);
    return "{\"octet\": " + std::to_string(octet) +
           ", \"nom\": " + (nom.empty() ? "null" : ChaineJson(nom)) + "}";
}

int Partiel(std::size_t faits, std::size_t echecs, int code) {
    if (echecs == 0) return code;
    return faits > 0 ? kPartiel : kEchec;
}

}  // namespace

int Lister(const Demande& demande, SortieTamponnee& sortie) {
    const std::string& dossier = demande.arguments[0];
    if (!CheminsValables({dossier}) || !Valable(EstUnDossier(dossier))) return kEchec;
    const Dossier repertoire(CheminAbsolu(dossier));
    // The CSV is the window's export, line by line.
    const Format format = demande.csv    ? Format::Csv
                          : demande.json ? Format::Json
                          : demande.nul  ? Format::Nul
                                         : Format::Texte;
    if (format == Format::Json) sortie.Ajouter("[");
    Listeur listeur(sortie, format, repertoire.chemin());
    const ParcoursKRP parcours = ParcourirKRP(repertoire.chemin(), listeur);
    if (parcours.echec) {
        DireErreur(*parcours.echec);
        return kEchec;
    }
    if (format == Format::Json) sortie.Ajouter("\n]\n");
    return listeur.illisibles.Fin(kFait);
}

int Montrer(const Demande& demande, SortieTamponnee& sortie) {
    if (!CheminsValables(demande.arguments)) return kEchec;
    std::size_t montres = 0, echecs = 0;
    for (const std::string& nom : demande.arguments) {
        const std::string chemin = CheminAbsolu(nom);
        if (!Valable(EstUnFichier(nom))) {
            ++echecs;
            continue;
        }
        if (demande.json) {
            const auto objet = ObjetDetaille(chemin);
            if (!objet) {
                DireErreur(objet.description());
                ++echecs;
                continue;
            }
            sortie.Ajouter(objet.valeur());
        } else {
            const auto details = DetaillerEnregistrement(chemin);
            if (!details) {
                DireErreur(details.description());
                ++echecs;
                continue;
            }
            if (montres > 0) sortie.Ajouter("\n");
            for (const auto& [quoi, valeur] : details.valeur().lignes)
                sortie.Ajouter(quoi + "\u00A0: " + valeur + "\n");
        }
        ++montres;
    }
    return Partiel(montres, echecs, kFait);
}

int Verifier(const Demande& demande, SortieTamponnee& sortie) {
    const std::string& dossier = demande.arguments[0];
    if (!CheminsValables({dossier}) || !Valable(EstUnDossier(dossier))) return kEchec;
    const VerificationDossier verification =
        VerifierDossier(Dossier(CheminAbsolu(dossier)).chemin());
    if (verification.echec) {
        DireErreur(*verification.echec);
        return kEchec;
    }
    Illisibles illisibles;
    for (const ProblemeKRP& probleme : verification.problemes) {
        if (EstIllisible(probleme.defaut))
            illisibles.Dire(TexteLisible(verification.CheminKRP.fichier(probleme.fichier)) +
                            "\u00A0: " + probleme.texte);
    }
    if (demande.json) {
        sortie.Ajouter("[");
        bool premier = true;
        for (const ProblemeKRP& probleme : verification.problemes) {
            std::string objet = std::string(premier ? "\n  " : ",\n  ") +
                                "{\"fichier\": " + ChaineJson(probleme.fichier) + ", " +
                                ChampsDuChemin(verification.CheminKRP.fichier(probleme.fichier)) +
                                ", \"defaut\": \"" + std::string(NomDuDefaut(probleme.defaut)) +
                                "\", \"texte\": " + ChaineJson(probleme.texte);
            if (probleme.defaut == DefautKRP::Doublon)
                objet += ", \"memesMouvements\": " + ListeJson(probleme.memes);
            sortie.Ajouter(objet + "}");
            premier = false;
        }
        sortie.Ajouter(premier ? "]\n" : "\n]\n");
    } else {
        const BilanDossier bilan = BilanDe(verification);
        sortie.Ajouter(bilan.resume + "\n");
        for (const auto& [fichier, probleme] : bilan.problemes)
            sortie.Ajouter(fichier + "\u00A0: " + probleme + "\n");
        if (!bilan.note.empty()) sortie.Ajouter(bilan.note + "\n");
    }
    return illisibles.Fin(verification.problemes.empty() ? kFait : kDifferences);
}

int Exporter(const Demande& demande, SortieTamponnee& sortie) {
    const std::string& chemin = demande.arguments[0];
    // "-o -" is standard output, as everywhere.
    const std::optional<std::string> fichier =
        demande.sortie && *demande.sortie != "-" ? demande.sortie : std::nullopt;
    std::vector<std::string> chemins{chemin};
    if (fichier) chemins.push_back(*fichier);
    if (!CheminsValables(chemins) || !Valable(EstUnFichier(chemin))) return kEchec;
    if (fichier && NatureDe(*fichier) != NatureChemin::Absent && !Valable(EstUnFichier(*fichier)))
        return kEchec;
    // The window's copy, with this program's clipboard.
    DialoguesConsole dialogues(ReponsesDe(demande));
    CopierMouvements(chemin, dialogues);
    if (dialogues.echecs() > 0) return kEchec;
    if (!dialogues.pressePapier()) {
        DireErreur("«\u00A0" + TexteLisible(chemin) +
                   "\u00A0» n'a aucun mouvement\u00A0: rien à exporter");
        return kEchec;
    }
    const std::string& texte = *dialogues.pressePapier();
    if (!fichier) {
        sortie.Ajouter(texte);
        return kFait;
    }
    const std::string cible = CheminAbsolu(*fichier);
    if (demande.essai) {
        sortie.Ajouter("Écrirait " + Nombre(texte.size(), "octet", "octets") + " dans «\u00A0" +
                       TexteLisible(cible) + "\u00A0» (rien n'est écrit).\n");
        return kFait;
    }
    const auto octets =
        std::span(reinterpret_cast<const std::uint8_t*>(texte.data()), texte.size());
    if (!Valable(RemplacerFichier(*fichier, octets, false))) return kEchec;
    if (!demande.silencieux)
        Dire(Compte(texte.size(), "octet écrit", "octets écrits") + " dans «\u00A0" +
             TexteLisible(cible) + "\u00A0»");
    return kFait;
}

int Comparer(const Demande& demande, SortieTamponnee& sortie) {
    const std::string a = CheminAbsolu(demande.arguments[0]);
    const std::string b = CheminAbsolu(demande.arguments[1]);
    if (!CheminsValables(demande.arguments) || !Valable(EstUnFichier(a)) ||
        !Valable(EstUnFichier(b)))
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
    const EnregistrementKRP& ea = lectureA.valeur().enregistrement;
    const EnregistrementKRP& eb = lectureB.valeur().enregistrement;
    const bool identiques = ea.Auteur == eb.Auteur && ea.NomNiveau == eb.NomNiveau &&
                            ea.Niveau == eb.Niveau && ea.Mouvements == eb.Mouvements;
    // The window's comparison, side by side.
    const ComparaisonEnregistrements comparaison =
        ComparerCoteACote(NomDuFichier(a), ea, NomDuFichier(b), eb);
    if (demande.json) {
        std::size_t communs = 0;
        while (communs < ea.Mouvements.size() && communs < eb.Mouvements.size() &&
               ea.Mouvements[communs] == eb.Mouvements[communs])
            ++communs;
        const std::string ecart = ea.Mouvements == eb.Mouvements
                                      ? "null"
                                      : "{\"indice\": " + std::to_string(communs) +
                                            ", \"a\": " + MouvementJson(ea.Mouvements, communs) +
                                            ", \"b\": " + MouvementJson(eb.Mouvements, communs) +
                                            "}";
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
        document += "],\n \"mouvementsCommuns\": " + std::to_string(communs) +
                    ",\n \"premierEcart\": " + ecart +
                    ",\n \"debutCommun\": " + ChaineJson(comparaison.debutCommun) +
                    ",\n \"ecart\": " + ChaineJson(comparaison.ecart) + "}\n";
        sortie.Ajouter(document);
    } else {
        // The copy's CR LF ends become the terminal's own.
        std::string texte = TexteDeLaComparaison(comparaison);
        std::string lignes;
        for (const char c : texte) {
            if (c != '\r') lignes += c;
        }
        sortie.Ajouter(lignes);
    }
    return identiques ? kFait : kDifferences;
}

}  // namespace krp::cli
