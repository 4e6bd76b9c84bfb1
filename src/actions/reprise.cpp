#include "actions/reprise.h"

#include <algorithm>

#include "actions/annonces.h"
#include "actions/empreinte.h"
#include "actions/liens_enregistrements.h"
#include "platform/contenu_fichier.h"
#include "platform/fichiers.h"

namespace krp {
namespace {

// Whether the note and the entry's copy speak of the same write.
bool Concorde(const EcritureEnCours& note, const CopieEnregistrement& copie, GenreEcritures genre) {
    const std::uint64_t empreinteAvant = Empreinte(copie.avant);
    if (note.nom != copie.nom) return false;
    if (genre == GenreEcritures::Annulation) {
        return note.tailleApres == copie.avant.size() && note.empreinteApres == empreinteAvant;
    }
    return note.tailleAvant == copie.avant.size() && note.empreinteAvant == empreinteAvant &&
           note.tailleApres == copie.tailleApres && note.empreinteApres == copie.empreinteApres;
}

// Whether the bytes may be a write of the note cut part-way: neither whole state, and a size
// between the two, as a write in place leaves.
bool Dechire(const EcritureEnCours& note, std::span<const std::uint8_t> octets) {
    const std::uint64_t taille = octets.size();
    const std::uint64_t empreinte = Empreinte(octets);
    if ((taille == note.tailleAvant && empreinte == note.empreinteAvant) ||
        (taille == note.tailleApres && empreinte == note.empreinteApres)) {
        return false;
    }
    return taille >= std::min(note.tailleAvant, note.tailleApres) &&
           taille <= std::max(note.tailleAvant, note.tailleApres);
}

struct Bilan {
    std::vector<std::string> actions;  // those whose records were mended or tried
    std::vector<std::string> remis;
    std::vector<std::string> echecs;
    std::vector<std::string> misDeCote;
};

// Mends the record the note names, if it is torn. Returns false when it is and could not be.
bool Reparer(const EntreeJournal& entree, const CopieEnregistrement& copie,
             const EcritureEnCours& note, Bilan& bilan) {
    const auto dossier = ResoudreDossier(entree.dossier);
    if (!dossier || !DossierDeLEntree(entree.dossier, entree.identite, dossier.valeur())) {
        // The folder is gone or is another: nothing of it is written.
        return true;
    }
    const auto compter = [&] {
        if (std::find(bilan.actions.begin(), bilan.actions.end(), entree.action) ==
            bilan.actions.end()) {
            bilan.actions.push_back(entree.action);
        }
    };
    if (!NomDEnregistrement(copie.nom)) {
        compter();
        bilan.echecs.push_back(NonEnregistrement(dossier.valeur().chemin + copie.nom));
        return true;
    }
    const std::string chemin = dossier.valeur().chemin + copie.nom;
    if (!Existe(chemin)) return true;
    // Said once: what stands there now is no record of the folder to write.
    if (auto permise = EcriturePermise(chemin, dossier.valeur()); !permise) {
        compter();
        bilan.echecs.push_back(permise.description());
        return true;
    }
    const auto actuel = LireContenu(chemin, std::max(note.tailleAvant, note.tailleApres) + 1,
                                    kLiensEnregistrements);
    if (!actuel || !Dechire(note, actuel.valeur().octets)) return true;
    const auto remis = RemplacerFichier(chemin, copie.avant, false, actuel.valeur().identite,
                                        kLiensEnregistrements);
    compter();
    if (!remis) {
        bilan.echecs.push_back(remis.description());
        return false;
    }
    bilan.remis.push_back(chemin);
    return true;
}

// One mark left by a stopped run; false when it must stay for another try.
bool Reprendre(const Journal& journal, const EntreeInterrompue& interrompue, Bilan& bilan) {
    auto lue = journal.Lire(interrompue.fichier);
    // Gone with its undo, never written, or unreadable: the undo sets that one aside.
    if (!lue) return true;
    EntreeJournal& entree = lue.valeur();
    if (!interrompue.contenu) return true;  // nothing says which record it was writing
    // Files created whole or not at all: none is torn, and the undo removes those there.
    if (CreeSesFichiers(entree.action)) return true;
    const ContenuMarque& contenu = *interrompue.contenu;
    const bool action = contenu.genre == GenreEcritures::Action;
    if (!contenu.derniere) {
        // Stopped before its first record: an action wrote nothing.
        if (action) (void)journal.Retirer(interrompue.fichier);
        return true;
    }
    const EcritureEnCours& note = *contenu.derniere;
    const std::size_t rang = note.rang;
    if (rang >= entree.enregistrements.size() ||
        !Concorde(note, entree.enregistrements[rang], contenu.genre)) {
        return true;  // a mark that does not match its entry names nothing of it
    }
    if (!Reparer(entree, entree.enregistrements[rang], note, bilan)) return false;
    if (!action) return true;  // the undo takes the whole entry up again
    // The records after the one being written were never touched by this run.
    if (rang + 1 == entree.enregistrements.size()) return true;
    entree.enregistrements.resize(rang + 1);
    (void)journal.Remplacer(interrompue.fichier, entree);
    return true;
}

// Entries of version 2 that name their folder by a text no longer found.
void MettreDeCoteLesAnciennes(const Journal& journal, Bilan& bilan) {
    for (const auto& resume : journal.Entrees()) {
        if (resume.identite || DossierDe(resume.dossier, resume.identite)) continue;
        if (journal.EnCours(resume.fichier)) continue;
        if (const auto deCote = journal.MettreDeCote(resume.fichier)) {
            bilan.misDeCote.push_back(deCote.valeur() + " («\u00a0" + resume.action +
                                      "\u00a0» sur " + resume.dossier + ")");
        }
    }
}

}  // namespace

std::string ListeDeChemins(const std::vector<std::string>& chemins) {
    std::string liste;
    for (std::size_t i = 0; i < chemins.size() && i < kCheminsMontres; ++i) {
        liste += "\n" + chemins[i];
    }
    if (chemins.size() > kCheminsMontres) {
        const std::size_t autres = chemins.size() - kCheminsMontres;
        liste += "\n… et " + EnChiffres(autres) + (autres > 1 ? " autres." : " autre.");
    }
    return liste;
}

void ReprendreEcrituresInterrompues(const Journal& journal, ServiceDialogues& dialogues) {
    Bilan bilan;
    for (auto& interrompue : journal.Interrompues()) {
        // The mark stays when its record could not be mended, for the next start to try again.
        if (!Reprendre(journal, interrompue, bilan)) interrompue.marque.Laisser();
    }
    MettreDeCoteLesAnciennes(journal, bilan);
    const std::string pendant = bilan.actions.size() == 1
                                    ? "pendant «\u00a0" + bilan.actions[0] + "\u00a0»"
                                    : "pendant plusieurs modifications";
    if (!bilan.remis.empty()) {
        dialogues.Informer("Le programme a été arrêté " + pendant +
                           "\u00a0: ces enregistrements, restés à moitié écrits, sont remis "
                           "comme avant\u00a0:" +
                           ListeDeChemins(bilan.remis));
    }
    if (!bilan.echecs.empty()) {
        InformerErreur(dialogues, "le programme a été arrêté " + pendant +
                                      " et ces enregistrements à moitié écrits n'ont pas pu être "
                                      "remis comme avant\u00a0:" +
                                      ListeDeChemins(bilan.echecs));
    }
    if (!bilan.misDeCote.empty()) {
        dialogues.Informer(
            "Ces entrées du journal, d'une version précédente, nomment un dossier qui ne se "
            "retrouve plus\u00a0: elles ne peuvent plus être annulées et sont mises de côté, "
            "gardées telles quelles\u00a0:" +
            ListeDeChemins(bilan.misDeCote));
    }
}

}  // namespace krp
