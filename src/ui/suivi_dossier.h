#pragma once

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "records/lignes_compactes.h"

namespace krp {

// Follows the listed folder: a record added, removed or changed by another program asks for
// one refresh, at most one a second, and never while a box, a menu or a mouse button is
// down. A folder the system cannot follow is left to F5, without a word.
class SuiviDossier : public QObject {
    Q_OBJECT

  public:
    // `rafraichir` runs the refresh; it must not show anything.
    SuiviDossier(QObject* parent, std::function<void()> rafraichir);

    // At the start of every refresh, the tool's own or not: what changed before it is in the
    // rows about to be read, so it is forgotten, and the folder followed from now on.
    void suivreDossier(const std::string& dossier);
    // Once the rows are read: the records themselves are followed too, for their changes in
    // place, when the folder holds few enough of them.
    void suivreFichiers(const std::string& dossier, const LignesCompactes& lignes);

    bool suit() const { return !observateur_.directories().isEmpty(); }

    // Beyond this many records, only the folder is followed (its additions, removals and
    // renames): one watch a record costs the system too much.
    static constexpr std::size_t kFichiersSuivis = 2000;

  private:
    void changement();
    void echeance();

    std::function<void()> rafraichir_;
    QFileSystemWatcher observateur_;
    QTimer attente_;
    QElapsedTimer depuisLeDernier_;  // since the last refresh
};

}  // namespace krp
