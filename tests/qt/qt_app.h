// The one QApplication of the Qt test binary, made on first use and kept
// until the process ends; offscreen unless the caller chose a platform.
#pragma once

#include <QApplication>

namespace velkor::test {

inline void ensureQApplication() {
    if (QApplication::instance()) return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "velkor_qt_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

}  // namespace velkor::test
