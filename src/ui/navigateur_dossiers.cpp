#include "ui/navigateur_dossiers.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/chemins.h"
#include "ui/conversions.h"

namespace krp {

NavigateurDossiers::NavigateurDossiers(QWidget* owner, const std::string& instruction)
    : QDialog(owner) {
    setObjectName(QStringLiteral("NavigateurDossiers"));
    setModal(true);
    resize(360, 420);

    auto* texte = new QLabel(VersQt(instruction), this);
    texte->setObjectName(QStringLiteral("instruction"));
    texte->setVisible(!instruction.empty());
    statut_ = new QLabel(this);
    statut_->setObjectName(QStringLiteral("statut"));
    statut_->setTextFormat(Qt::PlainText);

    modele_ = new QFileSystemModel(this);
    modele_->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot | QDir::Hidden);
    modele_->setRootPath(QString());
    arbre_ = new QTreeView(this);
    arbre_->setObjectName(QStringLiteral("arbre"));
    arbre_->setModel(modele_);
    arbre_->setHeaderHidden(true);
    for (int colonne = 1; colonne < modele_->columnCount(); ++colonne) arbre_->hideColumn(colonne);
    arbre_->setSelectionMode(QAbstractItemView::SingleSelection);
    arbre_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The browser's own first selection: the top of the tree.
    arbre_->setCurrentIndex(modele_->index(QDir::rootPath()));

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(arbre_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &NavigateurDossiers::selectionChangee);
    // The folders are read in the background: keep the initial folder in view as they come,
    // until the user moves in the tree.
    const auto suivre = [this] {
        if (!garderEnVue_) return;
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
    disposition->addWidget(arbre_, 1);
    disposition->addWidget(boutons);
    arbre_->setFocus();
}

void NavigateurDossiers::initialiser(const std::string& titre, const std::string& cheminInitial) {
    if (!titre.empty()) setWindowTitle(VersQt(titre));
    if (cheminInitial.empty()) return;
    const QFileInfo dossier(CheminVersQt(cheminInitial));
    if (dossier.isDir()) {
        const QModelIndex index = modele_->index(dossier.absoluteFilePath());
        if (index.isValid()) {
            arbre_->setCurrentIndex(index);
            for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) {
                arbre_->expand(parent);
            }
            garderEnVue_ = true;
        }
    }
    statut_->setText(CheminVersQt(cheminInitial));
}

std::string NavigateurDossiers::dossierChoisi() const {
    const QModelIndex index = arbre_->currentIndex();
    if (!index.isValid()) return {};
    return AvecSlashFinal(CheminDepuisQt(modele_->filePath(index)));
}

void NavigateurDossiers::selectionChangee() {
    garderEnVue_ = false;
    statut_->setText(CheminVersQt(dossierChoisi()));
}

}  // namespace krp
