#include "ui/police.h"

#include <QFont>
#include <QFontDatabase>

namespace krp {

// Windows' 8-point dialog font at 96 dots per inch. Its widths are those of Arial, which
// Liberation Sans and its kin share; a desktop that has none of them (DejaVu Sans alone, as a
// stock Debian) gets a font in which the captions still show whole.
QFont PoliceDeLaFenetre() {
    static const QFont police = [] {
        static const char* const kFamilles[] = {
            "Liberation Sans",   "Arimo",       "Arial",     "Nimbus Sans",
            "Nimbus Sans L",     "FreeSans",    "Noto Sans", "DejaVu Sans Condensed",
            "Noto Sans Display", "DejaVu Sans", "Cantarell",
        };
        const QStringList installees = QFontDatabase::families();
        QStringList familles;
        for (const char* famille : kFamilles) {
            if (installees.contains(QString::fromLatin1(famille), Qt::CaseInsensitive))
                familles << QString::fromLatin1(famille);
        }
        return ChoisirPolice(familles);
    }();
    return police;
}

}  // namespace krp
