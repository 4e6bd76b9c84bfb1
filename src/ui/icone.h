#pragma once

class QIcon;

namespace krp {

// The tool's icon, 16x16 and 32x32 in 16 colours, built from its pixels: no image file to
// decode, no image plugin to load at start-up.
QIcon IconeKRP();

}  // namespace krp
