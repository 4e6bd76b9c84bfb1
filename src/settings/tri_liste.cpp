/*
 * Keeps the list's sort in two keys of the settings file, a column digit and an order word.
 * Loading accepts the pair only when both are valid, and otherwise returns the default, unsorted
 * TriListe.
 */
#include "settings/tri_liste.h"

#include "platform/chemins.h"
#include "platform/fichiers.h"
#include "records/catalogue.h"
#include "settings/ini.h"

namespace krp {
namespace {

constexpr char kSection[] = "Liste";
constexpr char kCleColonne[] = "colonne";  // 1 to 5, as the columns are counted on screen
constexpr char kCleOrdre[] = "ordre";
constexpr char kCroissant[] = "croissant";
constexpr char kDecroissant[] = "decroissant";

}  // namespace

TriListe ChargerTriListe(const std::string& fichierIni) {
    const std::string colonne = LireIni(fichierIni, kSection, kCleColonne, "");
    const std::string ordre = LireIni(fichierIni, kSection, kCleOrdre, kCroissant);
    TriListe tri;
    // A single digit is accepted, from 1 up to the number of columns: "3" becomes column 2, while
    // "", "0" and "12" leave the list unsorted.
    if (colonne.size() != 1 || colonne[0] < '1' || colonne[0] > '0' + kNombreDeColonnes) return tri;
    if (ordre != kCroissant && ordre != kDecroissant) return tri;
    tri.colonne = colonne[0] - '1';
    tri.decroissant = ordre == kDecroissant;
    return tri;
}

Statut SauverTriListe(const std::string& fichierIni, const TriListe& tri) {
    // The user's settings folder may not exist yet.
    const auto position = fichierIni.rfind(kSeparateur);
    if (position != std::string::npos && position > 0) {
        (void)CreerRepertoires(fichierIni.substr(0, position));
    }
    // No sort is written as "0", which ChargerTriListe refuses and so reads back as -1.
    const std::string colonne = tri.colonne >= 0 ? std::to_string(tri.colonne + 1) : "0";
    // The order is written only once the column has been; a failure in between leaves the old
    // order in place.
    auto statut = EnregistrerIni(fichierIni, kSection, kCleColonne, colonne);
    if (!statut) return statut;
    return EnregistrerIni(fichierIni, kSection, kCleOrdre,
                          tri.decroissant ? kDecroissant : kCroissant);
}

}  // namespace krp
