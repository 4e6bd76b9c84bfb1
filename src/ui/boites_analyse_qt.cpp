#include "ui/boites_analyse_qt.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/conversions.h"
#include "ui/pieces_boite.h"
#include "ui/police.h"
#include "ui/table_problemes.h"
#include "ui/texte_long.h"

namespace krp {
namespace {

constexpr int kLargeurDesTextes = 460;

// Puts the prefix before each line and joins without a final line end: a and b with two spaces
// give "  a\n  b". An empty list gives an empty text.
QString Lignes(const std::vector<std::string>& lignes, const char* puce = "") {
    QStringList textes;
    for (const auto& ligne : lignes) textes << QString::fromUtf8(puce) + VersQt(ligne);
    return textes.join(QLatin1Char('\n'));
}

QLabel* Texte(QDialog& boite, const QString& texte, const char* nom, bool gras = false) {
    return TexteDeBoite(boite, texte, nom, gras, kLargeurDesTextes);
}

// The box's buttons under its contents, at its own size and in the window's font: `accepter`
// closes it with Accepted, `fermer` with Rejected; the focus starts on `fermer`, which Escape
// presses, and Enter presses the button that has the focus.
void Terminer(QDialog& boite, QVBoxLayout* disposition, const char* accepter, const char* fermer) {
    auto* boutons = new QDialogButtonBox(&boite);
    // With a null `accepter` the box only informs and has a single button.
    if (accepter != nullptr) {
        boutons->addButton(QString::fromUtf8(accepter), QDialogButtonBox::AcceptRole)
            ->setAutoDefault(true);
    }
    auto* non = boutons->addButton(QString::fromUtf8(fermer), QDialogButtonBox::RejectRole);
    // With autoDefault on both buttons, Enter follows the focus from one to the other; the default
    // only decides where it starts.
    non->setAutoDefault(true);
    non->setDefault(true);
    non->setFocus();
    QObject::connect(boutons, &QDialogButtonBox::accepted, &boite, &QDialog::accept);
    QObject::connect(boutons, &QDialogButtonBox::rejected, &boite, &QDialog::reject);
    disposition->addWidget(boutons);
    // The box follows its layout's size and cannot be resized, so a part that could grow, such as
    // a table, needs a size of its own.
    disposition->setSizeConstraint(QLayout::SetFixedSize);
    HabillerBoite(boite);
}

}  // namespace

void RemplirApercuCollage(QDialog& boite, const ApercuCollage& apercu) {
    PreparerBoite(boite, "boiteApercuCollage", apercu.titre.c_str());
    auto* disposition = new QVBoxLayout(&boite);
    disposition->addWidget(Texte(boite, VersQt(apercu.resume), "resume", true));
    if (!apercu.premieresSuites.empty()) {
        disposition->addWidget(Texte(
            boite, QStringLiteral("Les nouveaux mouvements commencent par\u00a0:"), "titreSuites"));
        auto* suites = new QPlainTextEdit(&boite);
        suites->setObjectName(QStringLiteral("premieresSuites"));
        suites->setReadOnly(true);
        suites->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        std::vector<std::string> lignes = apercu.premieresSuites;
        if (!apercu.autresSuites.empty()) lignes.push_back(apercu.autresSuites);
        suites->setPlainText(Lignes(lignes));
        const int hauteur = suites->fontMetrics().lineSpacing() * static_cast<int>(lignes.size());
        suites->setFixedSize(kLargeurDesTextes, hauteur + 2 * suites->frameWidth() + 10);
        suites->setAccessibleName(QStringLiteral("Début des nouveaux mouvements"));
        disposition->addWidget(suites);
    }
    if (!apercu.sansMouvement.empty()) {
        disposition->addWidget(Texte(boite,
                                     QStringLiteral("Parties ") + VersQt(apercu.source) +
                                         QStringLiteral(" qui ne donnent aucun mouvement\u00a0:"),
                                     "titreSansMouvement"));
        disposition->addWidget(Texte(boite, Lignes(apercu.sansMouvement, "  "), "sansMouvement"));
    }
    if (!apercu.avertissements.empty()) {
        disposition->addWidget(
            Texte(boite, QStringLiteral("Attention\u00a0:"), "titreAvertissements", true));
        disposition->addWidget(Texte(boite, Lignes(apercu.avertissements, "• "), "avertissements"));
    }
    Terminer(boite, disposition, apercu.bouton.c_str(), "Annuler");
}

void RemplirDetails(QDialog& boite, const DetailsEnregistrement& details) {
    PreparerBoite(boite, "boiteDetails", "Détails de l'enregistrement");
    auto* disposition = new QVBoxLayout(&boite);
    auto* formulaire = new QFormLayout;
    formulaire->setObjectName(QStringLiteral("lignes"));
    for (const auto& [quoi, valeur] : details.lignes) {
        auto* texte = new QLabel(Coupable(VersQt(valeur)), &boite);
        texte->setTextFormat(Qt::PlainText);
        texte->setTextInteractionFlags(Qt::TextSelectableByMouse);
        texte->setWordWrap(true);
        texte->setMaximumWidth(kLargeurDesTextes - 120);
        formulaire->addRow(VersQt(quoi) + QStringLiteral("\u00a0:"), texte);
    }
    disposition->addLayout(formulaire);
    Terminer(boite, disposition, "Copier", "Fermer");
}

void RemplirBilan(QDialog& boite, const BilanDossier& bilan) {
    PreparerBoite(boite, "boiteBilan", "Vérifier le dossier");
    auto* disposition = new QVBoxLayout(&boite);
    disposition->addWidget(Texte(boite, VersQt(bilan.resume), "resume", true));
    if (!bilan.problemes.empty()) {
        auto* table = new TableProblemes(static_cast<int>(bilan.problemes.size()), 2, &boite);
        table->setObjectName(QStringLiteral("problemes"));
        table->setAccessibleName(QStringLiteral("Problèmes trouvés"));
        table->setAccessibleDescription(
            QStringLiteral("Entrée ou un double-clic montre l'enregistrement dans la liste"));
        table->setToolTip(table->accessibleDescription());
        table->setHorizontalHeaderLabels({QStringLiteral("Fichier"), QStringLiteral("Problème")});
        table->verticalHeader()->hide();
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setWordWrap(false);
        for (int ligne = 0; ligne < table->rowCount(); ++ligne) {
            const auto& [fichier, probleme] = bilan.problemes[static_cast<std::size_t>(ligne)];
            table->setItem(ligne, 0, new QTableWidgetItem(VersQt(fichier)));
            table->setItem(ligne, 1, new QTableWidgetItem(VersQt(probleme)));
            table->item(ligne, 1)->setToolTip(VersQt(probleme));
        }
        table->resizeColumnToContents(0);
        table->horizontalHeader()->setStretchLastSection(true);
        table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
        const int lignesVisibles = std::min(table->rowCount(), 10);
        table->setFixedSize(kLargeurDesTextes + 140,
                            table->horizontalHeader()->sizeHint().height() +
                                lignesVisibles * table->verticalHeader()->defaultSectionSize() +
                                2 * table->frameWidth() + 2);
        disposition->addWidget(table);
    }
    if (!bilan.note.empty()) disposition->addWidget(Texte(boite, VersQt(bilan.note), "note"));
    Terminer(boite, disposition, nullptr, "Fermer");
}

void RemplirAPropos(QDialog& boite, const AProposDuProgramme& apropos) {
    PreparerBoite(boite, "boiteAPropos", "À propos d'Explorateur KRP");
    auto* disposition = new QVBoxLayout(&boite);
    disposition->addWidget(Texte(boite, VersQt(apropos.titre), "titre", true));
    disposition->addWidget(Texte(boite, VersQt(apropos.licence), "licence"));
    auto* formulaire = new QFormLayout;
    formulaire->setObjectName(QStringLiteral("lignes"));
    for (const auto& [quoi, valeur] : apropos.lignes) {
        auto* texte = new QLabel(VersQt(valeur), &boite);
        texte->setTextFormat(Qt::PlainText);
        // Selectable from the keyboard too, to copy a path.
        texte->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        texte->setFocusPolicy(Qt::StrongFocus);
        texte->setWordWrap(true);
        texte->setMaximumWidth(kLargeurDesTextes - 160);
        texte->setAccessibleName(VersQt(quoi));
        formulaire->addRow(VersQt(quoi) + QStringLiteral("\u00a0:"), texte);
    }
    disposition->addLayout(formulaire);
    Terminer(boite, disposition, nullptr, "Fermer");
}

}  // namespace krp
