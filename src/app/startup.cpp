// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include "app/datafolder.h"
#include "chart/templates.h"
#include "store/database.h"
#include "store/datapaths.h"
#include "store/errors.h"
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

namespace {

QString databaseFileOf(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(kDatabaseFile));
}

// An existing data folder of a batch verb: it must hold a database with this program's
// books; the session works on it without the stored data path changing.
void openExistingDataFolder(Session& session, const StartupRequest& request) {
    const QString path = withTrailingSlash(request.dataPath.trimmed());
    if (path.isEmpty())
        throw K9Error(QStringLiteral("--data PATH を指定してください。"));
    const QString folder = session.resolve(path);
    const QString missing = QStringLiteral("データフォルダ「%1」がありません。").arg(folder);
    if (!QFileInfo::exists(databaseFileOf(folder)))
        throw K9Error(missing);
    if (request.refuseFolder)
        request.refuseFolder(folder);
    const DataFolderCheck check = checkAndStampDataFolder(folder, session.programCode);
    if (check != DataFolderCheck::Accepted)
        throw K9Error(dataFolderCheckMessage(check, missing));
    session.dataPath = path;
}

// A data folder `batch init` makes: new, empty, or already these books. Stores it as the
// data path and returns the one stored before, which a failed Init puts back.
QString prepareNewDataFolder(Session& session, const StartupRequest& request) {
    const QString path = withTrailingSlash(request.dataPath.trimmed());
    if (!storableDataPath(path))
        throw K9Error(QStringLiteral("データパス名が不正です（100バイトまでの文字で指定してください）。"));
    const QString folder = session.resolve(path);
    const QString file = databaseFileOf(folder);
    // An existing k9.db is initialised only when it holds no tables yet or holds these books:
    // the tables of the books are never added to another program's database.
    const DataFileContent content = QFileInfo::exists(file) ? dataFileContent(file) : DataFileContent::Empty;
    if (content == DataFileContent::Other)
        throw K9Error(notBooksMessage(folder));
    if (content == DataFileContent::Books) {
        const DataFolderCheck check = checkAndStampDataFolder(folder, session.programCode);
        if (check == DataFolderCheck::Foreign)
            throw K9Error(dataFolderCheckMessage(check, QString()));
    }
    const QString previous = readProgramHeader(session.hm).dataPath;
    storeDataPath(session, path);
    return previous;
}

} // namespace

StartupOutcome startSession(Session& session, const StartupRequest& request) {
    StartupOutcome outcome;
    session.appDir = withTrailingSlash(request.appDir);
    openProgramDatabase(session);
    readProgramSettings(session);
    if (request.afterProgramOpened && !request.afterProgramOpened(session))
        return outcome;

    switch (request.folder) {
    case StartupRequest::Folder::Stored:
        if (dataPathMissing(session) &&
            (!request.whenDataPathMissing || !request.whenDataPathMissing(session)))
            return outcome;
        outcome.init = runInit(session, request.today);
        break;
    case StartupRequest::Folder::Existing:
        openExistingDataFolder(session, request);
        runInitOrRaise(session, request.today);
        break;
    case StartupRequest::Folder::New: {
        // The stored data path changes only when the new folder was made: a failed init leaves
        // the program on the fiscal year it used before.
        const QString previous = prepareNewDataFolder(session, request);
        try {
            readProgramSettings(session);
            runInitOrRaise(session, request.today);
        } catch (...) {
            storeDataPath(session, previous);
            throw;
        }
        break;
    }
    }
    outcome.started = true;
    return outcome;
}

} // namespace k9
