#include "actions/a_propos.h"

#include "actions/textes_affiches.h"

namespace krp {

AProposDuProgramme ComposerAPropos(const std::string& version, const std::string& fichierIni,
                                   const std::optional<std::string>& dossierJournal) {
    return {
        "Explorateur KRP, version " + version,
        "Explorateur KRP est un logiciel libre sous licence GNU GPL, version 3 ou ultérieure "
        "(GPL-3.0-or-later)\u00a0: vous pouvez le copier, le modifier et le redistribuer selon ses "
        "termes. Il est fourni sans aucune garantie.",
        {{"Réglages", TexteLisible(fichierIni)},
         {"Journal d'annulation",
          dossierJournal ? TexteLisible(*dossierJournal) : std::string("inconnu")}},
    };
}

}  // namespace krp
