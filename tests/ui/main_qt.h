#pragma once

#include <QApplication>
#include <QTest>

#include "ui/traductions.h"
#ifdef _WIN32
#include "support/police_offscreen_windows.h"
#endif

namespace krp::test {

// On Windows a test run by Wine has no console, and Qt would then send its report to the
// debugger; Wine does not pass QT_* variables on, so the choice is made here.
inline void PreparerLaSortie() {
#ifdef _WIN32
    qputenv("QT_FORCE_STDERR_LOGGING", "1");
#endif
}

// On Windows, the window's font for the offscreen platform. Once the application exists.
inline void PreparerLaPlateforme() {
#ifdef _WIN32
    DonnerLaPoliceDuSystemeAOffscreen();
#endif
}

}  // namespace krp::test

// One program a test class, with Qt's own texts in French as in the tool.
#define KRP_QTEST_MAIN(Classe)                          \
    int main(int argc, char** argv) {                   \
        krp::test::PreparerLaSortie();                  \
        QApplication application(argc, argv);           \
        krp::ChargerTraductionsFrancaises(application); \
        krp::test::PreparerLaPlateforme();              \
        Classe tests;                                   \
        return QTest::qExec(&tests, argc, argv);        \
    }
