#include "actions/annulation.h"

#include "actions/annonces.h"
#include "actions/empreinte.h"
#include "actions/liens_enregistrements.h"
#include "actions/reprise.h"
#include "actions/textes_affiches.h"
#include "platform/dossier.h"
#include "platform/fichiers.h"

namespace krp {
namespace {

const std::string kTitre = "Annuler la dernière modification";

std::string Enregistrements(std::size_t nombre) {
    return Nombre(nombre, "enregistrement", "enregistrements");
}

// What the file holds now, against the copy.
enum class Etat { CommeAvant, CommeLaisse, Change, Disparu, Illisible };

struct Constat {
    Etat etat;
    std::optional<IdentiteFichier> identite;  // the file looked at, for the write to check
    std::string cause;                        // why it cannot be read
    std::uint64_t taille = 0;                 // what it holds, for the mark
    std::uint64_t empreinte = 0;
};

// The record, or a link to a record of the folder as the action's write followed it: the undo
// writes only records of the folder.
Constat EtatDe(const CopieEnregistrement& copie, const std::string& chemin,
               const DossierResolu& dossier) {
    if (!Existe(chemin)) return {Etat::Disparu, std::nullopt, {}};
    if (auto permise = EcriturePermise(chemin, dossier); !permise) {
        return {Etat::Illisible, std::nullopt, permise.description()};
    }
    auto fichier = FichierEnLecture::Ouvrir(chemin, kLiensEnregistrements);
    if (!fichier) return {Etat::Illisible, std::nullopt, fichier.description()};
    const IdentiteFichier identite = fichier.valeur().identite();
    // One byte more than either content tells a longer file, which is neither.
    const auto octets = fichier.valeur().Lire(
        static_cast<std::size_t>(std::max<std::uint64_t>(copie.tailleApres, copie.avant.size())) +
        1);
    if (!octets) return {Etat::Illisible, std::nullopt, octets.description()};
    const std::uint64_t taille = octets.valeur().size();
    const std::uint64_t empreinte = Empreinte(octets.valeur());
    if (octets.valeur() == copie.avant) return {Etat::CommeAvant, identite, {}, taille, empreinte};
    return {LaissePar(copie, octets.valeur()) ? Etat::CommeLaisse : Etat::Change,
            identite,
            {},
            taille,
            empreinte};
}

bool RestaurerQuandMeme(ServiceDialogues& dialogues, const std::string& action,
                        const std::string& nom, Etat etat) {
    const std::string avant = "«\u00a0" + action + "\u00a0»";
    // A file that is gone is made again, not put back.
    const std::string question =
        etat == Etat::Disparu
            ? "Le fichier «\u00a0" + nom +
                  "\u00a0» n'existe plus. Le recréer tel qu'il était avant " + avant +
                  "\u202f? (Annuler\u00a0: il n'est pas recréé et sa copie est abandonnée.)"
            : "Le fichier «\u00a0" + nom + "\u00a0» a été modifié depuis " + avant +
                  ". Le remettre quand même comme avant " + avant +
                  "\u202f? (Annuler\u00a0: il reste tel quel et sa copie est abandonnée.)";
    return dialogues.Confirmer(question, kTitre);
}

// The newest entry for the folder that reads whole and checks out. Those that do not are
// set aside, each with one message, and the undo goes on to the next older one.
std::optional<std::pair<std::string, EntreeJournal>> DerniereLisible(const Dossier& dossier,
                                                                     const DossierResolu& resolu,
                                                                     const Journal& journal,
                                                                     ServiceDialogues& dialogues) {
    for (;;) {
        const auto resume = journal.Derniere(dossier);
        if (!resume) return std::nullopt;
        auto entree = journal.Lire(resume->fichier);
        if (entree && DossierDeLEntree(entree.valeur().dossier, entree.valeur().identite, resolu)) {
            return std::pair(resume->fichier, std::move(entree.valeur()));
        }
        const std::string cause = entree ? "Entrée du journal illisible\u00a0: le dossier qu'elle "
                                           "nomme n'est plus celui des "
                                           "enregistrements"
                                         : entree.description();
        const auto deCote = journal.MettreDeCote(resume->fichier);
        if (!deCote) {
            InformerErreur(dialogues, cause + "\nElle n'a pas pu être mise de côté (" +
                                          deCote.description() +
                                          ")\u00a0: aucune annulation plus ancienne n'est possible "
                                          "pour ce dossier.");
            return std::nullopt;
        }
        dialogues.Informer(cause + "\nCette entrée est mise de côté, gardée telle quelle sous " +
                           deCote.valeur() +
                           "\u202f; l'annulation passe à la modification précédente.");
    }
}

// Removes the file looked at, and only it: one put there since is left alone.
bool RetirerLeFichierVu(const std::string& chemin, const std::optional<IdentiteFichier>& vu) {
    const auto fichier = FichierEnLecture::Ouvrir(chemin, Liens::Refuses);
    if (!fichier || !vu || fichier.valeur().identite() != *vu) return false;
    return SupprimerFichier(chemin);
}

// Why the entry's mark cannot be made: another program writes its records.
std::string DejaEnCours(const Journal& journal, const std::string& fichier,
                        const EntreeJournal& entree, const std::string& cause) {
    const auto genre = journal.GenreEnCours(fichier);
    if (genre == GenreEcritures::Annulation) {
        return "cette annulation est déjà en cours dans un autre programme (" + cause + ").";
    }
    if (genre == GenreEcritures::Action) {
        return "«\u00a0" + entree.action +
               "\u00a0» écrit encore ses enregistrements dans un autre programme\u00a0: annulez-la "
               "une fois finie (" +
               cause + ").";
    }
    return "un autre programme écrit encore les enregistrements de cette modification (" + cause +
           ").";
}

}  // namespace

bool PeutAnnuler(const std::string& textePath, const Journal& journal) {
    return journal.Derniere(Dossier(textePath)).has_value();
}

bool AnnulerDerniereModification(const std::string& textePath, const Journal& journal,
                                 ServiceDialogues& dialogues) {
    // A run stopped since this program started is taken over first: its last record mended,
    // its entry cut to what it wrote.
    ReprendreEcrituresInterrompues(journal, dialogues);
    const Dossier dossier(textePath);
    const auto resolu = ResoudreDossier(textePath);
    if (!resolu) return false;
    auto trouvee = DerniereLisible(dossier, resolu.valeur(), journal, dialogues);
    if (!trouvee) return false;
    auto& [fichier, entree] = *trouvee;
    if (!dialogues.Choisir("Annuler «\u00a0" + entree.action + "\u00a0» sur " +
                               Enregistrements(entree.enregistrements.size()) + " de " +
                               dossier.chemin() + "\u202f?",
                           kTitre, "Revenir en arrière", "Ne rien changer")) {
        return false;
    }
    // A kill part-way leaves the mark, for the next start to mend a half-written record. A
    // journal that cannot be written takes none; one that a live program holds is its undo.
    std::optional<MarqueEnCours> enCours;
    if (auto marque = journal.Commencer(fichier, GenreEcritures::Annulation)) {
        enCours.emplace(std::move(marque.valeur()));
    } else if (journal.EnCours(fichier)) {
        InformerErreur(dialogues, DejaEnCours(journal, fichier, entree, marque.description()));
        return false;
    }

    const auto& copies = entree.enregistrements;
    const bool creations = CreeSesFichiers(entree.action);
    const std::string_view fait = creations ? "retiré" : "remis comme avant";
    const std::string_view faits = creations ? "retirés" : "remis comme avant";
    std::vector<std::string> gardes;  // created files changed since, kept
    std::vector<CopieEnregistrement> nonRestaures;
    std::string echecs;
    std::size_t restaures = 0;
    bool arretee = false;
    {
        ProgressionActive progression(dialogues);
        for (std::size_t k = 0; k < copies.size(); ++k) {
            // Stopped: the entry stays whole; what is restored already is skipped next time.
            if (!progression.Avancer("Remise des enregistrements comme avant", k, copies.size())) {
                arretee = true;
                break;
            }
            const CopieEnregistrement& copie = copies[k];
            // Only into the folder the action wrote, found by its identity, and only records.
            const std::string chemin = resolu.valeur().chemin + copie.nom;
            if (!NomDEnregistrement(copie.nom)) {
                echecs += "\n" + NonEnregistrement(chemin);
                nonRestaures.push_back(copie);
                continue;
            }
            const Constat constat = EtatDe(copie, chemin, resolu.valeur());
            if (creations) {
                // A file the action created goes only as it left it; gone is as before.
                if (constat.etat == Etat::Disparu) {
                    ++restaures;
                } else if (constat.etat == Etat::Illisible) {
                    echecs += "\n" + constat.cause;
                    nonRestaures.push_back(copie);
                } else if (constat.etat != Etat::CommeLaisse) {
                    gardes.push_back(chemin);
                } else if (!RetirerLeFichierVu(chemin, constat.identite)) {
                    echecs += "\nle fichier n'a pas pu être retiré\u00a0: " + chemin;
                    nonRestaures.push_back(copie);
                } else {
                    ++restaures;
                }
                continue;
            }
            if (constat.etat == Etat::CommeAvant) continue;
            if (constat.etat == Etat::Illisible) {
                // A link of another's or out of the folder, a FIFO, a folder: never written.
                echecs += "\n" + constat.cause;
                nonRestaures.push_back(copie);
                continue;
            }
            if (constat.etat != Etat::CommeLaisse &&
                !RestaurerQuandMeme(dialogues, entree.action, copie.nom, constat.etat)) {
                continue;
            }
            // The mark names it first, for a kill part-way to be mended.
            if (enCours) {
                if (auto note = NoterEcriture(
                        *enCours, EcritureEnCours{k, copie.nom, constat.taille, constat.empreinte,
                                                  copie.avant.size(), Empreinte(copie.avant)});
                    !note) {
                    echecs += "\nimpossible de noter l'écriture en cours dans le journal (" +
                              note.description() + "), " + copie.nom + " n'est pas remis";
                    nonRestaures.push_back(copie);
                    continue;
                }
            }
            // Only over the file looked at: one put there meanwhile is left alone.
            const auto restaure = RemplacerFichier(chemin, copie.avant, false, constat.identite,
                                                   kLiensEnregistrements);
            if (!restaure) {
                echecs += "\n" + restaure.description();
                nonRestaures.push_back(copie);
            } else {
                ++restaures;
            }
        }
    }
    if (arretee) {
        dialogues.Informer("Annulation arrêtée\u00a0: " +
                           EnregistrementsFaits(restaures, copies.size(), fait, faits) +
                           ". «\u00a0" + kTitre + "\u00a0» remet les autres.");
        return true;
    }
    dialogues.Annoncer("«\u00a0" + entree.action + "\u00a0» annulé\u00a0: " +
                       AnnonceArret(restaures, copies.size(), fait, faits));
    if (!gardes.empty()) {
        dialogues.Informer("Ces fichiers ont été modifiés depuis «\u00a0" + entree.action +
                           "\u00a0»\u00a0: ils sont gardés tels quels." + ListeDeChemins(gardes));
    }
    if (nonRestaures.empty()) {
        if (const auto retiree = journal.Retirer(fichier); !retiree) {
            InformerErreur(dialogues,
                           "l'annulation est faite, mais son entrée n'a pas pu être retirée du "
                           "journal (" +
                               retiree.description() + ")\u00a0: elle reste proposée.");
        }
        return true;
    }
    // What failed can be tried again.
    entree.enregistrements = std::move(nonRestaures);
    std::string message = "ces enregistrements n'ont pas pu être remis comme avant\u00a0:" + echecs;
    if (const auto gardee = journal.Remplacer(fichier, entree); !gardee) {
        message += "\nL'entrée du journal n'a pas pu être mise à jour (" + gardee.description() +
                   ")\u00a0: elle reste entière, et la prochaine annulation posera de nouveau ses "
                   "questions.";
    }
    InformerErreur(dialogues, message);
    return true;
}

}  // namespace krp
