#pragma once

#include "platform/boites_analyse.h"

class QDialog;

namespace krp {

// The boxes that look before writing: each fills an empty dialog, which the dialog service
// then shows.

// "Coller" and "Annuler", Annuler preselected; Accepted only for Coller.
void RemplirApercuCollage(QDialog& boite, const ApercuCollage& apercu);
// "Copier" and "Fermer"; Accepted for Copier.
void RemplirDetails(QDialog& boite, const DetailsEnregistrement& details);
// "Fermer" only; a row opened from the table ends the box with its LigneOuverte.
void RemplirBilan(QDialog& boite, const BilanDossier& bilan);

// "À propos": "Fermer" only.
void RemplirAPropos(QDialog& boite, const AProposDuProgramme& apropos);

}  // namespace krp
