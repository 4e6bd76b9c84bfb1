#include "actions/import_enregistrements.h"
#include "actions/meilleures_solutions.h"
#include "actions/textes_affiches.h"
#include "cli/commandes.h"
#include "cli/console.h"
#include "cli/controles.h"
#include "cli/formes.h"
#include "cli/json.h"
#include "platform/chemin_absolu.h"
#include "platform/chemins.h"
#include "platform/dossier.h"
#include "platform/resultat.h"

namespace krp::cli {
namespace {

std::string ObjetSolution(const std::string& repertoire, const SolutionKRP& s) {
    return "{\"auteur\": " + ChaineJson(s.auteur) + ", \"nomNiveau\": " + ChaineJson(s.nomNiveau) +
           ", \"mouvements\": " + std::to_string(s.mouvements) +
           ", \"fichier\": " + ChaineJson(s.fichier) + ", " +
           ChampsDuChemin(repertoire + s.fichier) + "}";
}

std::string ListeJson(const std::string& repertoire, const std::vector<SolutionKRP>& solutions) {
    std::string texte = "[";
    for (std::size_t k = 0; k < solutions.size(); ++k) {
        if (k > 0) texte += ", ";
        texte += ObjetSolution(repertoire, solutions[k]);
    }
    return texte + "]";
}

// One line a best record: a tie gives one line to each of its records.
void AjouterLignes(SortieTamponnee& sortie, const MeilleuresSolutions& solutions, bool nul) {
    for (const MeilleureDuNiveau& niveau : solutions.niveaux) {
        for (const SolutionKRP& s : niveau.meilleures) {
            const std::string chemin = solutions.CheminKRP.fichier(s.fichier);
            const std::string nombres[] = {std::to_string(niveau.niveau),
                                           std::to_string(s.mouvements),
                                           std::to_string(niveau.enregistrements)};
            const std::string_view champs[] = {nombres[0], s.nomNiveau, nombres[1], s.auteur,
                                               s.fichier,  nombres[2],  chemin};
            std::string& t = sortie.tampon();
            for (std::size_t k = 0; k < std::size(champs); ++k) {
                if (nul) {
                    t += champs[k];
                    t += '\0';
                } else {
                    AjouterChampTsv(t, champs[k]);
                    t += k + 1 < std::size(champs) ? '\t' : '\n';
                }
            }
            sortie.VoirSeuil();
        }
    }
}

// What the plan does with each file of the source, a line each, for --dry-run.
void AjouterPlan(SortieTamponnee& sortie, const PlanImport& plan) {
    std::string& t = sortie.tampon();
    const auto ligne = [&t](std::string_view quoi, std::string_view nom, std::string_view suite) {
        t += quoi;
        t += '\t';
        AjouterChampTsv(t, nom);
        t += '\t';
        AjouterChampTsv(t, suite);
        t += '\n';
    };
    for (const CopiePrevue& copie : plan.copies)
        ligne(copie.source == copie.destination ? "copie" : "renomme", copie.source,
              copie.destination);
    for (const FichierLaisse& laisse : plan.dejaPresents)
        ligne("laisse", laisse.nom, laisse.raison);
    for (const FichierLaisse& laisse : plan.nonCopies) ligne("ignore", laisse.nom, laisse.raison);
    sortie.VoirSeuil();
}

// The source's records that cannot be read: not handled, as a listing's.
std::size_t Abimes(const PlanImport& plan) {
    std::size_t abimes = 0;
    for (const FichierLaisse& laisse : plan.nonCopies) {
        if (laisse.enregistrement) {
            DireErreur(TexteLisible(laisse.nom) + "\u00A0: " + laisse.raison);
            ++abimes;
        }
    }
    return abimes;
}

}  // namespace

int Meilleures(const Demande& demande, SortieTamponnee& sortie) {
    const std::string& dossier = demande.arguments[0];
    if (!CheminsValables({dossier}) || !Valable(EstUnDossier(dossier))) return kEchec;
    const MeilleuresSolutions solutions =
        ChercherMeilleuresSolutions(Dossier(CheminAbsolu(dossier)).chemin());
    if (solutions.echec) {
        DireErreur(*solutions.echec);
        return kEchec;
    }
    for (const EnregistrementLaisse& illisible : solutions.illisibles) DireErreur(illisible.raison);
    if (demande.csv) {
        sortie.Ajouter(TexteCSVMeilleures(solutions));
    } else if (demande.json) {
        sortie.Ajouter("[");
        bool premier = true;
        for (const MeilleureDuNiveau& niveau : solutions.niveaux) {
            sortie.Ajouter(
                std::string(premier ? "\n  " : ",\n  ") +
                "{\"niveau\": " + std::to_string(niveau.niveau) +
                ", \"nomNiveau\": " + ChaineJson(niveau.meilleures.front().nomNiveau) +
                ", \"mouvements\": " + std::to_string(niveau.meilleures.front().mouvements) +
                ", \"enregistrements\": " + std::to_string(niveau.enregistrements) +
                ", \"egalite\": " + (niveau.meilleures.size() > 1 ? "true" : "false") +
                ", \"meilleurs\": " + ListeJson(solutions.CheminKRP.chemin(), niveau.meilleures) +
                ", \"proches\": " + ListeJson(solutions.CheminKRP.chemin(), niveau.proches) + "}");
            premier = false;
        }
        sortie.Ajouter(premier ? "]\n" : "\n]\n");
    } else {
        AjouterLignes(sortie, solutions, demande.nul);
    }
    if (!solutions.sansMouvement.empty()) {
        Dire(Compte(solutions.sansMouvement.size(), "enregistrement sans mouvement laissé",
                    "enregistrements sans mouvement laissés") +
             " de côté.");
    }
    if (solutions.illisibles.empty()) return kFait;
    Dire(Compte(solutions.illisibles.size(), "enregistrement illisible laissé",
                "enregistrements illisibles laissés") +
         " de côté.");
    return kPartiel;
}

int Fusionner(const Demande& demande, SortieTamponnee& sortie) {
    const std::string& source = demande.arguments[0];
    const std::string& dossier = demande.arguments[1];
    if (!CheminsValables({source, dossier}) || !Valable(EstUnDossier(source)) ||
        !Valable(EstUnDossier(dossier))) {
        return kEchec;
    }
    // The folder itself, or one inside it, is a slip of the command line.
    if (!Valable(SourceImportable(source, dossier))) return kUsage;
    const auto plan = PlanifierImport(source, dossier);
    if (!plan) {
        DireErreur(plan.description());
        return kEchec;
    }
    const PlanImport& p = plan.valeur();
    const std::size_t abimes = Abimes(p);
    if (demande.essai) {
        AjouterPlan(sortie, p);
        Dire("Rien n'est écrit (--dry-run).");
        return Bilan(p.copies.size(), abimes);
    }
    const Journal journal = JournalDe(demande);
    DialoguesConsole dialogues(ReponsesDe(demande));
    if (!dialogues.ConfirmerImport(ApercuDe(p))) return SansEcriture(dialogues);
    const BilanImport bilan = ExecuterImport(p, journal, dialogues);
    if (bilan.abandonne) return SansEcriture(dialogues);
    std::string& t = sortie.tampon();
    for (const CopiePrevue& copie : bilan.copiees) {
        t += copie.source == copie.destination ? "copie\t" : "renomme\t";
        AjouterChampTsv(t, copie.source);
        t += '\t';
        AjouterChampTsv(t, copie.destination);
        t += '\n';
    }
    sortie.VoirSeuil();
    for (const std::string& echec : bilan.echecs) DireErreur(echec);
    if (bilan.arrete) Dire(TexteDuBilan(p, bilan));
    const std::size_t echecs = p.copies.size() - bilan.copiees.size() + abimes;
    Resumer(demande, bilan.copiees.size(), echecs, "enregistrement copié",
            "enregistrements copiés");
    return Bilan(bilan.copiees.size(), echecs);
}

}  // namespace krp::cli
