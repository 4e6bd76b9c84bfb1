#include "ui/police.h"

#include <windows.h>

#include <array>
#include <cstdlib>

#include <QFont>
#include <QString>

namespace krp {

// The font of the system's own boxes, whatever Qt platform draws the window, so that the tests
// that every caption fits its control measure what the user sees.
QFont PoliceDeLaFenetre() {
    NONCLIENTMETRICSW mesures{};
    mesures.cbSize = sizeof mesures;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof mesures, &mesures, 0)) return {};
    const LOGFONTW& message = mesures.lfMessageFont;
    // The name may be an alias such as "MS Shell Dlg": ask the system for the face it draws.
    HDC ecran = GetDC(nullptr);
    HFONT police = CreateFontIndirectW(&message);
    HGDIOBJ avant = SelectObject(ecran, police);
    std::array<wchar_t, LF_FACESIZE> face{};
    const int longueur = GetTextFaceW(ecran, static_cast<int>(face.size()), face.data());
    const int points = GetDeviceCaps(ecran, LOGPIXELSY);
    SelectObject(ecran, avant);
    DeleteObject(police);
    ReleaseDC(nullptr, ecran);

    QFont resultat(longueur > 0 ? QString::fromWCharArray(face.data())
                                : QString::fromWCharArray(message.lfFaceName));
    resultat.setStyleHint(QFont::SansSerif);
    // The height is in the screen's pixels; Qt's pixels are 1/96 inch.
    resultat.setPixelSize(MulDiv(std::abs(message.lfHeight), 96, points > 0 ? points : 96));
    return resultat;
}

}  // namespace krp
