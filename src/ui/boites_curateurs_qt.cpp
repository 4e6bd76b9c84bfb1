#include "ui/boites_curateurs_qt.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/conversions.h"
#include "ui/pieces_boite.h"
#include "ui/police.h"
#include "ui/table_problemes.h"
#include "ui/texte_long.h"

namespace krp {
namespace {

constexpr int kLargeur = 640;
// The best solutions' seven columns.
constexpr int kLargeurMeilleures = 780;
constexpr int kLignesVisibles = 12;
// The row's rank in the table given, whatever the order it is shown in.
constexpr int kRang = Qt::UserRole;
constexpr int kCle = Qt::UserRole + 1;

// A cell sorted by its number, or by its text.
class Cellule : public QTableWidgetItem {
  public:
    Cellule(const QString& texte, std::optional<int> nombre) : QTableWidgetItem(texte) {
        if (nombre) setData(kCle, *nombre);
    }
    bool operator<(const QTableWidgetItem& autre) const override {
        const QVariant a = data(kCle), b = autre.data(kCle);
        if (a.isValid() && b.isValid()) return a.toInt() < b.toInt();
        return text().localeAwareCompare(autre.text()) < 0;
    }
};

QLabel* Texte(QDialog& boite, const QString& texte, const char* nom, bool gras,
              int largeur = kLargeur) {
    return TexteDeBoite(boite, texte, nom, gras, largeur);
}

TableProblemes* Table(QDialog& boite, int lignes, const QStringList& colonnes, const char* nom) {
    auto* table = new TableProblemes(lignes, static_cast<int>(colonnes.size()), &boite);
    table->setObjectName(QString::fromLatin1(nom));
    table->setHorizontalHeaderLabels(colonnes);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setWordWrap(false);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    return table;
}

// The table at the box's width, its rows shown up to kLignesVisibles, and room for the
// scroll bar when its columns are wider than the box.
void Dimensionner(QTableWidget& table, int largeur = kLargeur) {
    table.horizontalHeader()->setStretchLastSection(true);
    const int lignes = std::min(std::max(table.rowCount(), 1), kLignesVisibles);
    int colonnes = 0;
    for (int colonne = 0; colonne < table.columnCount(); ++colonne)
        colonnes += table.columnWidth(colonne);
    const int defilement = colonnes > largeur - 2 * table.frameWidth()
                               ? table.style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                               : 0;
    table.setFixedSize(largeur, table.horizontalHeader()->sizeHint().height() +
                                    lignes * table.verticalHeader()->defaultSectionSize() +
                                    2 * table.frameWidth() + 2 + defilement);
}

}  // namespace

void RemplirMeilleures(QDialog& boite, const TableMeilleures& contenu) {
    PreparerBoite(boite, "boiteMeilleures", "Meilleures solutions");
    auto* disposition = new QVBoxLayout(&boite);
    disposition->addWidget(
        Texte(boite, VersQt(contenu.resume), "resume", true, kLargeurMeilleures));
    auto* table =
        Table(boite, static_cast<int>(contenu.lignes.size()),
              {QStringLiteral("Niveau"), QStringLiteral("Nom du niveau"),
               QStringLiteral("Mouvements"), QStringLiteral("Auteur"), QStringLiteral("Fichier"),
               QStringLiteral("Enregistrements"), QStringLiteral("À quelques mouvements")},
              "meilleures");
    table->setAccessibleName(QStringLiteral("Meilleure solution de chaque niveau"));
    table->setAccessibleDescription(
        QStringLiteral("Entrée, un double-clic ou Afficher montre l'enregistrement dans la liste"));
    table->setToolTip(table->accessibleDescription());
    for (int ligne = 0; ligne < table->rowCount(); ++ligne) {
        const auto& l = contenu.lignes[static_cast<std::size_t>(ligne)];
        const auto cellule = [&](int colonne, const std::string& texte, std::optional<int> nombre) {
            auto* item = new Cellule(VersQt(texte), nombre);
            item->setToolTip(item->text());
            item->setData(kRang, ligne);
            table->setItem(ligne, colonne, item);
        };
        cellule(0, std::to_string(l.niveau), l.niveau);
        cellule(1, l.nomNiveau, std::nullopt);
        cellule(2, l.texteMouvements, l.mouvements);
        cellule(3, l.auteur, std::nullopt);
        cellule(4, l.fichier, std::nullopt);
        cellule(5, std::to_string(l.enregistrements), static_cast<int>(l.enregistrements));
        cellule(6, l.proches, std::nullopt);
    }
    // Sorted first: the header's arrow takes room that the widths must leave it.
    table->setSortingEnabled(true);
    table->sortByColumn(0, Qt::AscendingOrder);
    table->resizeColumnsToContents();
    for (int colonne = 0; colonne < table->columnCount(); ++colonne) {
        table->setColumnWidth(colonne, std::min(table->columnWidth(colonne), 160));
    }
    if (table->rowCount() > 0) table->setCurrentCell(0, 0);
    Dimensionner(*table, kLargeurMeilleures);
    disposition->addWidget(table);
    if (!contenu.laissesDeCote.empty()) {
        disposition->addWidget(Texte(boite, QStringLiteral("Laissés de côté\u00a0:"),
                                     "titreLaisses", false, kLargeurMeilleures));
        auto* laisses = new QPlainTextEdit(&boite);
        laisses->setObjectName(QStringLiteral("laisses"));
        laisses->setReadOnly(true);
        QStringList lignes;
        for (const auto& ligne : contenu.laissesDeCote) lignes << VersQt(ligne);
        laisses->setPlainText(lignes.join(QLatin1Char('\n')));
        laisses->setLineWrapMode(QPlainTextEdit::NoWrap);
        const int visibles = std::min(static_cast<int>(lignes.size()), 4);
        laisses->setFixedSize(kLargeurMeilleures, laisses->fontMetrics().lineSpacing() * visibles +
                                                      2 * laisses->frameWidth() + 10);
        laisses->setAccessibleName(QStringLiteral("Enregistrements laissés de côté"));
        disposition->addWidget(laisses);
    }
    auto* boutons = new QDialogButtonBox(&boite);
    auto* afficher = boutons->addButton(QStringLiteral("Afficher"), QDialogButtonBox::ActionRole);
    afficher->setObjectName(QStringLiteral("cmdAfficher"));
    afficher->setEnabled(table->rowCount() > 0);
    auto* exporter = boutons->addButton(QStringLiteral("Exporter…"), QDialogButtonBox::AcceptRole);
    exporter->setObjectName(QStringLiteral("cmdExporter"));
    exporter->setEnabled(table->rowCount() > 0);
    auto* fermer = boutons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::RejectRole);
    for (QPushButton* bouton : {afficher, exporter, fermer}) bouton->setAutoDefault(true);
    fermer->setDefault(true);
    QObject::connect(afficher, &QPushButton::clicked, &boite, [table] {
        // The same way out as Enter on the row.
        if (table->currentRow() >= 0) table->ouvrirLigne(table->currentRow());
    });
    QObject::connect(boutons, &QDialogButtonBox::accepted, &boite, &QDialog::accept);
    QObject::connect(boutons, &QDialogButtonBox::rejected, &boite, &QDialog::reject);
    disposition->addWidget(boutons);
    disposition->setSizeConstraint(QLayout::SetFixedSize);
    HabillerBoite(boite);
    table->setFocus();
}

ReponseMeilleures ReponseDesMeilleures(const QDialog& boite, int resultat) {
    if (resultat == QDialog::Accepted) return {ReponseMeilleures::Genre::Exporter, 0};
    const auto ligne = LigneOuverte(resultat);
    const auto* table = boite.findChild<QTableWidget*>(QStringLiteral("meilleures"));
    if (!ligne || table == nullptr) return {};
    const QTableWidgetItem* item = table->item(static_cast<int>(*ligne), 0);
    if (item == nullptr) return {};
    return {ReponseMeilleures::Genre::Afficher,
            static_cast<std::size_t>(item->data(kRang).toInt())};
}

void RemplirApercuImport(QDialog& boite, const ApercuImport& apercu) {
    PreparerBoite(boite, "boiteApercuImport", "Importer des enregistrements");
    auto* disposition = new QVBoxLayout(&boite);
    disposition->addWidget(Texte(boite, VersQt(apercu.resume), "resume", true));
    if (!apercu.fichiers.empty()) {
        auto* table =
            Table(boite, static_cast<int>(apercu.fichiers.size()),
                  {QStringLiteral("Fichier"), QStringLiteral("Ce qui en est fait")}, "fichiers");
        table->setAccessibleName(
            QStringLiteral("Fichiers renommés, laissés de côté ou non copiés"));
        for (int ligne = 0; ligne < table->rowCount(); ++ligne) {
            const auto& [fichier, sort] = apercu.fichiers[static_cast<std::size_t>(ligne)];
            table->setItem(ligne, 0, new QTableWidgetItem(VersQt(fichier)));
            table->setItem(ligne, 1, new QTableWidgetItem(VersQt(sort)));
            table->item(ligne, 1)->setToolTip(VersQt(sort));
        }
        table->resizeColumnToContents(0);
        table->setColumnWidth(0, std::min(table->columnWidth(0), 220));
        Dimensionner(*table);
        disposition->addWidget(table);
    }
    auto* boutons = new QDialogButtonBox(&boite);
    boutons->addButton(QStringLiteral("Importer"), QDialogButtonBox::AcceptRole)
        ->setAutoDefault(true);
    auto* annuler = boutons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    annuler->setAutoDefault(true);
    annuler->setDefault(true);
    annuler->setFocus();
    QObject::connect(boutons, &QDialogButtonBox::accepted, &boite, &QDialog::accept);
    QObject::connect(boutons, &QDialogButtonBox::rejected, &boite, &QDialog::reject);
    disposition->addWidget(boutons);
    disposition->setSizeConstraint(QLayout::SetFixedSize);
    HabillerBoite(boite);
}

}  // namespace krp
