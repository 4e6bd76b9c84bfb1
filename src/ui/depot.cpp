#include "ui/depot.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "platform/chemins.h"
#include "ui/conversions.h"

namespace krp {

std::optional<Depot> LireDepot(const QMimeData& donnees) {
    for (const QUrl& url : donnees.urls()) {
        if (!url.isLocalFile()) continue;
        const QString chemin = url.toLocalFile();
        const QFileInfo element(chemin);
        if (element.isDir()) return Depot{AvecSlashFinal(CheminDepuisQt(chemin)), {}};
        if (element.isFile() &&
            element.suffix().compare(QStringLiteral("krp"), Qt::CaseInsensitive) == 0) {
            return Depot{AvecSlashFinal(CheminDepuisQt(element.absolutePath())),
                         CheminDepuisQt(element.fileName())};
        }
    }
    return std::nullopt;
}

}  // namespace krp
