/*
 * Sets up a tree widget as a flat five-column table and fills it from records. A row carries its
 * file name twice, as decoded text for display and as raw bytes under a user role;
 * FichierDeLaLigne reads the bytes, never the text.
 */
#include "ui/liste_krp.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace krp {
namespace {

constexpr int kColonneFichier = 4;
constexpr int kRoleOctets = Qt::UserRole;

}  // namespace

QTreeWidget* CreerListeKRP(QWidget* parent) {
    auto* liste = new QTreeWidget(parent);
    liste->setColumnCount(5);
    liste->setHeaderLabels({QStringLiteral("Auteur"), QStringLiteral("Nom du niveau"),
                            QStringLiteral("Niveau"), QStringLiteral("Taille"),
                            QStringLiteral("Fichier")});
    const int largeurs[] = {750, 2000, 800, 800, 5000};  // twips
    // At 96 dpi a pixel is 15 twips: 750 gives 50 pixels and 5000 gives 333, the fraction dropped.
    for (int colonne = 0; colonne < 5; ++colonne)
        liste->setColumnWidth(colonne, largeurs[colonne] / 15);
    liste->header()->setStretchLastSection(false);
    liste->header()->setSectionsMovable(false);
    liste->setRootIsDecorated(false);
    liste->setItemsExpandable(false);
    liste->setUniformRowHeights(true);
    liste->setAllColumnsShowFocus(true);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setSortingEnabled(false);
    return liste;
}

void RemplirListeKRP(QTreeWidget* liste, const std::vector<LigneKRP>& lignes) {
    QList<QTreeWidgetItem*> articles;
    articles.reserve(static_cast<qsizetype>(lignes.size()));
    for (const auto& ligne : lignes) {
        const QByteArray fichier = QByteArray::fromStdString(ligne.Fichier);
        auto* article = new QTreeWidgetItem(
            QStringList{QString::fromStdString(ligne.Auteur),
                        QString::fromStdString(ligne.NomNiveau), QString::number(ligne.Niveau),
                        QString::number(ligne.Taille), QString::fromUtf8(fichier)});
        // Decoding replaces invalid UTF-8 sequences, so the original name could not be rebuilt
        // from the text shown.
        article->setData(kColonneFichier, kRoleOctets, fichier);
        articles.append(article);
    }
    // The widget takes ownership of the items. Rows already present stay, so the caller clears the
    // list first when it wants a replacement.
    liste->addTopLevelItems(articles);
}

std::string FichierDeLaLigne(const QTreeWidgetItem& ligne) {
    return ligne.data(kColonneFichier, kRoleOctets).toByteArray().toStdString();
}

}  // namespace krp
