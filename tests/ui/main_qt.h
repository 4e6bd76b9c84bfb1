#pragma once

#include <QApplication>
#include <QTest>

#include "ui/traductions.h"

// One program a test class, with Qt's own texts in French as in the tool.
#define KRP_QTEST_MAIN(Classe)                          \
    int main(int argc, char** argv) {                   \
        QApplication application(argc, argv);           \
        krp::ChargerTraductionsFrancaises(application); \
        Classe tests;                                   \
        return QTest::qExec(&tests, argc, argv);        \
    }
