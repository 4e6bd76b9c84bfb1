#pragma once

#include <string>

#include <QFileDialog>

#include "platform/boites_analyse.h"

class QDialog;

namespace krp {

// The save and open boxes: Qt's own on every system, so that they look and answer alike.
void PreparerChoixFichier(QFileDialog& boite, const ChoixFichier& choix,
                          QFileDialog::AcceptMode mode);
// The path chosen, in the core's form.
std::string FichierChoisi(const QFileDialog& boite);

// The comparison of two records: a table of both side by side, where they part, and the
// runs around it; "Fermer" only.
void RemplirComparaison(QDialog& boite, const ComparaisonEnregistrements& comparaison);

}  // namespace krp
