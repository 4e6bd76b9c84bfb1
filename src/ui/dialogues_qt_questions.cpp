// The questions added to Qt's boxes: buttons that say what they do, a way to stop a long
// run from its error boxes, and the notes that need no box.
#include <QMessageBox>
#include <QPushButton>

#include "ui/boites_analyse_qt.h"
#include "ui/conversions.h"
#include "ui/dialogues_qt.h"
#include "ui/note_fugace.h"
#include "ui/police.h"
#include "ui/titre.h"

namespace krp {

bool DialoguesQt::Choisir(const std::string& texte, const std::string& titre,
                          const std::string& oui, const std::string& non) {
    if (interrompu_) return false;
    QMessageBox boite(QMessageBox::Question, VersQt(titre), VersQt(texte), QMessageBox::NoButton,
                      fenetre_);
    boite.setTextFormat(Qt::PlainText);
    QPushButton* boutonOui = boite.addButton(VersQt(oui), QMessageBox::AcceptRole);
    boutonOui->setObjectName(QStringLiteral("boutonOui"));
    QPushButton* boutonNon = boite.addButton(VersQt(non), QMessageBox::RejectRole);
    boutonNon->setObjectName(QStringLiteral("boutonNon"));
    boite.setDefaultButton(boutonNon);
    boite.setEscapeButton(boutonNon);
    HabillerBoite(boite);
    montrer(boite);
    return boite.clickedButton() == boutonOui;
}

bool DialoguesQt::InformerOuArreter(const std::string& texte) {
    // A close request stops the work, as it does from the progress box.
    if (interrompu_) return true;
    QMessageBox boite(QMessageBox::NoIcon, TitreDuProgramme(), VersQt(texte), QMessageBox::Ok,
                      fenetre_);
    boite.setTextFormat(Qt::PlainText);
    QPushButton* arreter = boite.addButton(QStringLiteral("Arrêter"), QMessageBox::RejectRole);
    arreter->setObjectName(QStringLiteral("boutonArreter"));
    // Escape goes on, as the box without "Arrêter" did.
    boite.setDefaultButton(QMessageBox::Ok);
    boite.setEscapeButton(QMessageBox::Ok);
    HabillerBoite(boite);
    montrer(boite);
    return boite.clickedButton() == arreter;
}

void DialoguesQt::MontrerAPropos(const AProposDuProgramme& apropos) {
    if (interrompu_) return;
    QDialog boite(fenetre_);
    RemplirAPropos(boite, apropos);
    montrer(boite);
}

void DialoguesQt::Annoncer(const std::string& texte) {
    if (interrompu_ || !fenetre_) return;
    if (auto* note = fenetre_->findChild<NoteFugace*>()) note->montrer(VersQt(texte));
}

}  // namespace krp
