// SPDX-License-Identifier: GPL-3.0-or-later
// The program's name, version and release date: the one place they are defined. The main
// window shows the version and date beside the corporation name; バージョン情報 shows all three.
#pragma once

#include <QDate>
#include <QString>

namespace k9 {

inline QString programName() {
    return QStringLiteral("新公益法人会計K9");
}
inline QString programVersion() {
    return QStringLiteral("1.0.0");
}
inline QDate programReleaseDate() {
    return QDate(2026, 12, 14);
}
inline QString programReleaseDateText() {
    return programReleaseDate().toString(QStringLiteral("yyyy年MM月dd日"));
}
// The line of the main window: "バージョン 1.0.0（2026年12月14日）".
inline QString programVersionCaption() {
    return QStringLiteral("バージョン %1（%2）").arg(programVersion(), programReleaseDateText());
}
// The text of バージョン情報.
inline QString programAboutText() {
    return QStringLiteral("%1\n\nバージョン %2\nリリース日 %3")
        .arg(programName(), programVersion(), programReleaseDateText());
}

} // namespace k9
