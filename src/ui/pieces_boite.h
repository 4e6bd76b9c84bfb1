#pragma once

#include <QString>

class QDialog;
class QLabel;

namespace krp {

// The pieces the looking boxes are built from, the same in each.

// Names the box, gives it its title and the window's font.
void PreparerBoite(QDialog& boite, const char* nom, const char* titre);

// A wrapped, selectable text of the box, `largeur` wide; its height is fixed from that width,
// so that the box lays out exactly.
QLabel* TexteDeBoite(QDialog& boite, const QString& texte, const char* nom, bool gras, int largeur);

}  // namespace krp
