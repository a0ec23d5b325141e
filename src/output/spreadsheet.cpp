// SPDX-License-Identifier: GPL-3.0-or-later
// Where exported files go.
#include "output/spreadsheet.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace k9 {

QString spreadsheetFailureMessage() {
    return QStringLiteral("Ｅｘｃｅｌ出力中にエラーが発生しました。");
}

// The work folder's "xlsx" subfolder is created when missing, and used only when that succeeds and
// it is writable. An empty workDir, or either failure, falls back to the temp folder; cleanPath
// drops any trailing separator, so exactly one '/' ends the result.
QString spreadsheetExportFolder(const QString& workDir) {
    if (!workDir.isEmpty()) {
        QString folder = QDir(workDir).filePath(QStringLiteral("xlsx"));
        if (QDir().mkpath(folder) && QFileInfo(folder).isWritable())
            return QDir::cleanPath(folder) + '/';
    }
    return QDir::cleanPath(QDir::tempPath()) + '/';
}

QString uniqueSpreadsheetPath(const QString& folder, const QString& stem) {
    QString s;
    for (QChar c : stem) {
        // Listed separators, wildcards, quotes, whitespace and control characters all become '_':
        // "月別 集計" gives "月別_集計".
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.isSpace() || c.unicode() < 0x20)
            s += '_';
        else
            s += c;
    }
    if (s.isEmpty())
        s = QStringLiteral("k9");
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QDir dir(folder);
    QString path = dir.filePath(QStringLiteral("%1_%2.xlsx").arg(s, stamp));
    // A name already taken gets a counter from 2 upward, so a second export in the same second
    // becomes "..._2.xlsx".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1_%2_%3.xlsx").arg(s, stamp).arg(n));
    return path;
}

} // namespace k9
