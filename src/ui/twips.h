#pragma once

#include <QRect>

namespace krp {

// The layout is drawn in twips: 15 to a pixel at 96 dots per inch.
constexpr int EnPixels(int twips) { return twips / 15; }

inline QRect EnPixels(int gauche, int haut, int largeur, int hauteur) {
    return QRect(EnPixels(gauche), EnPixels(haut), EnPixels(largeur), EnPixels(hauteur));
}

}  // namespace krp
