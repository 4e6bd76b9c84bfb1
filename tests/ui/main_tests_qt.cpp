/*
 * Runs three groups of tests in turn within one application, Qt's texts in French, and turns the
 * sum of their results into exit code 0 or 1.
 */
#include <QApplication>
#include <QTest>

#include "ui/traductions.h"

int ExecuterTestsBoites(int argc, char** argv);
int ExecuterTestsFenetre(int argc, char** argv);
int ExecuterTestsSelecteur(int argc, char** argv);

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    krp::ChargerTraductionsFrancaises(application);
    int echecs = ExecuterTestsFenetre(argc, argv);
    echecs += ExecuterTestsBoites(argc, argv);
    echecs += ExecuterTestsSelecteur(argc, argv);
    return echecs == 0 ? 0 : 1;
}
