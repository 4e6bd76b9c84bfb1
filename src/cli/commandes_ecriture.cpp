#include <algorithm>
#include <chrono>
#include <string_view>

#include "actions/annulation.h"
#include "actions/editions.h"
#include "actions/editions_selection.h"
#include "actions/entree_journal.h"
#include "actions/lecture.h"
#include "actions/mouvements.h"
#include "actions/textes_affiches.h"
#include "cli/arret.h"
#include "cli/commandes.h"
#include "cli/console.h"
#include "cli/controles.h"
#include "cli/formes.h"
#include "cli/texte_a_importer.h"
#include "platform/chemin_absolu.h"
#include "platform/chemins.h"
#include "platform/dossier.h"
#include "platform/fichier_lu.h"
#include "platform/recherche.h"
#include "records/acces_krp.h"
#include "records/format_krp.h"

namespace krp::cli {
namespace {

// "22/12/2026 à 09:20 UTC", as a French reader writes a date.
std::string Date(std::int64_t secondes) {
    using namespace std::chrono;
    const sys_seconds instant{seconds{secondes}};
    const auto jour = floor<days>(instant);
    const year_month_day date{jour};
    const hh_mm_ss heure{instant - jour};
    char texte[48];
    std::snprintf(texte, sizeof texte, "%02u/%02u/%04d à %02d:%02d UTC",
                  static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                  static_cast<int>(date.year()), static_cast<int>(heure.hours().count()),
                  static_cast<int>(heure.minutes().count()));
    return texte;
}

void AvertirDuNom(const std::string& nom) {
    if (const auto ecrit = NomTelQuEcrit(nom)) {
        Dire(
            "Attention\u00A0: un enregistrement garde 31 caractères de Windows-1252\u202F; le "
            "nom écrit sera «\u00A0" +
            *ecrit + "\u00A0».");
    }
}

// The checks that keep a slip of the shell from writing: every file must end with .krp and
// the name must not look like one, unless forced. Nothing is read before they pass.
int Glissements(const Demande& demande, const std::vector<std::string>& fichiers,
                const std::string* nom) {
    if (demande.force) return kFait;
    if (nom && !Valable(NomPasUnFichier(*nom))) return kUsage;
    for (const std::string& fichier : fichiers) {
        if (!Valable(FinitParKrp(fichier))) return kUsage;
    }
    return kFait;
}

// A file named on the command line, as the journal and the actions want it.
struct Cible {
    std::string repertoire;  // absolute, with its final separator
    std::string nom;
    std::string ancien;  // the field before the change, for --dry-run
};

// Reads each file named before anything is written; those that cannot be edited are told
// and counted in echecs.
std::vector<Cible> Lisibles(const std::vector<std::string>& fichiers, bool auteur,
                            std::size_t& echecs) {
    std::vector<Cible> cibles;
    for (const std::string& fichier : fichiers) {
        if (!Valable(EstUnFichier(fichier))) {
            ++echecs;
            continue;
        }
        const auto lecture = LireKRP(fichier);
        if (!lecture) {
            DireErreur(lecture.description());
            ++echecs;
            continue;
        }
        if (!lecture.valeur().aDesMouvements) {
            // The window's menu leaves such a record alone.
            DireErreur("«\u00A0" + TexteLisible(fichier) + "\u00A0» n'a aucun mouvement\u00A0: " +
                       (auteur ? "son auteur" : "le nom de son niveau") + " n'est pas changé");
            ++echecs;
            continue;
        }
        const std::string absolu = CheminAbsolu(fichier);
        const std::string nom = NomDuFichier(absolu);
        const EnregistrementKRP& e = lecture.valeur().enregistrement;
        cibles.push_back(
            {absolu.substr(0, absolu.size() - nom.size()), nom, auteur ? e.Auteur : e.NomNiveau});
    }
    return cibles;
}

// A record read as LireKRP reads it, with no read kept for its write.
Resultat<EnregistrementLu> SansLectureGardee(const std::string& chemin) {
    auto lecture = LireKRP(chemin);
    if (!lecture) return lecture.echec();
    EnregistrementLu lu;
    static_cast<LectureKRP&>(lu) = std::move(lecture.valeur());
    return lu;
}

// Every record of the folder gets the author, as "Modifier" does it, past those that cannot
// be read: one question, one entry in the journal.
int ModifierTout(const Demande& demande, SortieTamponnee& sortie) {
    const std::string& dossier = demande.arguments[0];
    const std::string& nom = demande.arguments[1];
    if (const int code = Glissements(demande, {}, &nom); code != kFait) return code;
    if (!CheminsValables({dossier}) || !Valable(EstUnDossier(dossier))) return kEchec;
    const Dossier repertoire(CheminAbsolu(dossier));
    const auto noms = ChercherFichiers(repertoire.chemin(), ".krp");
    if (!noms) {
        DireErreur(noms.description());
        return kEchec;
    }
    if (noms.valeur().empty()) {
        DireErreur("aucun enregistrement dans «\u00A0" + TexteLisible(repertoire.chemin()) +
                   "\u00A0»");
        return kEchec;
    }
    std::vector<std::string> lisibles;
    std::vector<std::string> anciens;
    // Each record is read once: its copy in the journal and its write come from this read,
    // kept while the program may keep files open and the copies fit in the journal.
    std::vector<std::optional<FichierLu>> lus;
    const std::size_t gardees = demande.essai ? 0 : PoigneesAGarder();
    std::uint64_t copies = 0;
    std::size_t illisibles = 0;
    for (const std::string& fichier : noms.valeur()) {
        const std::string chemin = repertoire.fichier(fichier);
        const bool garder = lus.size() < gardees && copies <= kOctetsGardes;
        auto lecture =
            garder ? LireKRPPourEcrire(chemin, kOctetsGardes - copies) : SansLectureGardee(chemin);
        if (!lecture) {
            DireErreur(lecture.description() + " (laissé de côté)");
            ++illisibles;
            continue;
        }
        lisibles.push_back(fichier);
        anciens.push_back(lecture.valeur().enregistrement.Auteur);
        copies += lecture.valeur().fichier.octets().size();
        lus.push_back(garder ? std::optional(std::move(lecture.valeur().fichier)) : std::nullopt);
    }
    if (lisibles.empty()) return kEchec;
    AvertirDuNom(nom);
    if (demande.essai) {
        const std::string nouveau = NomTelQuEcrit(nom).value_or(nom);
        for (std::size_t k = 0; k < lisibles.size(); ++k) {
            sortie.Ajouter(TexteLisible(lisibles[k]) + "\u00A0: auteur «\u00A0" + anciens[k] +
                           "\u00A0» → «\u00A0" + nouveau + "\u00A0»\n");
        }
        Dire("Rien n'est écrit (--dry-run).");
        return Bilan(lisibles.size(), illisibles);
    }
    DialoguesConsole dialogues(ReponsesDe(demande));
    BilanEcritures bilan;
    (void)ModifierLesAuteurs(nom, repertoire.chemin(), lisibles, dialogues, JournalDe(demande),
                             &bilan, std::move(lus));
    if (bilan.ecrits == 0 && bilan.echecs == 0 &&
        (dialogues.sansReponse() || dialogues.non() || dialogues.refuse()))
        return SansEcriture(dialogues);
    // What the edit stopped before is not written either.
    const std::size_t echecs =
        lisibles.size() - std::min(bilan.ecrits, lisibles.size()) + illisibles;
    Resumer(demande, bilan.ecrits, echecs, "enregistrement modifié", "enregistrements modifiés");
    return Bilan(bilan.ecrits, echecs);
}

int Renommer(const Demande& demande, SortieTamponnee& sortie, bool auteur) {
    const std::string& nom = demande.arguments.back();
    const std::vector<std::string> fichiers(demande.arguments.begin(), demande.arguments.end() - 1);
    if (!demande.tous) {
        if (const int code = Glissements(demande, fichiers, &nom); code != kFait) return code;
    }
    if (!Valable(NomAcceptable(nom))) return kEchec;
    if (demande.tous) return ModifierTout(demande, sortie);
    if (!CheminsValables(fichiers)) return kEchec;
    const std::string quoi = auteur ? "auteur" : "nom du niveau";
    std::size_t echecs = 0;
    const std::vector<Cible> cibles = Lisibles(fichiers, auteur, echecs);
    if (cibles.empty()) return kEchec;
    AvertirDuNom(nom);
    if (demande.essai) {
        const std::string nouveau = NomTelQuEcrit(nom).value_or(nom);
        for (const Cible& cible : cibles) {
            sortie.Ajouter(TexteLisible(cible.repertoire + cible.nom) + "\u00A0: " + quoi +
                           " «\u00A0" + cible.ancien + "\u00A0» → «\u00A0" + nouveau + "\u00A0»\n");
        }
        Dire("Rien n'est écrit (--dry-run).");
        return Bilan(cibles.size(), echecs);
    }
    // One entry of the journal a folder, as the window's selection makes it: one undo there
    // gives back all that this command wrote there.
    std::vector<std::pair<std::string, std::vector<std::string>>> parDossier;
    for (const Cible& cible : cibles) {
        auto dossier = std::find_if(parDossier.begin(), parDossier.end(),
                                    [&](const auto& d) { return d.first == cible.repertoire; });
        if (dossier == parDossier.end()) {
            parDossier.push_back({cible.repertoire, {}});
            dossier = parDossier.end() - 1;
        }
        if (std::find(dossier->second.begin(), dossier->second.end(), cible.nom) ==
            dossier->second.end())
            dossier->second.push_back(cible.nom);
    }
    const Journal journal = JournalDe(demande);
    DialoguesConsole dialogues(ReponsesDe(demande));
    dialogues.DefinirReponse(nom);
    std::size_t ecrits = 0, traites = 0;
    bool arretDit = false;  // the selection's edit, stopped, said so itself
    for (const auto& [repertoire, noms] : parDossier) {
        // No copy can be kept: none of the others can be written either.
        if (dialogues.refuse()) break;
        if (SignalRecu() != 0) break;  // stopped after the record written last
        traites += noms.size();
        if (noms.size() == 1) {
            const std::size_t avant = dialogues.echecs();
            const std::string chemin = repertoire + noms.front();
            (void)(auteur ? RenommerAuteur(chemin, dialogues, journal)
                          : RenommerNiveau(chemin, dialogues, journal));
            ++(dialogues.echecs() > avant || dialogues.refuse() ? echecs : ecrits);
            continue;
        }
        BilanEcritures bilan;
        (void)(auteur ? RenommerAuteurDeLaSelection(repertoire, noms, dialogues, journal, &bilan)
                      : RenommerNiveauDeLaSelection(repertoire, noms, dialogues, journal, &bilan));
        ecrits += bilan.ecrits;
        // What the edit stopped before is not written either.
        echecs += noms.size() - std::min(bilan.ecrits, noms.size());
        arretDit = SignalRecu() != 0;
    }
    if (SignalRecu() != 0 && !arretDit) {
        Dire("Modification arrêtée\u00A0: " +
             EnregistrementsFaits(ecrits, cibles.size(), "modifié", "modifiés") + ".");
    }
    std::size_t nommes = 0;
    for (const auto& dossier : parDossier) nommes += dossier.second.size();
    echecs += nommes - traites;
    Resumer(demande, ecrits, echecs, "enregistrement modifié", "enregistrements modifiés");
    return Bilan(ecrits, echecs);
}

}  // namespace

// What a run that asked questions ends with, when it wrote nothing: a "no" is the user's
// choice, a question that could not be asked is a usage error.
int SansEcriture(const DialoguesConsole& dialogues) {
    if (dialogues.sansReponse()) return kUsage;
    Dire("Rien n'est écrit.");
    return dialogues.non() && dialogues.echecs() == 0 ? kFait : kEchec;
}

// The exit code of a run over several records, real or dry.
int Bilan(std::size_t faits, std::size_t echecs) {
    if (echecs == 0) return kFait;
    return faits > 0 ? kPartiel : kEchec;
}

// The one line after every write: "3 enregistrements modifiés, 0 en échec".
void Resumer(const Demande& demande, std::size_t faits, std::size_t echecs,
             std::string_view singulier, std::string_view pluriel) {
    if (demande.silencieux) return;
    Dire(Compte(faits, singulier, pluriel) + ", " + Compte(echecs, "en échec", "en échec"));
}

int ChangerAuteur(const Demande& demande, SortieTamponnee& sortie) {
    return Renommer(demande, sortie, true);
}

int ChangerNiveau(const Demande& demande, SortieTamponnee& sortie) {
    return Renommer(demande, sortie, false);
}

int Importer(const Demande& demande, SortieTamponnee& sortie) {
    const std::string& chemin = demande.arguments[0];
    const std::string source = demande.arguments.size() > 1 ? demande.arguments[1] : "-";
    if (const int code = Glissements(demande, {chemin}, nullptr); code != kFait) return code;
    std::vector<std::string> chemins{chemin};
    if (source != "-") chemins.push_back(source);
    if (!CheminsValables(chemins) || !Valable(EstUnFichier(chemin))) return kEchec;
    if (source != "-" && !Valable(EstUnFichier(source))) return kEchec;
    auto mouvements = MouvementsDuTexte(source);
    if (!mouvements) {
        DireErreur(mouvements.description() + "\u202F; rien n'est écrit");
        return kEchec;
    }
    const std::string depuis =
        source == "-" ? "l'entrée standard" : "«\u00A0" + TexteLisible(source) + "\u00A0»";
    if (mouvements.valeur().empty()) {
        DireErreur(depuis + " ne donne aucun mouvement\u202F; rien n'est écrit");
        return kEchec;
    }
    const std::string absolu = CheminAbsolu(chemin);
    DialoguesConsole dialogues(ReponsesDe(demande, source == "-"));
    auto lecture = LireOuInformerPourEcrire(absolu, dialogues);
    if (!lecture) return kEchec;
    if (!lecture->aDesMouvements) {
        DireErreur("«\u00A0" + TexteLisible(chemin) +
                   "\u00A0» n'a aucun mouvement\u00A0: l'import n'y écrit rien");
        return kEchec;
    }
    const std::size_t nouveaux = mouvements.valeur().size();
    if (nouveaux > static_cast<std::size_t>(kMouvementsMaximum)) {
        Dire("Erreur: la taille de l'enregistrement dépasse 65535 octets !");
        return kEchec;
    }
    if (demande.essai) {
        sortie.Ajouter(
            TexteLisible(chemin) + "\u00A0: " +
            Nombre(lecture->enregistrement.Mouvements.size(), "mouvement", "mouvements") + " → " +
            Nombre(nouveaux, "mouvement", "mouvements") + "\n");
        Dire("Rien n'est écrit (--dry-run).");
        return kFait;
    }
    if (!dialogues.Confirmer("Confirmez-vous l'écrasement des mouvements de «\u00A0" +
                                 TexteLisible(chemin) + "\u00A0» par le contenu de " + depuis +
                                 "\u202F?",
                             std::string("Ecrasement des mouvements"))) {
        return SansEcriture(dialogues);
    }
    (void)EcrireCollage(absolu, std::move(*lecture), std::move(mouvements.valeur()), dialogues,
                        JournalDe(demande));
    const bool ecrit = dialogues.echecs() == 0 && !dialogues.refuse();
    Resumer(demande, ecrit ? 1 : 0, ecrit ? 0 : 1, "enregistrement modifié",
            "enregistrements modifiés");
    return ecrit ? kFait : kEchec;
}

int Annuler(const Demande& demande, SortieTamponnee& sortie) {
    const std::string& dossier = demande.arguments[0];
    if (!CheminsValables({dossier}) || !Valable(EstUnDossier(dossier))) return kEchec;
    const Journal journal = JournalDe(demande);
    const Dossier repertoire(CheminAbsolu(dossier));
    const auto resume = journal.Derniere(repertoire);
    if (!resume) {
        DireErreur(
            "rien à annuler\u00A0: le journal d'annulation ne garde aucune modification "
            "de «\u00A0" +
            TexteLisible(repertoire.chemin()) + "\u00A0»");
        return kEchec;
    }
    if (demande.essai) {
        const auto entree = journal.Lire(resume->fichier);
        if (!entree) {
            DireErreur(entree.description());
            return kEchec;
        }
        sortie.Ajouter("Annulerait «\u00A0" + resume->action + "\u00A0» du " + Date(resume->heure) +
                       " sur " + Nombre(resume->nombre, "enregistrement", "enregistrements") +
                       " de «\u00A0" + TexteLisible(repertoire.chemin()) + "\u00A0»\u00A0:\n");
        for (const CopieEnregistrement& copie : entree.valeur().enregistrements)
            sortie.Ajouter("  " + TexteLisible(copie.nom) + "\n");
        Dire("Rien n'est écrit (--dry-run).");
        return kFait;
    }
    DialoguesConsole dialogues(ReponsesDe(demande));
    const bool fait = AnnulerDerniereModification(repertoire.chemin(), journal, dialogues);
    if (!fait && dialogues.echecs() == 0) return SansEcriture(dialogues);
    // What could not be restored stays in the entry, to be tried again.
    std::size_t restes = 0;
    if (dialogues.echecs() > 0) {
        const auto reste = journal.Lire(resume->fichier);
        restes = reste ? std::min(reste.valeur().enregistrements.size(), resume->nombre)
                       : resume->nombre;
    }
    // A merge's files are taken away, the others' bytes given back.
    const bool creations = CreeSesFichiers(resume->action);
    Resumer(demande, resume->nombre - restes, restes,
            creations ? "enregistrement retiré" : "enregistrement restauré",
            creations ? "enregistrements retirés" : "enregistrements restaurés");
    return Bilan(resume->nombre - restes, restes);
}

}  // namespace krp::cli
