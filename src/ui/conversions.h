#pragma once

#include <QString>
#include <string>

namespace krp {

// The one crossing between Qt's texts and the core's. The core holds texts as UTF-8 and
// paths as the system gives them, which need not be valid UTF-8.

QString VersQt(const std::string& texte);
std::string DepuisQt(const QString& texte);

QString CheminVersQt(const std::string& chemin);
std::string CheminDepuisQt(const QString& chemin);

}  // namespace krp
