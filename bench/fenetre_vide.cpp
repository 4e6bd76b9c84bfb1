// The reference for the start-up: a Qt program that shows one empty window of the tool's
// size and closes on SIGTERM the same way.
#include <QApplication>
#include <QWidget>

#include "ui/signaux_fermeture.h"

int main(int argc, char** argv) {
    krp::BloquerSignauxDeFermeture();
    QApplication application(argc, argv);
    QWidget fenetre;
    fenetre.setFixedSize(454, 279);
    new krp::FermetureSurSignal(&fenetre);
    fenetre.show();
    return application.exec();
}
