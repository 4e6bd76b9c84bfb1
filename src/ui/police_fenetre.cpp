#include "ui/police.h"

#include <QFont>

namespace krp {

// Windows' 8-point dialog font at 96 dots per inch, in a font that every desktop has.
QFont PoliceDeLaFenetre() {
    QFont police(QStringLiteral("Liberation Sans"));
    police.setStyleHint(QFont::SansSerif);
    police.setPixelSize(11);
    return police;
}

}  // namespace krp
