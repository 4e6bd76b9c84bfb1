// The handlers that the table of the window's actions (ui/table_actions.cpp) names, for
// the menu's items and the keys alone. Each runs one action of actions/ and refreshes the
// list when the action asks for it.
#include <QLineEdit>
#include <QTreeView>

#include "actions/a_propos.h"
#include "actions/annulation.h"
#include "actions/comparaison_enregistrements.h"
#include "actions/details_enregistrement.h"
#include "actions/editions.h"
#include "actions/editions_selection.h"
#include "actions/export_liste.h"
#include "actions/fichier_mouvements.h"
#include "actions/import_enregistrements.h"
#include "actions/meilleures_solutions.h"
#include "actions/mouvements.h"
#include "actions/verification_dossier.h"
#include "ui/barre_filtre.h"
#include "ui/conversions.h"
#include "ui/frm_exporer_krp.h"
#include "ui/selection_liste.h"
#include "version.h"

namespace krp {

void frmExporerKRP::mnuNommerAuteur_Click() {
    rafraichirSi(RenommerAuteur(cheminSelectionne(), dialogues_, journal_));
}

void frmExporerKRP::mnuNommerNiveau_Click() {
    rafraichirSi(RenommerNiveau(cheminSelectionne(), dialogues_, journal_));
}

void frmExporerKRP::mnuCopier_Click() { CopierMouvements(cheminSelectionne(), dialogues_); }

void frmExporerKRP::mnuColler_Click() {
    rafraichirSi(CollerMouvements(cheminSelectionne(), dialogues_, journal_));
}

void frmExporerKRP::mnuAnnuler_Click() {
    rafraichirSi(AnnulerDerniereModification(dossierTape(), journal_, dialogues_));
}

void frmExporerKRP::mnuCollerApercu_Click() {
    rafraichirSi(CollerAvecApercu(cheminSelectionne(), dialogues_, journal_));
}

void frmExporerKRP::mnuDetails_Click() {
    MontrerDetailsEnregistrement(cheminSelectionne(), dialogues_);
}

void frmExporerKRP::mnuVerifier_Click() {
    const auto fichier = VerifierLeDossier(dossierTape(), dialogues_);
    if (!fichier) return;
    // The problem opened shows in the list of the folder checked.
    if (!tapeEstListe()) cmdRefresh_Click();
    selectionnerFichier(*fichier);
    lstvNoms_->setFocus();
}

void frmExporerKRP::mnuMeilleures_Click() {
    const auto fichiers = MontrerLesMeilleuresSolutions(dossierTape(), dialogues_);
    if (fichiers.empty()) return;
    // The records shown are those of the folder looked at: a tie selects them all.
    if (!tapeEstListe()) cmdRefresh_Click();
    selectionnerFichier(fichiers.front());
    for (std::size_t k = 1; k < fichiers.size(); ++k) {
        const int rang = lignes_->rangDuFichier(fichiers[k]);
        if (rang < 0) continue;
        lstvNoms_->selectionModel()->select(
            lignes_->index(rang, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    lstvNoms_->setFocus();
}

void frmExporerKRP::mnuImporter_Click() {
    rafraichirSi(ImporterEnregistrements(dossierTape(), journal_, dialogues_));
}

void frmExporerKRP::aPropos_Click() {
    const QString version = QStringLiteral("%1.%2.%3.%4")
                                .arg(version::majeur)
                                .arg(version::mineur)
                                .arg(version::correctif)
                                .arg(version::revision);
    dialogues_.MontrerAPropos(
        ComposerAPropos(DepuisQt(version), fichierIni_, journal_.repertoire()));
}

void frmExporerKRP::mnuModifierSelection_Click() {
    const auto fichiers = FichiersSelectionnes(*lstvNoms_, *lignes_);
    if (fichiers.size() < 2) return;
    rafraichirSi(ModifierLaSelection(DepuisQt(txtNom_->text()), dossier_.chemin(), fichiers,
                                     dialogues_, journal_));
}

void frmExporerKRP::mnuNommerAuteurSelection_Click() {
    const auto fichiers = FichiersSelectionnes(*lstvNoms_, *lignes_);
    if (fichiers.size() < 2) return;
    rafraichirSi(RenommerAuteurDeLaSelection(dossier_.chemin(), fichiers, dialogues_, journal_));
}

void frmExporerKRP::mnuNommerNiveauSelection_Click() {
    const auto fichiers = FichiersSelectionnes(*lstvNoms_, *lignes_);
    if (fichiers.size() < 2) return;
    rafraichirSi(RenommerNiveauDeLaSelection(dossier_.chemin(), fichiers, dialogues_, journal_));
}

void frmExporerKRP::mnuComparer_Click() {
    const auto fichiers = FichiersSelectionnes(*lstvNoms_, *lignes_);
    if (fichiers.size() != 2) return;
    ComparerLesEnregistrements(dossier_.fichier(fichiers[0]), dossier_.fichier(fichiers[1]),
                               dialogues_);
}

void frmExporerKRP::mnuEnregistrerMouvements_Click() {
    (void)EnregistrerLesMouvements(cheminSelectionne(), dialogues_);
}

void frmExporerKRP::mnuLireMouvements_Click() {
    rafraichirSi(LireLesMouvementsDUnFichier(cheminSelectionne(), dialogues_, journal_));
}

void frmExporerKRP::mnuFiltrer_Click() { filtre_->ouvrir(); }

void frmExporerKRP::lstvNoms_EffacerLeFiltre() { filtre_->fermer(); }

void frmExporerKRP::mnuExporter_Click() {
    const ModeleListeKRP& lignes = *lignes_;
    (void)ExporterLaListe(
        dossier_.chemin(),
        {static_cast<std::size_t>(lignes.rowCount()),
         [&lignes](std::size_t rang) { return lignes.ligne(static_cast<int>(rang)); }},
        dialogues_);
}

}  // namespace krp
