/*
 * Runs the folder browser and keeps its answer. SelectFolder stores the title and the starting
 * folder before ShowBrowser reads them, then turns the path it returns into a code.
 */
#include "ui/browse_dialog.h"

#include "platform/chemins.h"
#include "ui/navigateur_dossiers.h"

namespace krp {

std::int32_t BrowseDialog::SelectFolder(QWidget* owner, const std::string& Titre,
                                        const std::string& SousTitre,
                                        const std::string& InitialPath) {
    CheminInitial_ = SansSlashFinal(InitialPath);
    // Without its separator the root would name nothing here.
    if (CheminInitial_.empty() && !InitialPath.empty()) CheminInitial_ = InitialPath;
    TitreDialogue_ = Titre;
    path_ = ShowBrowser(owner, SousTitre);
    // The path replaces any earlier one, even on Cancel; an accepted but empty choice would also
    // count as 2.
    return path_.empty() ? 2 : 1;
}

std::string BrowseDialog::ShowBrowser(QWidget* owner, const std::string& SousTitre) {
    NavigateurDossiers navigateur(owner, SousTitre);
    navigateur.definirEmplacements(emplacements_);
    navigateur.initialiser(TitreDialogue_, CheminInitial_);
    if (navigateur.exec() != QDialog::Accepted) return {};
    return navigateur.dossierChoisi();
}

}  // namespace krp
