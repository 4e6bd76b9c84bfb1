#pragma once

#include <QApplication>
#include <QTest>

#include "ui/traductions.h"
#ifdef _WIN32
#include "support/police_offscreen_windows.h"
#endif

namespace krp::test {

// What the platform's tests need before the first window: on Windows, the window's font for
// the offscreen platform.
inline void PreparerLaPlateforme() {
#ifdef _WIN32
    DonnerLaPoliceDuSystemeAOffscreen();
#endif
}

}  // namespace krp::test

// One program a test class, with Qt's own texts in French as in the tool.
#define KRP_QTEST_MAIN(Classe)                          \
    int main(int argc, char** argv) {                   \
        QApplication application(argc, argv);           \
        krp::ChargerTraductionsFrancaises(application); \
        krp::test::PreparerLaPlateforme();              \
        Classe tests;                                   \
        return QTest::qExec(&tests, argc, argv);        \
    }
