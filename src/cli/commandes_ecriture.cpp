#include <chrono>

#include "actions/annulation.h"
#include "actions/editions.h"
#include "actions/lecture.h"
#include "actions/mouvements.h"
#include "actions/textes_affiches.h"
#include "cli/arret.h"
#include "cli/commandes.h"
#include "cli/console.h"
#include "cli/controles.h"
#include "cli/texte_a_importer.h"
#include "platform/chemins.h"
#include "platform/recherche.h"
#include "records/acces_krp.h"
#include "records/format_krp.h"

namespace krp::cli {
namespace {

bool Valable(const Statut& statut) {
    if (!statut) DireErreur(statut.description());
    return statut.reussi();
}

bool CheminsValables(const std::vector<std::string>& chemins) {
    for (const std::string& chemin : chemins) {
        if (!Valable(CheminAcceptable(chemin))) return false;
    }
    return true;
}

// What a run that asked questions ends with, when it wrote nothing.
int SansEcriture(const DialoguesConsole& dialogues) {
    if (dialogues.sansReponse()) return kUsage;
    Dire("Rien n'est écrit.");
    return kEchec;
}

int Bilan(std::size_t ecrits, std::size_t echecs) {
    if (echecs == 0) return kFait;
    return ecrits > 0 ? kPartiel : kEchec;
}

void Annoncer(const std::string& ligne) {
    SortieTamponnee sortie(Flux::Sortie);
    sortie.Ajouter(ligne + "\n");
}

// "2026-12-22 09:20 UTC".
std::string Date(std::int64_t secondes) {
    using namespace std::chrono;
    const sys_seconds instant{seconds{secondes}};
    const auto jour = floor<days>(instant);
    const year_month_day date{jour};
    const hh_mm_ss heure{instant - jour};
    char texte[40];
    std::snprintf(texte, sizeof texte, "%04d-%02u-%02u %02d:%02d UTC",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(heure.hours().count()),
                  static_cast<int>(heure.minutes().count()));
    return texte;
}

void AvertirDuNom(const std::string& nom) {
    if (const auto ecrit = NomTelQuEcrit(nom)) {
        Dire(
            "Attention : un fichier KRP garde 31 caractères de Windows-1252 ; le nom écrit "
            "sera «" +
            *ecrit + "».");
    }
}

// Every record of the folder gets the author, as "Modifier" does it: one question, one entry
// in the journal.
int ModifierTout(const Demande& demande) {
    const std::string& dossier = demande.arguments[0];
    const std::string& nom = demande.arguments[1];
    if (!CheminsValables({dossier}) || !Valable(EstUnDossier(dossier))) return kEchec;
    const std::string repertoire = AvecSlashFinal(dossier);
    const auto noms = ChercherFichiers(repertoire, ".krp");
    if (!noms) {
        DireErreur(noms.description());
        return kEchec;
    }
    if (noms.valeur().empty()) {
        DireErreur("aucun fichier KRP dans " + TexteLisible(repertoire));
        return kEchec;
    }
    AvertirDuNom(nom);
    if (demande.essai) {
        const std::string nouveau = NomTelQuEcrit(nom).value_or(nom);
        for (const std::string& fichier : noms.valeur()) {
            const auto lecture = LireKRP(repertoire + fichier);
            if (!lecture) {
                // The window stops there too.
                DireErreur(lecture.description());
                return kEchec;
            }
            Annoncer(TexteLisible(fichier) + " : auteur «" +
                     lecture.valeur().enregistrement.Auteur + "» → «" + nouveau + "»");
        }
        Dire("Rien n'est écrit (--dry-run).");
        return kFait;
    }
    DialoguesConsole dialogues(ReponsesDe(demande));
    BilanEcritures bilan;
    (void)ModifierTousLesAuteurs(nom, dossier, dialogues, JournalDe(demande), &bilan);
    if (bilan.ecrits == 0 && bilan.echecs == 0 && (dialogues.sansReponse() || dialogues.refuse()))
        return SansEcriture(dialogues);
    return Bilan(bilan.ecrits, bilan.echecs + (dialogues.refuse() ? 1 : 0));
}

int Renommer(const Demande& demande, bool auteur) {
    const std::string& nom = demande.arguments.back();
    if (!Valable(NomAcceptable(nom))) return kEchec;
    if (demande.tous) return ModifierTout(demande);
    const std::vector<std::string> fichiers(demande.arguments.begin(), demande.arguments.end() - 1);
    if (!CheminsValables(fichiers)) return kEchec;
    AvertirDuNom(nom);
    const std::string quoi = auteur ? "auteur" : "nom du niveau";
    const std::string nouveau = NomTelQuEcrit(nom).value_or(nom);
    const Journal journal = JournalDe(demande);
    DialoguesConsole dialogues(ReponsesDe(demande));
    dialogues.DefinirReponse(nom);
    std::size_t ecrits = 0, echecs = 0;
    for (const std::string& fichier : fichiers) {
        if (SignalRecu() != 0) break;  // stopped after the record written last
        const auto lecture = EstUnFichier(fichier).reussi()
                                 ? LireKRP(fichier)
                                 : Resultat<LectureKRP>(EstUnFichier(fichier).echec());
        if (!lecture) {
            DireErreur(lecture.description());
            ++echecs;
            continue;
        }
        if (!lecture.valeur().aDesMouvements) {
            // The window's menu leaves such a record alone.
            DireErreur(TexteLisible(fichier) + " n'a aucun mouvement : son " + quoi +
                       " n'est pas changé");
            ++echecs;
            continue;
        }
        const EnregistrementKRP& e = lecture.valeur().enregistrement;
        if (demande.essai) {
            Annoncer(TexteLisible(fichier) + " : " + quoi + " «" +
                     (auteur ? e.Auteur : e.NomNiveau) + "» → «" + nouveau + "»");
            ++ecrits;
            continue;
        }
        const std::size_t avant = dialogues.echecs();
        (void)(auteur ? RenommerAuteur(fichier, dialogues, journal)
                      : RenommerNiveau(fichier, dialogues, journal));
        if (dialogues.echecs() > avant || dialogues.refuse()) {
            ++echecs;
            if (dialogues.refuse()) break;  // no copy can be kept: none of the others either
        } else {
            ++ecrits;
        }
    }
    if (demande.essai) Dire("Rien n'est écrit (--dry-run).");
    if (SignalRecu() != 0 && !demande.essai) {
        Dire("Modification arrêtée : " +
             EnregistrementsFaits(ecrits, fichiers.size(), "modifié", "modifiés") + ".");
    }
    return Bilan(ecrits, echecs);
}

}  // namespace

int ChangerAuteur(const Demande& demande) { return Renommer(demande, true); }

int ChangerNiveau(const Demande& demande) {
    if (demande.tous) {
        DireErreur("--all ne vaut que pour set-author");
        return kUsage;
    }
    return Renommer(demande, false);
}

int Importer(const Demande& demande) {
    const std::string& chemin = demande.arguments[0];
    const std::string source = demande.arguments.size() > 1 ? demande.arguments[1] : "-";
    std::vector<std::string> chemins{chemin};
    if (source != "-") chemins.push_back(source);
    if (!CheminsValables(chemins) || !Valable(EstUnFichier(chemin))) return kEchec;
    if (source != "-" && !Valable(EstUnFichier(source))) return kEchec;
    auto mouvements = MouvementsDuTexte(source);
    if (!mouvements) {
        DireErreur(mouvements.description() + " ; rien n'est écrit");
        return kEchec;
    }
    if (mouvements.valeur().empty()) {
        Dire("Désolé, le texte est illisible !");
        return kEchec;
    }
    DialoguesConsole dialogues(ReponsesDe(demande, source == "-"));
    auto lecture = LireOuInformer(chemin, dialogues);
    if (!lecture) return kEchec;
    if (!lecture->aDesMouvements) {
        DireErreur(TexteLisible(chemin) + " n'a aucun mouvement : l'import n'y écrit rien");
        return kEchec;
    }
    const std::size_t nouveaux = mouvements.valeur().size();
    if (nouveaux > static_cast<std::size_t>(kMouvementsMaximum)) {
        Dire("Erreur: la taille de l'enregistrement dépasse 65535 octets !");
        return kEchec;
    }
    if (demande.essai) {
        Annoncer(TexteLisible(chemin) + " : " +
                 Nombre(lecture->enregistrement.Mouvements.size(), "mouvement", "mouvements") +
                 " → " + Nombre(nouveaux, "mouvement", "mouvements"));
        Dire("Rien n'est écrit (--dry-run).");
        return kFait;
    }
    const std::string depuis = source == "-" ? "l'entrée standard" : TexteLisible(source);
    if (!dialogues.Confirmer("Confirmez-vous l'écrasement des mouvements de " +
                                 TexteLisible(chemin) + " par le contenu de " + depuis + " ?",
                             std::string("Ecrasement des mouvements"))) {
        return SansEcriture(dialogues);
    }
    (void)EcrireCollage(chemin, std::move(*lecture), std::move(mouvements.valeur()), dialogues,
                        JournalDe(demande));
    return dialogues.echecs() > 0 || dialogues.refuse() ? kEchec : kFait;
}

int Annuler(const Demande& demande) {
    const std::string& dossier = demande.arguments[0];
    if (!CheminsValables({dossier}) || !Valable(EstUnDossier(dossier))) return kEchec;
    const Journal journal = JournalDe(demande);
    const std::string repertoire = AvecSlashFinal(dossier);
    const auto resume = journal.Derniere(repertoire);
    if (!resume) {
        DireErreur("rien à annuler : le journal ne garde aucune modification de " +
                   TexteLisible(repertoire));
        return kEchec;
    }
    if (demande.essai) {
        const auto entree = journal.Lire(resume->fichier);
        if (!entree) {
            DireErreur(entree.description());
            return kEchec;
        }
        Annoncer("Annulerait « " + resume->action + " » du " + Date(resume->heure) + " sur " +
                 Nombre(resume->nombre, "enregistrement", "enregistrements") + " de " +
                 TexteLisible(repertoire) + " :");
        for (const CopieEnregistrement& copie : entree.valeur().enregistrements)
            Annoncer("  " + TexteLisible(copie.nom));
        Dire("Rien n'est écrit (--dry-run).");
        return kFait;
    }
    DialoguesConsole dialogues(ReponsesDe(demande));
    const bool fait = AnnulerDerniereModification(repertoire, journal, dialogues);
    if (!fait && dialogues.echecs() == 0) return SansEcriture(dialogues);
    if (dialogues.echecs() == 0) return kFait;
    // What could not be restored stays in the entry, to be tried again.
    const auto reste = journal.Lire(resume->fichier);
    return reste && reste.valeur().enregistrements.size() < resume->nombre ? kPartiel : kEchec;
}

}  // namespace krp::cli
