#include "actions/editions.h"

#include <algorithm>

#include <vector>
#include "actions/annonces.h"
#include "actions/copie_avant.h"
#include "actions/lecture.h"
#include "actions/textes_affiches.h"
#include "platform/contenu_fichier.h"
#include "platform/dossier.h"
#include "platform/fichier_lu.h"
#include "platform/fichiers.h"
#include "platform/recherche.h"
#include "platform/texte.h"
#include "records/format_krp.h"

namespace krp {
namespace {

bool Renommer(const std::string& chemin, ServiceDialogues& dialogues, const Journal& journal,
              const std::string& invite, const std::string& titre,
              std::string EnregistrementKRP::*champ) {
    // The file may have gone or changed since the list was made. Read once: its copy and its
    // write come from this read.
    auto lecture = LireOuInformerPourEcrire(chemin, dialogues);
    if (!lecture) return false;
    if (!lecture->aDesMouvements) {
        dialogues.Annoncer(AnnonceSansMouvement(chemin, "renommé"));
        return false;
    }
    EnregistrementKRP& enregistrement = lecture->enregistrement;
    const std::string reponse = dialogues.Saisir(invite, titre, enregistrement.*champ);
    if (reponse.empty()) return false;
    enregistrement.*champ = reponse;
    const auto copie =
        CopieDUnEnregistrement(titre, chemin, EncoderKRP(enregistrement), lecture->fichier);
    const IssueEcriture issue =
        EcrireApresSaCopie(chemin, enregistrement, lecture->fichier, copie, journal, dialogues);
    if (issue == IssueEcriture::Abandonnee) return false;
    // The list is refreshed whether the record was written or not.
    if (issue == IssueEcriture::Ecrite) AnnoncerLeNomEcrit(reponse, dialogues);
    return true;
}

struct CopieDuDossier {
    Resultat<EntreeJournal> entree;
    std::optional<std::string> echecLecture;  // why the copy stopped before the last record
    bool arretee = false;                     // the user pressed "Arrêter"
    // For the k-th record copied: the read its copy comes from, whose handle its write goes
    // through where it is kept, and what the change makes of it.
    std::vector<FichierLu> lus;
    std::vector<std::vector<std::uint8_t>> debuts;
};

// The copy of every record that Modifier will write, made before the first write, each from
// one read of the record (the caller's, in `lus`, when it read them already). It stops at the
// first record that cannot be read, where the writes will stop too; it fails when the copies
// outgrow the journal.
CopieDuDossier CopierLeDossier(const std::string& action, const std::string& repertoire,
                               const std::vector<std::string>& noms, const Changement& changer,
                               std::vector<std::optional<FichierLu>>& lus,
                               ProgressionActive& progression) {
    // What killed writes left in the folder goes before this run writes.
    NettoyerTemporaires(repertoire);
    CopieDuDossier copie{
        EntreeJournal{action, HeureActuelle(), repertoire, {}, {}}, {}, false, {}, {}};
    EntreeJournal& entree = copie.entree.valeur();
    // Past what the program may keep open, a record's write goes by its path.
    const std::size_t gardees = PoigneesAGarder();
    std::uint64_t total = 0;
    for (std::size_t k = 0; k < noms.size(); ++k) {
        if (!progression.Avancer("Copie des enregistrements", k, noms.size())) {
            copie.arretee = true;
            return copie;
        }
        const std::string chemin = repertoire + noms[k];
        std::optional<FichierLu> lu;
        if (k < lus.size() && lus[k] && lus[k]->complet()) lu = std::move(lus[k]);
        if (!lu) {
            auto lecture = FichierLu::Lire(chemin, kOctetsGardes - total);
            if (!lecture) {
                copie.echecLecture = lecture.description();
                return copie;
            }
            lu = std::move(lecture.valeur());
        }
        if (!lu->complet() || total + lu->octets().size() > kOctetsGardes) {
            return {
                Echec{"Les copies dépassent la taille du journal"}, std::nullopt, false, {}, {}};
        }
        auto enregistrement = DecoderKRP(lu->octets(), chemin);
        if (!enregistrement) {
            copie.echecLecture = enregistrement.description();
            return copie;
        }
        changer(enregistrement.valeur());
        total += lu->octets().size();
        copie.debuts.push_back(EncoderKRP(enregistrement.valeur()));
        entree.enregistrements.push_back(
            CopieAvantEcriture(noms[k], lu->PrendreOctets(), copie.debuts.back()));
        if (k >= gardees) lu->Lacher();
        copie.lus.push_back(std::move(*lu));
    }
    return copie;
}

// The write of the k-th record through the read its copy came from: locked, it must still
// hold its copy's bytes; then the note, then what the change makes of it. None when that way
// does not fit (no handle, another content, another file at the name): the write then goes
// by the path, which says in its own words what it finds.
std::optional<Statut> EcrireParLaLecture(const Garde& garde, std::size_t k, CopieDuDossier& copie,
                                         const std::string& chemin, const DossierTenu& dossier) {
    if (!garde.entree || k >= copie.lus.size()) return std::nullopt;
    FichierLu& lu = copie.lus[k];
    const CopieEnregistrement& copieDuFichier = copie.entree.valeur().enregistrements[k];
    const auto relu = lu.Relire(chemin, kOctetsGardes);
    // Another writer held it past the wait: it fails as the write by the path would, without
    // waiting once more.
    if (!relu && !lu.verrouille()) return Statut(relu.echec());
    if (!relu || !relu.valeur() || lu.relu() != copieDuFichier.avant) {
        lu.Lacher();
        return std::nullopt;
    }
    if (const Statut note = NoterAvantEcriture(garde, k, copieDuFichier); !note) return note;
    const auto ecrit = RemplacerRelu(lu, chemin, copie.debuts[k], true, &dossier);
    if (!ecrit) return Statut(ecrit.echec());
    if (!ecrit.valeur()) return std::nullopt;
    return Statut(Reussite());
}

// The record as it is just before its write. With a copy kept, the file must still hold the
// bytes copied, or already what this action leaves there (a link to a record it wrote
// before): any other content has no true copy in the journal.
Resultat<LectureKRP> LireAvantEcriture(const std::string& chemin,
                                       const CopieEnregistrement* copie) {
    if (!copie) return LireKRP(chemin);
    auto contenu = LireContenu(chemin, kOctetsGardes);
    if (!contenu) return contenu.echec();
    const std::vector<std::uint8_t>& octets = contenu.valeur().octets;
    if (octets != copie->avant && !LaissePar(*copie, octets)) {
        return Echec{"Fichier modifié depuis sa copie, laissé tel quel\u00a0: " + chemin};
    }
    auto enregistrement = DecoderKRP(octets, chemin);
    if (!enregistrement) return enregistrement.echec();
    const bool aDesMouvements = enregistrement.valeur().Taille() > 0;
    return LectureKRP{std::move(enregistrement.valeur()), aDesMouvements,
                      contenu.valeur().identite};
}

// Once the writes are over, the entry keeps only the records whose write landed: ecrits[k]
// for the k-th record, none beyond.
void GarderLesEcrits(const Journal& journal, const Garde& garde, CopieDuDossier& copie,
                     const std::vector<bool>& ecrits) {
    if (!garde.entree) return;
    auto& enregistrements = copie.entree.valeur().enregistrements;
    std::vector<CopieEnregistrement> gardes;
    for (std::size_t k = 0; k < ecrits.size() && k < enregistrements.size(); ++k) {
        if (ecrits[k]) gardes.push_back(std::move(enregistrements[k]));
    }
    if (gardes.size() == enregistrements.size()) return;
    if (gardes.empty()) {
        (void)journal.Retirer(*garde.entree);
        return;
    }
    enregistrements = std::move(gardes);
    (void)journal.Remplacer(*garde.entree, copie.entree.valeur());
}

std::size_t NombreEcrits(const std::vector<bool>& ecrits) {
    return static_cast<std::size_t>(std::count(ecrits.begin(), ecrits.end(), true));
}

}  // namespace

bool RenommerAuteur(const std::string& chemin, ServiceDialogues& dialogues,
                    const Journal& journal) {
    return Renommer(chemin, dialogues, journal, "Saisissez le nouveau nom de l'auteur",
                    "Renommer l'auteur", &EnregistrementKRP::Auteur);
}

bool RenommerNiveau(const std::string& chemin, ServiceDialogues& dialogues,
                    const Journal& journal) {
    return Renommer(chemin, dialogues, journal, "Saisissez le nouveau nom du niveau",
                    "Renommer le niveau", &EnregistrementKRP::NomNiveau);
}

namespace {

bool ConfirmerModifier(const std::string& texteNom, ServiceDialogues& dialogues) {
    return dialogues.Confirmer(
        "Confirmez-vous la modification de tous les noms des KRP de ce "
        "répertoire par ce nom : [" +
        texteNom + "] ?");
}

bool EcrireLesAuteurs(const std::string& texteNom, const std::string& repertoire,
                      const std::vector<std::string>& noms, ServiceDialogues& dialogues,
                      const Journal& journal, BilanEcritures* bilan,
                      std::vector<std::optional<FichierLu>> lus = {}) {
    const std::string auteur = PremiersCaracteres(texteNom, kLargeurTexte);
    BilanEcritures compte;
    const bool rafraichir = ModifierLesEnregistrements(
        "Modifier", repertoire, noms,
        [&auteur](EnregistrementKRP& enregistrement) { enregistrement.Auteur = auteur; }, dialogues,
        journal, &compte, std::move(lus));
    if (compte.ecrits > 0) AnnoncerLeNomEcrit(texteNom, dialogues);
    if (bilan) {
        bilan->ecrits += compte.ecrits;
        bilan->echecs += compte.echecs;
    }
    return rafraichir;
}

}  // namespace

bool ModifierTousLesAuteurs(const std::string& texteNom, const std::string& textePath,
                            ServiceDialogues& dialogues, const Journal& journal,
                            BilanEcritures* bilan) {
    if (texteNom.empty()) return false;
    if (!ConfirmerModifier(texteNom, dialogues)) return true;
    const std::string repertoire = Dossier(textePath).chemin();
    const auto noms = ChercherFichiers(repertoire, ".krp");
    if (!noms) {
        InformerErreur(dialogues, noms.description());
        if (bilan) ++bilan->echecs;
        return false;
    }
    return EcrireLesAuteurs(texteNom, repertoire, noms.valeur(), dialogues, journal, bilan);
}

bool ModifierLesAuteurs(const std::string& texteNom, const std::string& repertoire,
                        const std::vector<std::string>& noms, ServiceDialogues& dialogues,
                        const Journal& journal, BilanEcritures* bilan,
                        std::vector<std::optional<FichierLu>> lus) {
    if (texteNom.empty()) return false;
    if (!ConfirmerModifier(texteNom, dialogues)) return true;
    return EcrireLesAuteurs(texteNom, repertoire, noms, dialogues, journal, bilan, std::move(lus));
}

void AnnoncerLeNomEcrit(const std::string& nom, ServiceDialogues& dialogues) {
    if (const auto annonce = AnnonceNomEcrit(nom)) dialogues.Annoncer(*annonce);
}

bool ModifierLesEnregistrements(const std::string& action, const std::string& repertoire,
                                const std::vector<std::string>& noms, const Changement& changer,
                                ServiceDialogues& dialogues, const Journal& journal,
                                BilanEcritures* bilan, std::vector<std::optional<FichierLu>> lus) {
    BilanEcritures ignore;
    BilanEcritures& compte = bilan ? *bilan : ignore;
    ProgressionActive progression(dialogues);
    const auto arretee = [&](std::size_t ecrits) {
        progression.Terminer();
        dialogues.Informer("Modification arrêtée\u00a0: " +
                           EnregistrementsFaits(ecrits, noms.size(), "modifié", "modifiés") + ".");
        return true;
    };
    auto copie = CopierLeDossier(action, repertoire, noms, changer, lus, progression);
    if (copie.arretee) return arretee(0);
    const Garde garde = GarderAvantEcriture(journal, copie.entree, dialogues);
    if (!garde.continuer) return true;
    const std::size_t copies =
        garde.entree ? copie.entree.valeur().enregistrements.size() : noms.size();

    const std::size_t total = noms.size();
    const DossierTenu dossier = DossierTenu::Ouvrir(repertoire);
    std::vector<bool> ecrits;
    ecrits.reserve(total);
    for (std::size_t k = 0; k < total; ++k) {
        if (!progression.Avancer("Modification des enregistrements", k, total)) {
            GarderLesEcrits(journal, garde, copie, ecrits);
            return arretee(
                static_cast<std::size_t>(std::count(ecrits.begin(), ecrits.end(), true)));
        }
        const std::string chemin = repertoire + noms[k];
        if (auto ecrit = EcrireParLaLecture(garde, k, copie, chemin, dossier)) {
            ecrits.push_back(static_cast<bool>(*ecrit));
            ++(*ecrit ? compte.ecrits : compte.echecs);
            if (!*ecrit && dialogues.InformerOuArreter("Erreur: " + ecrit->description())) {
                GarderLesEcrits(journal, garde, copie, ecrits);
                return arretee(NombreEcrits(ecrits));
            }
            continue;
        }
        const CopieEnregistrement* copieDuFichier =
            garde.entree && k < copies ? &copie.entree.valeur().enregistrements[k] : nullptr;
        auto lecture = LireAvantEcriture(chemin, copieDuFichier);
        if (lecture && k >= copies) {
            // Readable again, but the copy stopped here: no copy, no write.
            lecture = Echec{copie.echecLecture.value_or("Fichier sans copie\u00a0: " + chemin)};
        }
        if (!lecture) {
            GarderLesEcrits(journal, garde, copie, ecrits);
            InformerErreur(dialogues, lecture.description());
            ++compte.echecs;
            return false;
        }
        changer(lecture.valeur().enregistrement);
        // Checked again under the write's lock: another program may write between.
        const VerifierContenu verifier =
            copieDuFichier ? CommeCopie(*copieDuFichier, chemin) : VerifierContenu{};
        const Statut note =
            copieDuFichier ? NoterAvantEcriture(garde, k, *copieDuFichier) : Statut(Reussite());
        const Statut ecrit = note ? EcrireKRP(chemin, lecture.valeur().enregistrement,
                                              lecture.valeur().identite, verifier)
                                  : note;
        ecrits.push_back(static_cast<bool>(ecrit));
        ++(ecrit ? compte.ecrits : compte.echecs);
        // A record that cannot be written has its message and the next one follows, unless
        // the user stops there: a folder that cannot be written gives one box per record.
        if (!ecrit && dialogues.InformerOuArreter("Erreur: " + ecrit.description())) {
            GarderLesEcrits(journal, garde, copie, ecrits);
            return arretee(NombreEcrits(ecrits));
        }
    }
    GarderLesEcrits(journal, garde, copie, ecrits);
    return true;
}

}  // namespace krp
