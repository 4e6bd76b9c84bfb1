#pragma once

#include <QString>
#include <QUrl>
#include <string>

namespace krp {

// The one crossing between Qt's texts and the core's. The core holds texts as UTF-8 and
// paths as the system gives them, which need not be valid UTF-8.

QString VersQt(const std::string& texte);
std::string DepuisQt(const QString& texte);

QString CheminVersQt(const std::string& chemin);
std::string CheminDepuisQt(const QString& chemin);

// The path of a local file's URL, as the path box holds it: on POSIX its bytes exactly, also
// those that are not UTF-8, which Qt's own toLocalFile() loses.
std::string CheminDUneUrl(const QUrl& url);

}  // namespace krp
