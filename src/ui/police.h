#pragma once

class QFont;

namespace krp {

// The window's font: the layout was drawn for a small 8-point font.
QFont PoliceDeLaFenetre();

}  // namespace krp
