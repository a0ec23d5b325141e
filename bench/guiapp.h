// SPDX-License-Identifier: GPL-3.0-or-later
// PDF output and fonts need the graphics side of Qt; the benchmarks that write printouts run
// on the offscreen platform with one application object for the whole run.
#pragma once

#include <QGuiApplication>

namespace k9::bench {

inline void ensureGuiApplication() {
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "k9_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

} // namespace k9::bench
