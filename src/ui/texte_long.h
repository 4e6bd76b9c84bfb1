#pragma once

#include <QString>

class QDialog;
class QLabel;

namespace krp {

// Long texts in boxes: a path has no blank to wrap at, and a box as wide as a long path
// puts its buttons off the screen.

// The text with a break allowed (U+200B, which shows nothing) after each separator and
// every few dozen characters of a run too long to fit a line; shorter runs are untouched.
QString Coupable(const QString& texte);

// A message box as wide as its text needs to fit the screen's height, never wider than the
// screen. Call once its text and font are set.
void AjusterALEcran(QDialog& boite, const QString& texte);

}  // namespace krp
