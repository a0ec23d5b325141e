// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/session.h"

#include "store/workcheck.h"

#include <QDir>
#include <QFileInfo>

namespace k9 {

// Example: appDir "/opt/k9/" and typed " data/x/../y " give "/opt/k9/data/y/". cleanPath drops the
// trailing '/', so exactly one is added back; empty or blank input gives an empty string with no
// '/'.
QString Session::resolve(const QString& typedPath) const {
    QString p = typedPath.trimmed();
    if (p.isEmpty())
        return QString();
    QString abs = QDir::isAbsolutePath(p) ? p : QDir(appDir).filePath(p);
    abs = QDir::cleanPath(abs);
    if (!abs.endsWith('/'))
        abs += '/';
    return abs;
}

QString Session::dataDir() const {
    return resolve(dataPath);
}

void Session::openProgramFolder() {
    hm.open(QDir(appDir).filePath(QString::fromLatin1(kDatabaseFile)), Database::Kind::Program);
    hm.setWriteProtected(viewOnly == 1);
}

// Both connections are closed before the folders change. The work file is checked and possibly
// rebuilt before www opens it. Only aaa is write-protected here; www stays writable even on a
// view-only login.
void Session::connectDatabases() {
    aaa.close();
    www.close();
    QDir().mkpath(dataDir());
    QDir().mkpath(workDir);
    aaa.open(dataDir() + QString::fromLatin1(kDatabaseFile), Database::Kind::Data);
    workFolderNotice = checkAndRebuildWorkDatabase(workDir + QString::fromLatin1(kDatabaseFile)).message();
    www.open(workDir + QString::fromLatin1(kDatabaseFile), Database::Kind::Work);
    aaa.setWriteProtected(viewOnly == 1);
    adjustingVoucherMode = 0;
    unsettledVoucherMode = 0;
}

void Session::setCurrentUnit(int unit, const QString& name) {
    currentUnit = unit;
    currentUnitText = QString::number(unit);
    // A negative unit means none is selected, so no name is kept for it.
    currentUnitName = unit < 0 ? QString() : name;
    if (onCurrentUnitChanged)
        onCurrentUnitChanged();
}

void Session::setViewOnly(bool on) {
    // hm and aaa are the connections covered; www is left writable.
    viewOnly = on ? 1 : 0;
    hm.setWriteProtected(on);
    aaa.setWriteProtected(on);
}

} // namespace k9
