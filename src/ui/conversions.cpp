#include "ui/conversions.h"

#include <QByteArray>
#include <QFile>

namespace krp {

QString VersQt(const std::string& texte) { return QString::fromStdString(texte); }

std::string DepuisQt(const QString& texte) { return texte.toStdString(); }

QString CheminVersQt(const std::string& chemin) {
    return QFile::decodeName(QByteArray::fromStdString(chemin));
}

std::string CheminDepuisQt(const QString& chemin) {
    return QFile::encodeName(chemin).toStdString();
}

}  // namespace krp
