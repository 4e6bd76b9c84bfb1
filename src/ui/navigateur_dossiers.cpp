#include "ui/navigateur_dossiers.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/chemins.h"
#include "platform/dossier.h"
#include "ui/accessibilite.h"
#include "ui/conversions.h"
#include "ui/ligne_chemin.h"
#include "ui/police.h"

namespace krp {
namespace {

constexpr QDir::Filters kDossiers = QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot;
constexpr QSize kTailleDeDepart(480, 440);

// Whether the folder or one of those above it is hidden.
bool DansUnDossierCache(const QString& chemin) {
    // Cleaning removes a final slash, which would otherwise make path() return the same folder
    // again and end the climb early.
    QString courant = QDir::cleanPath(chemin);
    for (;;) {
        const QFileInfo dossier(courant);
        // For /a/.b/c, c is not hidden but .b is, so the answer is true. A missing folder is
        // passed over and its parents are still tested.
        if (dossier.exists() && dossier.isHidden()) return true;
        // The root is its own parent, which ends the loop.
        if (dossier.path() == courant) return false;
        courant = dossier.path();
    }
}

}  // namespace

NavigateurDossiers::NavigateurDossiers(QWidget* owner, const std::string& instruction)
    : QDialog(owner) {
    setObjectName(QStringLiteral("NavigateurDossiers"));
    setModal(true);
    HabillerBoite(*this);
    resize(kTailleDeDepart);

    auto* texte = new QLabel(VersQt(instruction), this);
    texte->setObjectName(QStringLiteral("instruction"));
    texte->setVisible(!instruction.empty());
    statut_ = new LigneDeChemin(this);
    statut_->setObjectName(QStringLiteral("statut"));

    modele_ = new QFileSystemModel(this);
    modele_->setFilter(kDossiers);
    modele_->setRootPath(QString());
    arbre_ = new QTreeView(this);
    arbre_->setObjectName(QStringLiteral("arbre"));
    arbre_->setModel(modele_);
    arbre_->setHeaderHidden(true);
    // Column 0 holds the name; the model's other details are hidden.
    for (int colonne = 1; colonne < modele_->columnCount(); ++colonne) arbre_->hideColumn(colonne);
    arbre_->setSelectionMode(QAbstractItemView::SingleSelection);
    arbre_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The browser's own first selection: the top of the tree.
    arbre_->setCurrentIndex(modele_->index(QDir::rootPath()));

    arbre_->setAccessibleName(QStringLiteral("Dossiers"));
    statut_->setAccessibleName(QStringLiteral("Chemin sélectionné"));
    MarquerCommeValeur(*statut_);
    InstallerAccessibilite();
    emplacements_ = new QHBoxLayout;
    caches_ = new QCheckBox(QStringLiteral("Afficher les dossiers cachés"), this);
    caches_->setObjectName(QStringLiteral("chkDossiersCaches"));
    connect(caches_, &QCheckBox::toggled, this, &NavigateurDossiers::afficherLesCaches);

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = boutons->button(QDialogButtonBox::Ok);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // The connection below needs the selection model that setModel created, so it has to follow
    // setModel.
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(arbre_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &NavigateurDossiers::selectionChangee);
    // The folders are read in the background: keep the initial folder in view as they come,
    // until the user moves in the tree.
    const auto suivre = [this] {
        if (!garderEnVue_) return;
        // The zero delay lets the view take the new rows in before it scrolls. The flag is tested
        // again because the user may have moved in between, and the timer dies with the dialog,
        // its context object.
        QTimer::singleShot(0, this, [this] {
            if (garderEnVue_)
                arbre_->scrollTo(arbre_->currentIndex(), QAbstractItemView::PositionAtCenter);
        });
    };
    connect(modele_, &QAbstractItemModel::rowsInserted, this, suivre);
    connect(modele_, &QAbstractItemModel::layoutChanged, this, suivre);
    const auto arreterDeSuivre = [this] { garderEnVue_ = false; };
    connect(arbre_, &QTreeView::expanded, this, arreterDeSuivre);
    connect(arbre_, &QTreeView::collapsed, this, arreterDeSuivre);

    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(texte);
    disposition->addWidget(statut_);
    disposition->addLayout(emplacements_);
    disposition->addWidget(arbre_, 1);
    auto* bas = new QHBoxLayout;
    bas->addWidget(caches_);
    bas->addStretch(1);
    bas->addWidget(boutons);
    disposition->addLayout(bas);
    arbre_->setFocus();
}

void NavigateurDossiers::definirEmplacements(const std::vector<Emplacement>& emplacements) {
    for (const Emplacement& emplacement : emplacements) {
        auto* bouton = new QPushButton(VersQt(emplacement.libelle), this);
        bouton->setObjectName(QStringLiteral("emplacement"));
        bouton->setAutoDefault(true);  // Enter on a place goes there, as a click
        const QString chemin = CheminVersQt(emplacement.chemin);
        bouton->setToolTip(chemin);
        // The path is captured by value, since the loop's variable is gone by the time of the
        // click.
        connect(bouton, &QPushButton::clicked, this, [this, chemin] {
            // The folder shows selected in the tree, where Enter then presses OK.
            if (selectionner(chemin)) arbre_->setFocus();
        });
        emplacements_->addWidget(bouton);
    }
    emplacements_->addStretch(1);
}

void NavigateurDossiers::initialiser(const std::string& titre, const std::string& cheminInitial) {
    if (!titre.empty()) {
        setWindowTitle(VersQt(titre));
        HabillerBoite(*this);
        resize(std::max(width(), minimumWidth()), height());
    }
    // Without an initial path, the selection made by the constructor stands and OK is left as it
    // is.
    if (cheminInitial.empty()) return;
    const bool choisi =
        QFileInfo(CheminVersQt(cheminInitial)).isDir() && selectionner(CheminVersQt(cheminInitial));
    // Comes after selectionner, whose change of selection runs selectionChangee and writes the
    // tree's own path here. For a missing folder the line shows the path asked for and OK is
    // disabled until another selection enables it.
    statut_->definirChemin(CheminVersQt(cheminInitial));
    // OK gives the tree's selection: not while the status line shows another folder (one
    // that is missing, or that cannot be reached to be shown in the tree).
    ok_->setEnabled(choisi);
}

bool NavigateurDossiers::selectionner(const QString& chemin) {
    const QString absolu = QFileInfo(chemin).absoluteFilePath();
    // Ticking the box runs afficherLesCaches through its toggled signal, so the filter accepts
    // hidden folders before the index is looked up.
    if (!caches_->isChecked() && DansUnDossierCache(absolu)) caches_->setChecked(true);
    const QModelIndex index = modele_->index(absolu);
    if (!index.isValid()) return false;
    arbre_->setCurrentIndex(index);
    // Opens the folders above the one selected, which itself stays as it was.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) {
        arbre_->expand(parent);
    }
    arbre_->scrollTo(index, QAbstractItemView::PositionAtCenter);
    // Set last, because the calls above clear it: setCurrentIndex through selectionChangee, and
    // expand through the expanded signal.
    garderEnVue_ = true;
    return true;
}

void NavigateurDossiers::afficherLesCaches(bool afficher) {
    modele_->setFilter(afficher ? kDossiers | QDir::Hidden : kDossiers);
}

std::string NavigateurDossiers::dossierChoisi() const {
    const QModelIndex index = arbre_->currentIndex();
    if (!index.isValid()) return {};
    return Dossier(CheminDepuisQt(modele_->filePath(index))).chemin();
}

void NavigateurDossiers::selectionChangee() {
    // Runs for the user's moves and for those made by code; selectionner sets the flag again
    // afterwards.
    garderEnVue_ = false;
    statut_->definirChemin(CheminVersQt(dossierChoisi()));
    ok_->setEnabled(arbre_->currentIndex().isValid());
}

}  // namespace krp
