#include "ui/modele_liste_krp.h"

#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

#include "ui/conversions.h"
#include "ui/tri_lignes.h"
#include "ui/twips.h"

namespace krp {
namespace {

constexpr int kLargeursEnTwips[kNombreDeColonnes] = {750, 2000, 800, 800, 5000};

}  // namespace

void ModeleListeKRP::remplacer(LignesCompactes lignes) {
    beginResetModel();
    lignes_ = std::move(lignes);
    lignes_.Terminer();
    ordre_.clear();
    retenues_.clear();
    if (colonneTri_ >= 0) ordre_ = OrdreCroissant(lignes_, colonneTri_);
    montrer();
    endResetModel();
}

void ModeleListeKRP::filtrer(std::vector<std::uint8_t> retenues) {
    // A filter that keeps every row shows what no filter shows.
    if (retenues.size() != lignes_.size() ||
        std::find(retenues.begin(), retenues.end(), 0) == retenues.end()) {
        retenues.clear();
    }
    // The same rows shown as before: the view, which lays out every row shown after a
    // reset, has nothing to change.
    if (retenues == retenues_) return;
    beginResetModel();
    retenues_ = std::move(retenues);
    montrer();
    endResetModel();
}

void ModeleListeKRP::montrer() {
    visibles_.clear();
    if (retenues_.empty()) return;
    visibles_.reserve(
        static_cast<std::size_t>(std::count(retenues_.begin(), retenues_.end(), std::uint8_t{1})));
    for (std::size_t rang = 0; rang < lignes_.size(); ++rang) {
        const auto ligne = static_cast<int>(indiceTrie(rang));
        if (retenues_[static_cast<std::size_t>(ligne)]) visibles_.push_back(ligne);
    }
}

std::size_t ModeleListeKRP::indiceTrie(std::size_t rang) const {
    if (ordre_.empty()) return rang;
    const std::size_t place = ordreTri_ == Qt::DescendingOrder ? ordre_.size() - 1 - rang : rang;
    return static_cast<std::size_t>(ordre_[place]);
}

std::size_t ModeleListeKRP::indiceDuRang(int rang) const {
    const auto r = static_cast<std::size_t>(rang);
    if (!retenues_.empty()) return static_cast<std::size_t>(visibles_[r]);
    return indiceTrie(r);
}

VueLigneKRP ModeleListeKRP::ligne(int rang) const { return lignes_[indiceDuRang(rang)]; }

int ModeleListeKRP::rangDuFichier(const std::string& fichier) const {
    // Searches the ranks shown, one by one, so a file hidden by the filter also gives -1.
    for (int rang = 0; rang < rowCount(); ++rang) {
        if (ligne(rang).Fichier == fichier) return rang;
    }
    return -1;
}

void ModeleListeKRP::sort(int colonne, Qt::SortOrder ordre) {
    if (colonne < -1 || colonne >= kNombreDeColonnes) return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The selection and the current row follow their rows to their new ranks.
    const QModelIndexList anciens = persistentIndexList();
    std::vector<std::size_t> lignesSuivies;
    lignesSuivies.reserve(static_cast<std::size_t>(anciens.size()));
    for (const QModelIndex& index : anciens) lignesSuivies.push_back(indiceDuRang(index.row()));

    // The order of a column is made once for the rows; the other way is read backwards.
    if (colonne != colonneTri_) {
        ordre_.clear();
        if (colonne >= 0) ordre_ = OrdreCroissant(lignes_, colonne);
    }
    colonneTri_ = colonne;
    ordreTri_ = ordre;
    montrer();

    // The rows followed are few: each is found in one pass over the ranks, without a rank
    // kept for every row of a large list.
    std::vector<std::pair<std::size_t, std::size_t>> parLigne;  // the row, its place in anciens
    parLigne.reserve(lignesSuivies.size());
    for (std::size_t i = 0; i < lignesSuivies.size(); ++i)
        parLigne.emplace_back(lignesSuivies[i], i);
    std::sort(parLigne.begin(), parLigne.end());
    std::vector<int> rangs(lignesSuivies.size(), -1);
    for (int rang = 0; !parLigne.empty() && rang < rowCount(); ++rang) {
        const std::size_t ligne = indiceDuRang(rang);
        if (ligne < parLigne.front().first || ligne > parLigne.back().first) continue;
        auto place = std::lower_bound(parLigne.begin(), parLigne.end(),
                                      std::pair<std::size_t, std::size_t>{ligne, 0});
        for (; place != parLigne.end() && place->first == ligne; ++place)
            rangs[place->second] = rang;
    }
    QModelIndexList nouveaux;
    nouveaux.reserve(anciens.size());
    for (qsizetype i = 0; i < anciens.size(); ++i) {
        nouveaux << index(rangs[static_cast<std::size_t>(i)], anciens[i].column());
    }
    changePersistentIndexList(anciens, nouveaux);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QModelIndex ModeleListeKRP::index(int rangee, int colonne, const QModelIndex& parent) const {
    if (parent.isValid() || rangee < 0 || colonne < 0 || colonne >= kNombreDeColonnes ||
        rangee >= rowCount()) {
        return {};
    }
    return createIndex(rangee, colonne);
}

bool ModeleListeKRP::hasChildren(const QModelIndex& parent) const {
    // A flat table: the invisible root alone has children.
    return !parent.isValid() && rowCount() > 0;
}

int ModeleListeKRP::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(retenues_.empty() ? lignes_.size() : visibles_.size());
}

int ModeleListeKRP::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kNombreDeColonnes;
}

QVariant ModeleListeKRP::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const VueLigneKRP ligne = this->ligne(index.row());
    switch (index.column()) {
        case kColonneAuteur:
            return VersQt(std::string(ligne.Auteur));
        case kColonneNomNiveau:
            return VersQt(std::string(ligne.NomNiveau));
        case kColonneNiveau:
            return QString::number(ligne.Niveau);
        case kColonneTaille:
            return QString::number(ligne.Taille);
        // Shown as well as it can be; the bytes themselves stay in the row.
        default:
            return CheminVersQt(std::string(ligne.Fichier));
    }
}

QVariant ModeleListeKRP::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    // The first click on a header sorts up, whatever the column clicked before.
    if (role == Qt::InitialSortOrderRole) return int(Qt::AscendingOrder);
    if (role != Qt::DisplayRole) return {};
    static const char* const entetes[kNombreDeColonnes] = {"Auteur", "Nom du niveau", "Niveau",
                                                           "Taille", "Fichier"};
    return QString::fromUtf8(entetes[section]);
}

VueListeKRP* CreerListeKRP(QWidget* parent, ModeleListeKRP* modele) {
    auto* liste = new VueListeKRP(parent);
    // The model comes before the widths, since the header has no sections to size without it. The
    // view does not take ownership of the model.
    liste->setModel(modele);
    for (int colonne = 0; colonne < kNombreDeColonnes; ++colonne) {
        liste->setColumnWidth(colonne, EnPixels(kLargeursEnTwips[colonne]));
    }
    liste->header()->setStretchLastSection(false);
    liste->header()->setSectionsMovable(false);
    liste->setRootIsDecorated(false);
    liste->setItemsExpandable(false);
    liste->setUniformRowHeights(true);
    liste->setAllColumnsShowFocus(true);
    // Ctrl and Shift with a click or the arrows, and Ctrl+A, select several rows.
    liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Enabling sorting sorts at once by the header's current section, so the indicator is cleared
    // first to start in the folder's order.
    liste->header()->setSortIndicator(-1, Qt::AscendingOrder);
    liste->setSortingEnabled(true);
    return liste;
}

}  // namespace krp
