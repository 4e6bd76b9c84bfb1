#pragma once

class QWidget;

namespace krp {

// Widens a box that sizes itself from its layout's least width (message and input boxes) to
// at least `largeur`. False when the box has no layout yet.
bool ElargirLaMiseEnPage(QWidget& boite, int largeur);

}  // namespace krp
