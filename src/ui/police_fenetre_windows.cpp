#include "ui/police.h"

#include <windows.h>

#include <cstdlib>

#include <QFont>
#include <QString>

namespace krp {

// The font of the system's own boxes, whatever Qt platform draws the window: the tests that
// every caption fits its control then measure what the user sees.
QFont PoliceDeLaFenetre() {
    NONCLIENTMETRICSW mesures{};
    mesures.cbSize = sizeof mesures;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof mesures, &mesures, 0)) return {};
    const LOGFONTW& message = mesures.lfMessageFont;
    QFont police(QString::fromWCharArray(message.lfFaceName));
    police.setStyleHint(QFont::SansSerif);
    // The height is in the screen's pixels; Qt's pixels are 1/96 inch.
    HDC ecran = GetDC(nullptr);
    const int points = ecran ? GetDeviceCaps(ecran, LOGPIXELSY) : 96;
    if (ecran) ReleaseDC(nullptr, ecran);
    police.setPixelSize(MulDiv(std::abs(message.lfHeight), 96, points > 0 ? points : 96));
    return police;
}

}  // namespace krp
