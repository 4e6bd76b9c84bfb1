#pragma once

#include <optional>

#include "platform/boites_analyse.h"

class QDialog;

namespace krp {

// The curators' boxes: each fills an empty dialog, which the dialog service then shows.

// The best solution of each level, in a table sorted by its columns: "Afficher" (or Enter, or
// a double click on a row), "Exporter…" (Accepted) and "Fermer".
void RemplirMeilleures(QDialog& boite, const TableMeilleures& table);
// What the box's result and its table say the user asked.
ReponseMeilleures ReponseDesMeilleures(const QDialog& boite, int resultat);

// The import's preview: "Importer" and "Annuler", Annuler preselected; Accepted only for
// Importer.
void RemplirApercuImport(QDialog& boite, const ApercuImport& apercu);

}  // namespace krp
