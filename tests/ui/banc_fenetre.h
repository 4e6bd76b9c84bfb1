#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QProcess>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "support/dossier_temporaire.h"
#include "support/faux_dialogues.h"
#include "ui/frm_exporer_krp.h"
#include "ui/repondeur_boite.h"

namespace krp::test {

// A control of the window by its name; a missing one stops the tests loudly.
template <typename T>
T* Controle(QObject* fenetre, const char* nom) {
    T* controle = fenetre->findChild<T*>(QString::fromLatin1(nom));
    if (controle == nullptr) qFatal("contrôle introuvable : %s", nom);
    return controle;
}

// The text shown in one cell of a list.
inline QString Cellule(QAbstractItemView* liste, int ligne, int colonne) {
    return liste->model()->index(ligne, colonne).data().toString();
}

// The captions of a box or of the picker that do not show whole, or that are not in the
// window's font, and its title when the box is too narrow for it; empty when all is well.
QStringList LegendesCoupees(QWidget* boite);

// The visible top-level windows, boxes and pop-ups, by name: every test ends with none.
QString FenetresOuvertes();

// Gives the control the focus and waits until it has it: keys reach its shortcuts only once
// its window is active again, which a menu or a box just closed leaves for later on a loaded
// machine.
void Focaliser(QWidget* controle);

#ifndef _WIN32
// Whether the process has reached main() and blocked the closing signals, which it reads
// from then on: a signal sent before would end it at once.
bool SignauxBloques(qint64 pid);
#endif

// Makes a folder, on any system, from a path in the core's form.
void AjouterDossier(const std::string& chemin);

// Starts, offscreen, a copy of the real program placed in the folder, so that its settings
// file stands there too (dossier/explorateur-krp.ini).
void DemarrerUneCopie(QProcess& processus, const DossierTemporaire& dossier,
                      const std::string& programme);

// A window over a temporary folder: the executable is dossier/outil, so its settings file is
// dossier/outil.ini; records go in dossier/krp/.
struct BancFenetre {
    DossierTemporaire dossier;
    FauxDialogues dialogues;
    std::unique_ptr<frmExporerKRP> fenetre;

    std::string fichierIni() const { return dossier / "outil.ini"; }
    std::string dossierKRP() const { return dossier / Natif("krp/"); }
    // The user's state folder, where the journal goes.
    std::string dossierEtat() const { return dossier / Natif("etat/"); }
    void ecrireIni(const std::string& chemin) const;
    void ajouterKRP(const std::string& nom, const std::string& auteur,
                    const std::string& niveau = "N", int mouvements = 1) const;
    std::optional<std::string> cheminSauve() const;

    // Creates the window and runs its start-up, over the fake boxes unless told otherwise.
    frmExporerKRP& ouvrir(ServiceDialogues* service = nullptr);
    template <typename T>
    T* controle(const char* nom) const {
        return Controle<T>(fenetre.get(), nom);
    }
};

}  // namespace krp::test
