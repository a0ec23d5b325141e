// SPDX-License-Identifier: GPL-3.0-or-later
// Backup of the data folder: target computation, checks, the staged copy and its
// verification, the swap into place, and the remembered choices in HeadM.
#include "app/backup.h"

#include "store/database.h"
#include "store/folders.h"
#include "store/pathutil.h"
#include "store/programheader.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/workcheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace k9 {
namespace {

// backupTargetProblem returns this for every refusal, so every bad target shows the same message.
const QString kInvalidTarget = QStringLiteral("保存先のデータパス名が正しくないので、確かめてください。");
const QString kBackupFailed =
    QStringLiteral("データパス名が間違っていますので、バックアップコピーが出来ませんでした。");

// SQLite's side files of an open database: never part of a copy.
bool isSideFile(const QString& name) {
    // The suffix test also catches names such as "x.db-wal". filesBelow drops these names from
    // both sides before verifyCopy compares counts.
    return name.endsWith(QLatin1String("-journal")) || name.endsWith(QLatin1String("-wal")) ||
           name.endsWith(QLatin1String("-shm"));
}

bool isDatabaseFile(const QString& name) {
    // ".DB" and ".Db" count as well, so every such file gets the integrity check.
    return name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive);
}

// Every regular file below `dir` except SQLite's side files, as paths relative to it.
QStringList filesBelow(const QString& dir) {
    QStringList out;
    // Hidden and system files are included and subfolders are walked, so the count in verifyCopy
    // covers the whole tree. Each entry is returned relative to `dir`: "/d/2015/sub/a.txt" becomes
    // "sub/a.txt".
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(dir);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!isSideFile(it.fileName()))
            out << base.relativeFilePath(path);
    }
    return out;
}

// Empty when the copy holds as many files as the source and every database in it passes
// the integrity check; otherwise the reason.
QString verifyCopy(const QString& sourceDir, const QString& copyDir) {
    const QStringList source = filesBelow(sourceDir);
    const QStringList copy = filesBelow(copyDir);
    // Only the two counts are compared here, not the names. The per-file check below applies only
    // to databases.
    if (source.size() != copy.size())
        return QStringLiteral("コピーしたファイルの数（%1）が保存元（%2）と合いません。")
            .arg(copy.size())
            .arg(source.size());
    for (const QString& rel : copy) {
        // Files other than databases pass on the count alone.
        if (!isDatabaseFile(rel))
            continue;
        const QString file = QDir(copyDir).filePath(rel);
        try {
            Database db;
            db.open(file, Database::Kind::Other);
            // integrity_check(1) stops after the first problem it finds. A sound database yields a
            // single row with the text "ok".
            Statement st(db, QStringLiteral("PRAGMA integrity_check(1)"));
            const QString verdict = st.step() ? st.text(0) : QString();
            if (verdict != QLatin1String("ok"))
                return QStringLiteral("コピーしたデータファイル「%1」が検査で不良になりました。（%2）")
                    .arg(rel, verdict);
        } catch (const K9Error& e) {
            // An open or query error inside the copy becomes the reason text. It does not escape
            // as an exception, so the caller still removes the staging folder.
            return QStringLiteral("コピーしたデータファイル「%1」が検査で不良になりました。（%2）")
                .arg(rel, e.message());
        }
    }
    return QString();
}

// Makes way for a working folder of ours: removes a leftover folder of that name. A file
// in the way is not ours to delete.
bool clearWorkingFolder(const QString& path, QString& reason) {
    const QFileInfo info(path);
    // QFileInfo::exists follows links, so a dangling link reports false here. The isSymLink test
    // sends that case on to the refusal below.
    if (!info.exists() && !info.isSymLink())
        return true;
    // Only a real directory is removed. A link, even a link to a directory, falls through to the
    // refusal. So does a directory that removeRecursively could not delete.
    if (info.isDir() && !info.isSymLink() && QDir(path).removeRecursively())
        return true;
    reason =
        QStringLiteral("作業用のフォルダ「%1」を用意できません（同じ名前のファイルがあります）。").arg(path);
    return false;
}

// The destination is kept even on failure, so the outcome can still name it.
BackupOutcome failed(const QString& destination, const QString& reason) {
    return {false, destination, reason};
}

} // namespace

QString defaultBackupBase() {
    // For a home folder "/home/u" this gives "/home/u/".
    return QDir::homePath() + QLatin1Char('/');
}

BackupSettings loadBackupSettings(Database& hm) {
    BackupSettings s;
    const ProgramHeader h = readProgramHeader(hm);
    s.baseFolder = h.backupBase;
    // Only PM13 = 1 selects Overwrite. A stored 0, or any other number, means TimeSeries.
    s.method = h.backupMethod == 1 ? BackupMethod::Overwrite : BackupMethod::TimeSeries;
    if (s.baseFolder.isEmpty())
        s.baseFolder = defaultBackupBase();
    return s;
}

void saveBackupSettings(Database& hm, const BackupSettings& settings) {
    updateProgramHeader(hm, [&](ProgramHeader& h) {
        h.backupBase = settings.baseFolder;
        // The enum's values are the PM13 numbers, so loadBackupSettings reads back the same
        // method.
        h.backupMethod = static_cast<int>(settings.method);
    });
}

QString backupTarget(const QString& baseText, BackupMethod method, const QDateTime& now,
                     const QString& appDir) {
    QString t = baseText.trimmed();
    // Only the first "//" loses a slash: "a//b//c" becomes "a/b//c".
    const qsizetype doubled = t.indexOf(QLatin1String("//"));
    if (doubled >= 0)
        t.remove(doubled, 1);
    // The checks run in this order: empty text gives home; "~" or "~/bk" gives home followed by
    // the rest; any other relative text, including "~bk", lies under appDir. "bk" gives appDir +
    // "/bk".
    if (t.isEmpty())
        t = QDir::homePath();
    else if (t == QLatin1String("~") || t.startsWith(QLatin1String("~/")))
        t = QDir::homePath() + t.mid(1);
    else if (QDir::isRelativePath(t))
        t = QDir(appDir).filePath(t);
    if (!t.endsWith(QLatin1Char('/')))
        t += QLatin1Char('/');
    // The stamp goes to the minute, so two runs in the same minute share one target folder.
    if (method == BackupMethod::TimeSeries)
        t += now.toString(QStringLiteral("yyyy'年'MM'月'dd'日'hh'時'mm'分'"));
    return t;
}

QString backupDestination(const QString& sourceDir, const QString& target) {
    // cleanPath drops a trailing slash, so the name is not empty. "/d/2015/" gives "2015", and
    // target "/b/" gives "/b/2015".
    const QString name = QFileInfo(QDir::cleanPath(sourceDir)).fileName();
    return QDir::cleanPath(target + QLatin1Char('/') + name);
}

QString backupStagingFolder(const QString& destination) {
    // For "/b/2015/" this gives "/b/2015.k9new". The suffix is added after cleaning, so the
    // staging folder sits next to the destination, not inside it.
    return QDir::cleanPath(destination) + QStringLiteral(".k9new");
}

QString backupRetiredFolder(const QString& destination) {
    return QDir::cleanPath(destination) + QStringLiteral(".k9old");
}

std::optional<QString> backupTargetProblem(const QString& baseText, const QString& target,
                                           const QString& sourceDir) {
    // An empty typed base is refused here even though backupTarget maps it to the home folder. Its
    // trimmed size is 0. A target of "/" alone is refused too.
    if (target.size() <= 1 || baseText.trimmed().size() <= 1)
        return kInvalidTarget;
    const QString source = QDir::cleanPath(sourceDir);
    const QString destination = backupDestination(source, target);
    // The test is made in both directions. A destination inside the data folder would copy into
    // itself, and one that holds the data folder would be replaced by the swap.
    if (pathIsWithin(source, destination) || pathIsWithin(destination, source))
        return kInvalidTarget;
    return std::nullopt;
}

BackupOutcome copyDataFolderToBackup(const QString& sourceDir, const QString& target,
                                     const QString& workFile) {
    const QString source = QDir::cleanPath(sourceDir);
    const QString destination = backupDestination(source, target);
    if (!QFileInfo(source).isDir())
        return failed(destination, QStringLiteral("保存元のフォルダ「%1」がありません。").arg(source));
    // mkpath also succeeds when the folder already exists. The isDir test catches a file that
    // already has the target's name.
    if (!QDir().mkpath(target) || !QFileInfo(target).isDir())
        return failed(destination, QStringLiteral("保存先のフォルダ「%1」を作れません。").arg(target));

    const QString staging = backupStagingFolder(destination);
    const QString retired = backupRetiredFolder(destination);
    QString reason;
    // A staging folder left by an interrupted run is removed before copying starts.
    if (!clearWorkingFolder(staging, reason))
        return failed(destination, reason);

    // Assemble and check the new copy beside the destination: copyFolder puts it into
    // staging/<name of the data folder>.
    const QString copied = QDir::cleanPath(staging + QLatin1Char('/') + QFileInfo(source).fileName());
    // A failed copy removes only staging; the destination has not been touched yet.
    if (!copyFolder(source, staging)) {
        QDir(staging).removeRecursively();
        return failed(destination,
                      QStringLiteral("保存元のファイルを「%1」へコピーできませんでした。").arg(staging));
    }
    // The check runs against the copied data folder inside staging, not against staging itself.
    reason = verifyCopy(source, copied);
    // The work tables are added only after the count check has passed. The extra kWorkUserFile
    // therefore never upsets the file count.
    if (reason.isEmpty() && !workFile.isEmpty() && QFileInfo::exists(workFile)) {
        try {
            saveWorkUserTables(workFile, QDir(copied).filePath(QString::fromLatin1(kWorkUserFile)));
        } catch (const K9Error& e) {
            reason = QStringLiteral("作業フォルダの表をバックアップに入れられませんでした。（%1）")
                         .arg(e.message());
        }
    }
    // Any failure up to this point leaves the previous backup exactly as it was.
    if (!reason.isEmpty()) {
        QDir(staging).removeRecursively();
        return failed(destination, reason);
    }

    // Swap: the previous backup steps aside, the new copy takes its name, and only then
    // is the previous one removed.
    const bool hadPrevious = QFileInfo::exists(destination) || QFileInfo(destination).isSymLink();
    // A dangling link at the destination counts as a previous backup, so it is moved aside instead
    // of blocking the rename.
    if (hadPrevious) {
        // If clearWorkingFolder succeeded but the rename failed, reason is still empty. The
        // generic replacement message is then used.
        if (!clearWorkingFolder(retired, reason) || !QDir().rename(destination, retired)) {
            QDir(staging).removeRecursively();
            return failed(
                destination,
                reason.isEmpty()
                    ? QStringLiteral("前回のバックアップ「%1」を置き換えられません。").arg(destination)
                    : reason);
        }
    }
    // If this rename fails, the previous backup is renamed back before the error is returned. The
    // destination then keeps its last good copy.
    if (!QDir().rename(copied, destination)) {
        if (hadPrevious)
            QDir().rename(retired, destination);
        QDir(staging).removeRecursively();
        return failed(destination,
                      QStringLiteral("「%1」を「%2」にできませんでした。").arg(copied, destination));
    }
    // The new copy is in place and verified: the previous one (or one left behind by an
    // interrupted run) can go.
    QDir(staging).removeRecursively();
    // The retired folder is removed whether it comes from this run or from an earlier interrupted
    // one.
    if (QFileInfo(retired).isDir())
        QDir(retired).removeRecursively();
    return {true, destination, QString()};
}

bool runBackup(const BackupRequest& request, Prompter& prompter) {
    // The target is computed and checked before anything is created on disk.
    const QString target = backupTarget(request.baseText, request.method, request.now, request.appDir);
    if (auto problem = backupTargetProblem(request.baseText, target, request.sourceDir)) {
        prompter.warning(*problem);
        return false;
    }
    // Without an appDir there is no work file, so the copy goes ahead without the work tables.
    const QString workFile =
        request.appDir.isEmpty()
            ? QString()
            : QDir(request.appDir).filePath(QStringLiteral("WKData/") + QString::fromLatin1(kDatabaseFile));
    const BackupOutcome outcome = copyDataFolderToBackup(request.sourceDir, target, workFile);
    if (!outcome.ok) {
        // The fixed failure text comes first and the specific reason on the line after it.
        prompter.error(kBackupFailed + QLatin1Char('\n') + outcome.reason);
        return false;
    }
    // The message names the target folder. The data folder itself arrives as a subfolder of it.
    prompter.message(QStringLiteral("データのバックアップは終わりました。\n保存先は　") + target +
                     QStringLiteral("　のフォルダの中です。"));
    return true;
}

} // namespace k9
