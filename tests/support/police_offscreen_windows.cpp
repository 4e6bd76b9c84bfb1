#include "support/police_offscreen_windows.h"

#include <windows.h>

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

#include "ui/police.h"

namespace krp::test {

// The offscreen platform reads its fonts from files of its own and has none on Windows: it is
// given the file of the face that the system draws its boxes with.
void DonnerLaPoliceDuSystemeAOffscreen() {
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) return;
    const QFont police = PoliceDeLaFenetre();
    LOGFONTW description{};
    description.lfHeight = -police.pixelSize();
    police.family().left(LF_FACESIZE - 1).toWCharArray(description.lfFaceName);
    HDC contexte = CreateCompatibleDC(nullptr);
    HFONT gdi = CreateFontIndirectW(&description);
    HGDIOBJ avant = SelectObject(contexte, gdi);
    // A collection ("ttcf") is given whole; any other font file from its start.
    for (const DWORD table : {DWORD{0x66637474}, DWORD{0}}) {
        const DWORD taille = GetFontData(contexte, table, 0, nullptr, 0);
        if (taille == GDI_ERROR) continue;
        QByteArray donnees(static_cast<qsizetype>(taille), Qt::Uninitialized);
        if (GetFontData(contexte, table, 0, donnees.data(), taille) == taille) {
            QFontDatabase::addApplicationFontFromData(donnees);
        }
        break;
    }
    SelectObject(contexte, avant);
    DeleteObject(gdi);
    DeleteDC(contexte);
}

}  // namespace krp::test
