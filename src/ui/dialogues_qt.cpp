#include "ui/dialogues_qt.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStringEncoder>
#include <limits>
#include <vector>

#include "ui/boites_analyse_qt.h"
#include "ui/boites_curateurs_qt.h"
#include "ui/boites_fichiers_qt.h"
#include "ui/browse_dialog.h"
#include "ui/conversions.h"
#include "ui/emplacements.h"
#include "ui/police.h"
#include "ui/table_problemes.h"
#include "ui/texte_long.h"
#include "ui/titre.h"

namespace krp {
DialoguesQt::DialoguesQt(std::chrono::milliseconds avantLaProgression)
    : avantLaProgression_(avantLaProgression) {}
DialoguesQt::~DialoguesQt() = default;

void DialoguesQt::interrompre() {
    // Set before the box is rejected, so that the code resuming after exec() already finds it and
    // opens no further box.
    interrompu_ = true;
    if (ouverte_) ouverte_->reject();
}

int DialoguesQt::montrer(QDialog& boite) {
    ouverte_ = &boite;
    // exec() runs its own event loop, during which a close request can arrive; the pointer is
    // cleared afterwards because the box dies with its caller.
    const int resultat = boite.exec();
    ouverte_ = nullptr;
    return resultat;
}

void DialoguesQt::Informer(const std::string& texte) {
    if (interrompu_) return;
    const QString affiche = Coupable(VersQt(texte));
    QMessageBox boite(QMessageBox::NoIcon, TitreDuProgramme(), affiche, QMessageBox::Ok, fenetre_);
    // Otherwise Qt would guess the format, and a text that looks like markup would be rendered
    // instead of shown.
    boite.setTextFormat(Qt::PlainText);
    HabillerBoite(boite);
    AjusterALEcran(boite, affiche);
    montrer(boite);
}

bool DialoguesQt::Confirmer(const std::string& texte, const std::optional<std::string>& titre) {
    if (interrompu_) return false;
    const QString affiche = Coupable(VersQt(texte));
    QMessageBox boite(QMessageBox::Question, titre ? VersQt(*titre) : TitreDuProgramme(), affiche,
                      QMessageBox::Ok | QMessageBox::Cancel, fenetre_);
    boite.setTextFormat(Qt::PlainText);
    // Enter on the preselected button, Escape and closing the window all mean Cancel; a box
    // rejected by interrompre does not return Ok either.
    boite.setDefaultButton(QMessageBox::Cancel);
    boite.setEscapeButton(QMessageBox::Cancel);
    HabillerBoite(boite);
    AjusterALEcran(boite, affiche);
    return montrer(boite) == QMessageBox::Ok;
}

std::string DialoguesQt::Saisir(const std::string& invite, const std::string& titre,
                                const std::string& defaut) {
    if (interrompu_) return {};
    QInputDialog boite(fenetre_);
    boite.setInputMode(QInputDialog::TextInput);
    boite.setWindowTitle(VersQt(titre));
    boite.setLabelText(Coupable(VersQt(invite)));
    // QInputDialog does not expose its label, so it is found among the children.
    if (auto* invitation = boite.findChild<QLabel*>()) invitation->setWordWrap(true);
    boite.setTextValue(VersQt(defaut));
    HabillerBoite(boite);
    AjusterALEcran(boite, boite.labelText());
    // An empty result means either Cancel or an empty text accepted; the caller cannot tell them
    // apart.
    if (montrer(boite) != QDialog::Accepted) return {};
    return DepuisQt(boite.textValue());
}

std::string DialoguesQt::LirePressePapier() {
    return DepuisQt(QGuiApplication::clipboard()->text());
}

void DialoguesQt::LirePressePapierParMorceaux(
    const std::function<bool(std::string_view)>& recevoir) {
    // The clipboard's own text, shared, converted a piece at a time into one buffer: a large
    // text is never copied whole. The encoder keeps a surrogate pair whole across pieces.
    const QString texte = QGuiApplication::clipboard()->text();
    // Counted in UTF-16 units: a text of 40000 goes out as 16384, 16384 and 7232. requiredSpace
    // gives the worst case for a piece, so the buffer never needs to grow.
    constexpr qsizetype kMorceau = 16384;
    QStringEncoder encodeur(QStringEncoder::Utf8);
    std::vector<char> tampon(static_cast<std::size_t>(encodeur.requiredSpace(kMorceau)));
    for (qsizetype debut = 0; debut < texte.size(); debut += kMorceau) {
        char* const fin =
            encodeur.appendToBuffer(tampon.data(), QStringView(texte).mid(debut, kMorceau));
        // The view points into the buffer that the next piece overwrites, so it is valid only
        // during this call. Returning false ends the reading.
        if (!recevoir(
                std::string_view(tampon.data(), static_cast<std::size_t>(fin - tampon.data()))))
            return;
    }
}

void DialoguesQt::EcrirePressePapier(const std::string& texte) {
    QGuiApplication::clipboard()->setText(VersQt(texte));
}

void DialoguesQt::Sablier(bool actif) {
    if (actif) {
        // Qt stacks override cursors, so each call with true needs its own call with false.
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

bool DialoguesQt::Progression(const std::string& texte, std::size_t fait, std::size_t total) {
    // A close request (a signal, the session's end) stops the work like "Arrêter".
    if (interrompu_) return false;
    // The first call of a piece of work starts the clock, which FinProgression invalidates.
    if (!depuisLeDebut_.isValid()) depuisLeDebut_.start();
    if (!progression_) {
        // Until the box shows, no event is handled, so nothing else can start meanwhile.
        if (depuisLeDebut_.elapsed() < avantLaProgression_.count()) return true;
        progression_ = std::make_unique<QProgressDialog>(fenetre_);
        progression_->setObjectName(QStringLiteral("progression"));
        progression_->setWindowTitle(TitreDuProgramme());
        progression_->setCancelButtonText(QStringLiteral("Arrêter"));
        progression_->setWindowModality(Qt::ApplicationModal);
        // With these two left on, reaching the maximum would reset and hide the box while the work
        // may still go on.
        progression_->setAutoReset(false);
        progression_->setAutoClose(false);
        progression_->setMinimumDuration(0);
        progression_->setMinimumWidth(360);
        HabillerBoite(*progression_);
        progression_->show();
    }
    // The bar counts in steps that an int holds.
    const std::size_t echelle = total / std::numeric_limits<int>::max() + 1;
    // A total of 5000000000 gives a scale of 2 + 1 = 3 and a maximum of 1666666666; smaller totals
    // that fit keep a scale of 1. Adding 1 also rules out a division by zero.
    progression_->setMaximum(static_cast<int>(total / echelle));
    progression_->setLabelText(Coupable(VersQt(texte)));
    progression_->setValue(static_cast<int>(fait / echelle));
    // The work holds the thread, so "Arrêter" is noticed only here; a close request arriving now
    // is answered by the next call.
    QCoreApplication::processEvents();
    return !progression_->wasCanceled();
}

void DialoguesQt::FinProgression() {
    // Without both resets, the next work would reuse this box or its elapsed time and skip the
    // initial wait.
    progression_.reset();
    depuisLeDebut_.invalidate();
}

bool DialoguesQt::ConfirmerCollage(const ApercuCollage& apercu) {
    if (interrompu_) return false;
    QDialog boite(fenetre_);
    RemplirApercuCollage(boite, apercu);
    return montrer(boite) == QDialog::Accepted;
}

bool DialoguesQt::MontrerDetails(const DetailsEnregistrement& details) {
    if (interrompu_) return false;
    QDialog boite(fenetre_);
    RemplirDetails(boite, details);
    return montrer(boite) == QDialog::Accepted;
}

std::optional<std::size_t> DialoguesQt::MontrerBilan(const BilanDossier& bilan) {
    if (interrompu_) return std::nullopt;
    QDialog boite(fenetre_);
    RemplirBilan(boite, bilan);
    // The opened row travels as the box's result code.
    return LigneOuverte(montrer(boite));
}

std::optional<std::string> DialoguesQt::ChoisirFichierAEnregistrer(const ChoixFichier& choix) {
    if (interrompu_) return std::nullopt;
    QFileDialog boite(fenetre_);
    PreparerChoixFichier(boite, choix, QFileDialog::AcceptSave);
    // Cancel gives no value at all, distinct from an empty path.
    if (montrer(boite) != QDialog::Accepted) return std::nullopt;
    return FichierChoisi(boite);
}

std::optional<std::string> DialoguesQt::ChoisirFichierAOuvrir(const ChoixFichier& choix) {
    if (interrompu_) return std::nullopt;
    QFileDialog boite(fenetre_);
    PreparerChoixFichier(boite, choix, QFileDialog::AcceptOpen);
    if (montrer(boite) != QDialog::Accepted) return std::nullopt;
    return FichierChoisi(boite);
}

ReponseMeilleures DialoguesQt::MontrerMeilleures(const TableMeilleures& table) {
    if (interrompu_) return {};
    QDialog boite(fenetre_);
    RemplirMeilleures(boite, table);
    const int resultat = montrer(boite);
    return ReponseDesMeilleures(boite, resultat);
}

bool DialoguesQt::ConfirmerImport(const ApercuImport& apercu) {
    if (interrompu_) return false;
    QDialog boite(fenetre_);
    RemplirApercuImport(boite, apercu);
    return montrer(boite) == QDialog::Accepted;
}

std::optional<std::string> DialoguesQt::ChoisirDossier(const std::string& titre,
                                                       const std::string& depart) {
    if (interrompu_) return std::nullopt;
    BrowseDialog dialogue;
    dialogue.setEmplacements(EmplacementsDesKRP(
        CheminDepuisQt(QDir::homePath()), depart,
        [](const std::string& chemin) { return QFileInfo(CheminVersQt(chemin)).isDir(); }));
    if (dialogue.SelectFolder(fenetre_, titre, "Chemin sélectionné :", depart) != 1) {
        return std::nullopt;
    }
    return dialogue.Path();
}

void DialoguesQt::MontrerComparaison(const ComparaisonEnregistrements& comparaison) {
    if (interrompu_) return;
    QDialog boite(fenetre_);
    RemplirComparaison(boite, comparaison);
    montrer(boite);
}

}  // namespace krp
