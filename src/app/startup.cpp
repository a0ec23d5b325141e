// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include "chart/templates.h"
#include "store/database.h"
#include "store/programheader.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/units.h"

#include <QDir>
#include <QFileInfo>

namespace k9 {

bool hasProgramFolder(const QString& appDir) {
    QString file = QDir(appDir).filePath(QString::fromLatin1(kDatabaseFile));
    if (!QFileInfo(file).isFile())
        return false;
    Database hm;
    hm.open(file, Database::Kind::Program);
    return hasProgramHeader(hm);
}

namespace {

// Whether a template file holds a chart (an empty one is what a run killed while building it
// with an older version left behind).
bool templateIsComplete(const QString& file) {
    try {
        Database db;
        db.open(file, Database::Kind::Other);
        return db.tableExists(QStringLiteral("kamoku")) && db.rowCount(QStringLiteral("kamoku")) > 0;
    } catch (const K9Error&) {
        return false;
    }
}

// Builds the chart templates Data1..Data3 that the program folder lacks or holds empty. A
// template with a chart is left alone: the chart screen may have edited it.
void installMissingTemplates(const QString& appDir) {
    QString sourceRoot;
    for (const auto& t : chartTemplates()) {
        const QString file = templateDatabaseFile(appDir, t.folder);
        if (QFileInfo(file).isFile() && templateIsComplete(file))
            continue;
        if (sourceRoot.isEmpty())
            sourceRoot = templateSourceRoot();
        if (sourceRoot.isEmpty())
            throw K9Error(QStringLiteral("科目マスタの雛型（templates フォルダ）が見つかりません。"));
        buildTemplateDatabase(QDir(sourceRoot).filePath(t.folder), file);
    }
}

} // namespace

void prepareProgramFolder(const QString& appDir) {
    if (!QDir().mkpath(appDir))
        throw K9Error(QStringLiteral("プログラムフォルダ %1 を作成できません。").arg(appDir));
    Database hm;
    hm.open(QDir(appDir).filePath(QString::fromLatin1(kDatabaseFile)), Database::Kind::Program);
    ensureProgramHeader(hm);
    programFolderSchema(hm);
    installMissingTemplates(appDir);
}

void beginStartup(Session& session) {
    session.programCode = QString::fromLatin1(kProgramCode);
    session.corporationLabel = QStringLiteral("法人名");
    session.unitLabel = QStringLiteral("部門区分");
    session.newStandardMode = 1;
    session.maxUnitIndex = kLastUnit;
}

void openProgramDatabase(Session& session) {
    session.openProgramFolder();
    beginStartup(session);
    programFolderSchema(session.hm);
}

QString withTrailingSlash(const QString& path) {
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

void readProgramSettings(Session& session) {
    const ProgramHeader h = readProgramHeader(session.hm);
    session.dataPath = withTrailingSlash(h.dataPath);
    session.rightsMode = h.rightsMode;
}

bool dataPathMissing(const Session& session) {
    return session.dataPath.isEmpty() || !QFileInfo(session.dataDir()).isDir();
}

} // namespace k9
