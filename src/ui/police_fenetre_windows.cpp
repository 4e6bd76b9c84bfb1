#include "ui/police.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <iterator>

#include <QFont>
#include <QString>

namespace krp {

// The font of Windows' own dialogs: "MS Shell Dlg 2" at 8 points, whose face the system
// chooses (Tahoma, on Windows as under Wine). It is taken whatever Qt platform draws the
// window, so that the tests that every caption fits its control measure what the user sees.
QFont PoliceDeLaFenetre() {
    LOGFONTW description{};
    description.lfHeight = -8;
    description.lfCharSet = DEFAULT_CHARSET;
    const wchar_t alias[] = L"MS Shell Dlg 2";
    std::copy(std::begin(alias), std::end(alias), description.lfFaceName);
    std::array<wchar_t, LF_FACESIZE> face{};
    HDC contexte = CreateCompatibleDC(nullptr);
    HFONT police = CreateFontIndirectW(&description);
    HGDIOBJ avant = SelectObject(contexte, police);
    const int longueur = GetTextFaceW(contexte, static_cast<int>(face.size()), face.data());
    SelectObject(contexte, avant);
    DeleteObject(police);
    DeleteDC(contexte);

    QFont resultat(longueur > 0 ? QString::fromWCharArray(face.data())
                                : QStringLiteral("MS Shell Dlg 2"));
    resultat.setStyleHint(QFont::SansSerif);
    resultat.setPixelSize(11);  // 8 points at 96 dots per inch, in Qt's pixels
    return resultat;
}

}  // namespace krp
