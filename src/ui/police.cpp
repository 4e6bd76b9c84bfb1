#include "ui/police.h"

#include <QFont>

namespace krp {

QFont PoliceDeLaFenetre() {
    QFont police(QStringLiteral("Liberation Sans"));
    police.setStyleHint(QFont::SansSerif);
    police.setPixelSize(11);
    return police;
}

}  // namespace krp
