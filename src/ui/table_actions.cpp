#include "ui/table_actions.h"

#include <QAction>
#include <QMenu>
#include <QTreeView>
#include <array>

#include "ui/frm_exporer_krp.h"
#include "ui/menu_tri.h"

namespace krp {

namespace {

using F = frmExporerKRP;
using enum Montre;
using enum PorteeTouche;
using enum Activation;
constexpr QKeyCombination kCtrlC = Qt::CTRL | Qt::Key_C, kCtrlV = Qt::CTRL | Qt::Key_V,
                          kCtrlF = Qt::CTRL | Qt::Key_F, kCtrlZ = Qt::CTRL | Qt::Key_Z,
                          kMajF10 = Qt::SHIFT | Qt::Key_F10;

constexpr std::array kActions{
    // The five of the first tool, in their order, always enabled.
    ActionFenetre{DansLeMenu, "mnuNommerAuteur", "Renommer l'auteur", Qt::Key_F2, LigneChoisie,
                  Toujours, &F::mnuNommerAuteur_Click},
    ActionFenetre{DansLeMenu, "mnuNommerNiveau", "Renommer le niveau", kSansTouche, Aucune,
                  Toujours, &F::mnuNommerNiveau_Click},
    ActionFenetre{Separateur, "mnuTirret01"},
    ActionFenetre{DansLeMenu, "mnuCopier", "Co&pier les mouvements", kCtrlC, LigneChoisie, Toujours,
                  &F::mnuCopier_Click},
    ActionFenetre{DansLeMenu, "mnuColler", "C&oller les mouvements", kCtrlV, LigneChoisie, Toujours,
                  &F::mnuColler_Click},
    // On one record, then on the folder: their keys need no row.
    ActionFenetre{DansLeMenu, "mnuCollerApercu", "Coller avec aperçu…", kSansTouche, Aucune,
                  Toujours, &F::mnuCollerApercu_Click},
    ActionFenetre{DansLeMenu, "mnuDetails", "Détails de l'enregistrement…", kSansTouche, Aucune,
                  Toujours, &F::mnuDetails_Click},
    ActionFenetre{DansLeMenu, "mnuVerifier", "Vérifier le dossier…", Qt::Key_F6, Fenetre, Toujours,
                  &F::mnuVerifier_Click},
    ActionFenetre{DansLeMenu, "mnuMeilleures", "Meilleures solutions…", Qt::Key_F7, Fenetre,
                  Toujours, &F::mnuMeilleures_Click},
    ActionFenetre{DansLeMenu, "mnuImporter", "Importer des enregistrements…", Qt::Key_F8, Fenetre,
                  Toujours, &F::mnuImporter_Click},
    // On the selected rows.
    ActionFenetre{Separateur, "mnuTirretSelection"},
    ActionFenetre{DansLeMenu, "mnuModifierSelection", "Modifier la sélection…", kSansTouche, Aucune,
                  DeuxLignesAuMoins, &F::mnuModifierSelection_Click},
    ActionFenetre{DansLeMenu, "mnuNommerAuteurSelection", "Renommer l'auteur de la sélection…",
                  kSansTouche, Aucune, DeuxLignesAuMoins, &F::mnuNommerAuteurSelection_Click},
    ActionFenetre{DansLeMenu, "mnuNommerNiveauSelection", "Renommer le niveau de la sélection…",
                  kSansTouche, Aucune, DeuxLignesAuMoins, &F::mnuNommerNiveauSelection_Click},
    ActionFenetre{DansLeMenu, "mnuComparer", "Comparer…", kSansTouche, Aucune, DeuxLignes,
                  &F::mnuComparer_Click},
    // A record's moves to and from a file, the filter, the export.
    ActionFenetre{Separateur, "mnuTirretFichiers"},
    ActionFenetre{DansLeMenu, "mnuEnregistrerMouvements", "Enregistrer les mouvements…",
                  kSansTouche, Aucune, Toujours, &F::mnuEnregistrerMouvements_Click},
    ActionFenetre{DansLeMenu, "mnuLireMouvements", "Lire les mouvements d'un fichier…", kSansTouche,
                  Aucune, Toujours, &F::mnuLireMouvements_Click},
    ActionFenetre{DansLeMenu, "mnuFiltrer", "Filtrer…", kCtrlF, Fenetre, Toujours,
                  &F::mnuFiltrer_Click},
    ActionFenetre{DansLeMenu, "mnuExporter", "Exporter la liste…", kSansTouche, Aucune, Toujours,
                  &F::mnuExporter_Click},
    // The undo's key works on the list only: the text boxes keep their own Ctrl+Z.
    ActionFenetre{Separateur, "mnuTirret02"},
    ActionFenetre{DansLeMenu, "mnuAnnuler", "Annuler la dernière modification", kCtrlZ, Liste,
                  Annulable, &F::mnuAnnuler_Click},
    ActionFenetre{Separateur, "mnuTirret03"},
    ActionFenetre{MenuDuTri, "mnuTrierPar"},
    // Keys alone.
    ActionFenetre{NullePart, "actRafraichir", nullptr, Qt::Key_F5, Fenetre, Toujours,
                  &F::cmdRefresh_Click},
    ActionFenetre{NullePart, "actAPropos", nullptr, Qt::Key_F1, Fenetre, Toujours,
                  &F::aPropos_Click},
    // Escape in the list while the filter shows clears it; else Escape does nothing.
    ActionFenetre{NullePart, "actEffacerFiltreListe", nullptr, Qt::Key_Escape, Liste, FiltreMontre,
                  &F::lstvNoms_EffacerLeFiltre},
    // The menu from the keyboard, on the selected row; the system's own request for it is an
    // event (frmExporerKRP::demandeDeMenuAuClavier).
    ActionFenetre{NullePart, "actMenuListe", nullptr, Qt::Key_Menu, Liste, Toujours,
                  &F::lstvNoms_MenuAuClavier, kMajF10},
};

}  // namespace

std::span<const ActionFenetre> ActionsDeLaFenetre() { return kActions; }

QList<QKeySequence> ActionFenetre::raccourcis() const {
    QList<QKeySequence> touches;
    for (const QKeyCombination combinaison : {touche, autreTouche}) {
        if (combinaison.toCombined() != 0) touches.push_back(QKeySequence(combinaison));
    }
    return touches;
}

namespace {

QAction* Touche(frmExporerKRP& fenetre, QTreeView& liste, const ActionFenetre& ligne,
                const QString& nom) {
    auto* touche = new QAction(&fenetre);
    touche->setObjectName(nom);
    touche->setShortcuts(ligne.raccourcis());
    if (ligne.portee == PorteeTouche::Fenetre) {
        fenetre.addAction(touche);
    } else {
        touche->setShortcutContext(Qt::WidgetShortcut);
        liste.addAction(touche);
    }
    const auto traitement = ligne.traitement;
    if (ligne.portee == PorteeTouche::LigneChoisie) {
        QObject::connect(touche, &QAction::triggered, &fenetre,
                         [&fenetre, traitement] { fenetre.toucheSurLaLigneChoisie(traitement); });
    } else {
        QObject::connect(touche, &QAction::triggered, &fenetre, traitement);
    }
    return touche;
}

}  // namespace

std::vector<ActionConstruite> ConstruireActions(frmExporerKRP& fenetre, QMenu& menu,
                                                QTreeView& liste) {
    std::vector<ActionConstruite> construites;
    for (const ActionFenetre& ligne : ActionsDeLaFenetre()) {
        const QString nom = QString::fromLatin1(ligne.nom);
        QAction* article = nullptr;
        switch (ligne.montre) {
            case Montre::Separateur:
                menu.addSeparator()->setObjectName(nom);
                continue;
            case Montre::MenuDuTri:
                menu.addMenu(new MenuTri(liste, &menu));
                continue;
            case Montre::DansLeMenu:
                article = menu.addAction(QString::fromUtf8(ligne.legende));
                article->setObjectName(nom);
                article->setShortcuts(ligne.raccourcis());  // shown; the key is its own QAction
                QObject::connect(article, &QAction::triggered, &fenetre, ligne.traitement);
                break;
            case Montre::NullePart:
                break;
        }
        QAction* touche = nullptr;
        if (ligne.portee != PorteeTouche::Aucune) {
            touche =
                Touche(fenetre, liste, ligne, article ? QStringLiteral("act") + nom.mid(3) : nom);
            if (article)
                QObject::connect(article, &QAction::enabledChanged, touche, &QAction::setEnabled);
        }
        construites.push_back({&ligne, article, touche});
    }
    return construites;
}

}  // namespace krp
