#include "ui/dialogues_qt.h"

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QMessageBox>

#include "ui/conversions.h"
#include "ui/police.h"
#include "ui/titre.h"

namespace krp {

void DialoguesQt::interrompre() {
    interrompu_ = true;
    if (ouverte_) ouverte_->reject();
}

int DialoguesQt::montrer(QDialog& boite) {
    ouverte_ = &boite;
    const int resultat = boite.exec();
    ouverte_ = nullptr;
    return resultat;
}

void DialoguesQt::Informer(const std::string& texte) {
    if (interrompu_) return;
    QMessageBox boite(QMessageBox::NoIcon, TitreDuProgramme(), VersQt(texte), QMessageBox::Ok,
                      fenetre_);
    boite.setTextFormat(Qt::PlainText);
    HabillerBoite(boite);
    montrer(boite);
}

bool DialoguesQt::Confirmer(const std::string& texte, const std::optional<std::string>& titre) {
    if (interrompu_) return false;
    QMessageBox boite(QMessageBox::Question, titre ? VersQt(*titre) : TitreDuProgramme(),
                      VersQt(texte), QMessageBox::Ok | QMessageBox::Cancel, fenetre_);
    boite.setTextFormat(Qt::PlainText);
    boite.setDefaultButton(QMessageBox::Cancel);
    boite.setEscapeButton(QMessageBox::Cancel);
    HabillerBoite(boite);
    return montrer(boite) == QMessageBox::Ok;
}

std::string DialoguesQt::Saisir(const std::string& invite, const std::string& titre,
                                const std::string& defaut) {
    if (interrompu_) return {};
    QInputDialog boite(fenetre_);
    boite.setInputMode(QInputDialog::TextInput);
    boite.setWindowTitle(VersQt(titre));
    boite.setLabelText(VersQt(invite));
    boite.setTextValue(VersQt(defaut));
    HabillerBoite(boite);
    if (montrer(boite) != QDialog::Accepted) return {};
    return DepuisQt(boite.textValue());
}

std::string DialoguesQt::LirePressePapier() {
    return DepuisQt(QGuiApplication::clipboard()->text());
}

void DialoguesQt::EcrirePressePapier(const std::string& texte) {
    QGuiApplication::clipboard()->setText(VersQt(texte));
}

void DialoguesQt::Sablier(bool actif) {
    if (actif) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace krp
