#include "ui/boites_fichiers_qt.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/conversions.h"
#include "ui/police.h"

namespace krp {

void PreparerChoixFichier(QFileDialog& boite, const ChoixFichier& choix,
                          QFileDialog::AcceptMode mode) {
    boite.setObjectName(mode == QFileDialog::AcceptSave ? QStringLiteral("boiteEnregistrer")
                                                        : QStringLiteral("boiteOuvrir"));
    // Set before the other properties, since they configure the widgets of Qt's own dialog and a
    // native one would ignore some of them.
    boite.setOption(QFileDialog::DontUseNativeDialog);
    boite.setWindowTitle(VersQt(choix.titre));
    boite.setAcceptMode(mode);
    // Saving accepts a name that does not exist yet; opening insists on a file that does.
    boite.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                      : QFileDialog::ExistingFile);
    const QString genre = VersQt(choix.genre);
    boite.setNameFilters({genre, QStringLiteral("Tous les fichiers (*)")});
    // "Fichiers CSV (*.csv)": a name typed without extension gets ".csv".
    const auto extension = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(genre);
    // Only the first pattern counts: "(*.csv *.txt)" gives "csv". A genre without such a pattern
    // sets no suffix, and the name stays as typed.
    if (extension.hasMatch()) boite.setDefaultSuffix(extension.captured(1));
    boite.setDirectory(CheminVersQt(choix.dossier));
    // After setDirectory, so that a bare name is looked up in that folder.
    if (!choix.nom.empty()) boite.selectFile(CheminVersQt(choix.nom));
    HabillerBoite(boite);
}

std::string FichierChoisi(const QFileDialog& boite) {
    // value(0) yields an empty text when nothing is selected, where an index would go out of
    // bounds.
    return CheminDepuisQt(boite.selectedFiles().value(0));
}

void RemplirComparaison(QDialog& boite, const ComparaisonEnregistrements& comparaison) {
    boite.setObjectName(QStringLiteral("boiteComparaison"));
    boite.setWindowTitle(QStringLiteral("Comparer deux enregistrements"));
    boite.setFont(PoliceDeLaFenetre());
    auto* disposition = new QVBoxLayout(&boite);

    const auto& lignes = comparaison.lignes;
    auto* table = new QTableWidget(static_cast<int>(lignes.size()), 2, &boite);
    table->setObjectName(QStringLiteral("cotes"));
    table->setHorizontalHeaderLabels({QStringLiteral("Premier"), QStringLiteral("Second")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    QStringList quois;
    for (int ligne = 0; ligne < table->rowCount(); ++ligne) {
        const auto& une = lignes[static_cast<std::size_t>(ligne)];
        quois << VersQt(une.quoi);
        table->setItem(ligne, 0, new QTableWidgetItem(VersQt(une.premier)));
        table->setItem(ligne, 1, new QTableWidgetItem(VersQt(une.second)));
    }
    table->setVerticalHeaderLabels(quois);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setColumnWidth(0, 200);
    table->setColumnWidth(1, 200);
    table->setFixedSize(table->verticalHeader()->sizeHint().width() + 400 + 2 * table->frameWidth(),
                        table->horizontalHeader()->sizeHint().height() +
                            table->rowCount() * table->verticalHeader()->defaultSectionSize() +
                            2 * table->frameWidth());
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    disposition->addWidget(table);

    for (const auto& [texte, nom] : {std::pair{&comparaison.debutCommun, "debutCommun"},
                                     std::pair{&comparaison.ecart, "ecart"}}) {
        auto* etiquette = new QLabel(VersQt(*texte), &boite);
        etiquette->setObjectName(QString::fromLatin1(nom));
        etiquette->setTextFormat(Qt::PlainText);
        etiquette->setWordWrap(true);
        etiquette->setTextInteractionFlags(Qt::TextSelectableByMouse);
        disposition->addWidget(etiquette);
    }
    if (!comparaison.autourPremier.empty()) {
        QStringList textes{QStringLiteral("Le premier, autour de l'écart\u00a0:")};
        for (const auto& suite : comparaison.autourPremier) textes << VersQt(suite);
        textes << QString() << QStringLiteral("Le second, autour de l'écart\u00a0:");
        for (const auto& suite : comparaison.autourSecond) textes << VersQt(suite);
        auto* autour = new QPlainTextEdit(textes.join(QLatin1Char('\n')), &boite);
        autour->setObjectName(QStringLiteral("autour"));
        autour->setReadOnly(true);
        autour->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        autour->setLineWrapMode(QPlainTextEdit::NoWrap);
        autour->setFocusPolicy(Qt::ClickFocus);
        autour->setFixedHeight(autour->fontMetrics().lineSpacing() *
                                   static_cast<int>(textes.size()) +
                               2 * autour->frameWidth() + 10);
        disposition->addWidget(autour);
    }

    auto* boutons = new QDialogButtonBox(&boite);
    auto* fermer = boutons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::RejectRole);
    fermer->setDefault(true);
    fermer->setFocus();
    QObject::connect(boutons, &QDialogButtonBox::rejected, &boite, &QDialog::reject);
    disposition->addWidget(boutons);
    disposition->setSizeConstraint(QLayout::SetFixedSize);
    HabillerBoite(boite);
}

}  // namespace krp
