#include "ui/police.h"

#include <windows.h>

#include <array>

#include <QFont>
#include <QString>

namespace krp {
namespace {

// The face behind a font alias, as the system resolves it: through its font substitutes.
QString FaceDeLAlias(const wchar_t* alias) {
    std::array<wchar_t, LF_FACESIZE> face{};
    DWORD taille = sizeof face;
    if (RegGetValueW(HKEY_LOCAL_MACHINE,
                     L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes", alias,
                     RRF_RT_REG_SZ, nullptr, face.data(), &taille) != ERROR_SUCCESS) {
        return QString::fromWCharArray(alias);
    }
    // A value may name a character set after a comma ("Arial,186").
    return QString::fromWCharArray(face.data()).section(QLatin1Char(','), 0, 0);
}

}  // namespace

// The font of Windows' own dialogs: "MS Shell Dlg 2" at 8 points, an alias for Tahoma on
// Windows as under Wine. It is taken whatever Qt platform draws the window, so that the tests
// that every caption fits its control measure what the user sees.
QFont PoliceDeLaFenetre() {
    QFont police(FaceDeLAlias(L"MS Shell Dlg 2"));
    police.setStyleHint(QFont::SansSerif);
    police.setPixelSize(11);  // 8 points at 96 dots per inch, in Qt's pixels
    return police;
}

}  // namespace krp
