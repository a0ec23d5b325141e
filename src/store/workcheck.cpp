// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/workcheck.h"

#include "store/database.h"
#include "store/schema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace k9 {
namespace {

// Any K9Error raised while opening the file or running the check counts as damage instead of
// reaching the caller.
bool isWhole(const QString& file) {
    try {
        Database db;
        db.open(file, Database::Kind::Other);
        return db.scalar(QStringLiteral("PRAGMA quick_check")).toString() == QLatin1String("ok");
    } catch (const K9Error&) {
        return false;
    }
}

// Copies what can be read of one table, row by row, stopping at the first unreadable row.
// Returns the rows copied, or -1 when the table could not be read at all.
int copyReadableRows(Database& from, Database& to, const QString& table, bool* complete) {
    *complete = false;
    // Counts rows already written, so a failure partway through a table can report how far the
    // copy got.
    int copied = 0;
    try {
        if (!from.tableExists(table))
            return -1;
        // The column list follows the target's schema and skips columns the source lacks, so an
        // older file copies into the new shape and the target fills the other columns by its own
        // defaults.
        const auto& columns = to.columns(table);
        QStringList names, marks;
        for (const auto& c : columns) {
            if (!from.hasColumn(table, c.name))
                continue;
            names << quoteId(c.name);
            marks << QStringLiteral("?%1").arg(marks.size() + 1);
        }
        Statement read =
            from.prepare(QStringLiteral("SELECT %1 FROM %2").arg(names.join(u','), quoteId(table)));
        // OR REPLACE lets a row whose key the target already holds overwrite it instead of failing
        // the copy.
        Statement write = to.prepare(QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)")
                                         .arg(quoteId(table), names.join(u','), marks.join(u',')));
        while (read.step()) {
            for (int i = 0; i < names.size(); ++i)
                write.bind(i + 1, read.value(i));
            write.run();
            write.reset();
            ++copied;
        }
        *complete = true;
    } catch (const K9Error&) {
        // A failure before any row was written reports the table as unreadable (-1); otherwise it
        // returns the partial count, and complete stays false.
        return copied == 0 ? -1 : copied;
    }
    return copied;
}

} // namespace

const QStringList& workUserTables() {
    static const QStringList tables = {QStringLiteral("WKTBL0"), QStringLiteral("WKTBL1"),
                                       QStringLiteral("TEKIYOU"), QStringLiteral("DMemH"),
                                       QStringLiteral("DMem")};
    return tables;
}

// The lines come in a fixed order: the headline, then kept tables, lost items and the aside name,
// each only when present, then the closing note.
QString WorkRebuild::message() const {
    if (!damaged)
        return {};
    QString m = QStringLiteral("作業フォルダのデータベースが壊れていたため、作り直しました。");
    if (!kept.isEmpty())
        m += QStringLiteral("\n残した表: ") + kept.join(QStringLiteral("、"));
    if (!lost.isEmpty())
        m += QStringLiteral("\n失われたもの: ") + lost.join(QStringLiteral("、"));
    if (!keptAsideAs.isEmpty())
        m += QStringLiteral("\n壊れたファイルは %1 として残してあります。").arg(keptAsideAs);
    m += QStringLiteral("\n集計などの作業用の表は、次に使うときに作り直されます。");
    return m;
}

WorkRebuild checkAndRebuildWorkDatabase(const QString& file) {
    WorkRebuild r;
    // A missing file or one that passes the check returns damaged false, so message() is empty.
    if (!QFileInfo::exists(file) || isWhole(file))
        return r;
    r.damaged = true;
    // The rebuild goes into a side file first; the damaged file is moved away only after this copy
    // is committed and both databases are closed at the end of the block.
    const QString fresh = file + QStringLiteral(".rebuilding");
    // Removes a side file left by an earlier interrupted rebuild, so the schema starts on an empty
    // file.
    QFile::remove(fresh);
    {
        Database from;
        Database to;
        to.open(fresh, Database::Kind::Work);
        workFolderSchema(to);
        // When the damaged file cannot even be opened, every user table is reported lost and the
        // loop stops at once, leaving the fresh file with the schema alone.
        try {
            from.open(file, Database::Kind::Other);
        } catch (const K9Error&) {
            r.lost << QStringLiteral("作業フォルダのすべての表");
        }
        Transaction tx(to);
        for (const QString& table : workUserTables()) {
            if (!from.isOpen())
                break;
            bool complete = false;
            const int rows = copyReadableRows(from, to, table, &complete);
            // Example: a table whose 41st row fails to read after 40 rows are copied is reported
            // as lost after row 40; -1 reports the whole table lost; a full read goes to kept with
            // its count.
            if (rows < 0)
                r.lost << QStringLiteral("%1（全部）").arg(table);
            else if (!complete)
                r.lost << QStringLiteral("%1（%2行目より後）").arg(table).arg(rows);
            else
                r.kept << QStringLiteral("%1（%2行）").arg(table).arg(rows);
        }
        tx.commit();
    }
    r.keptAsideAs = file + QStringLiteral(".damaged-") +
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    // A rollback journal left under the original name would otherwise be taken by SQLite as
    // belonging to the fresh file once it is renamed into place.
    QFile::remove(file + QStringLiteral("-journal"));
    // When the damaged file cannot be renamed aside, it is deleted instead and keptAsideAs is
    // cleared, so message() does not name a file that is not there.
    if (!QFile::rename(file, r.keptAsideAs)) {
        r.keptAsideAs.clear();
        QFile::remove(file);
    }
    // rebuilt tells whether the fresh file took the original name.
    r.rebuilt = QFile::rename(fresh, file);
    return r;
}

void saveWorkUserTables(const QString& workFile, const QString& target) {
    // The target is always written from scratch, never appended to.
    QFile::remove(target);
    Database from;
    from.open(workFile, Database::Kind::Other);
    Database to;
    to.open(target, Database::Kind::Data);
    workFolderSchema(to);
    Transaction tx(to);
    for (const QString& table : workUserTables()) {
        bool complete = false;
        // A table that is not read to its end throws before the commit.
        copyReadableRows(from, to, table, &complete);
        if (!complete)
            throw StoreError(QStringLiteral("作業フォルダの表 %1 を読み切れませんでした。").arg(table));
    }
    tx.commit();
}

QStringList restoreWorkUserTables(Database& www, const QString& dataDir) {
    // The backup's file sits directly in the data folder under kWorkUserFile.
    const QString file = QDir(dataDir).filePath(QString::fromLatin1(kWorkUserFile));
    if (!QFileInfo::exists(file))
        return {};
    QStringList restored;
    {
        Database from;
        from.open(file, Database::Kind::Other);
        Transaction tx(www);
        for (const QString& table : workUserTables()) {
            // A table missing on either side is skipped and does not appear in the returned list.
            if (!from.tableExists(table) || !www.tableExists(table))
                continue;
            // Each table is emptied and refilled inside the one transaction, so a read failure
            // throws before the commit.
            www.exec(QStringLiteral("DELETE FROM %1").arg(quoteId(table)));
            bool complete = false;
            const int rows = copyReadableRows(from, www, table, &complete);
            if (!complete)
                throw StoreError(
                    QStringLiteral("バックアップの作業フォルダの表 %1 を読み切れませんでした（%2）。")
                        .arg(table, file));
            restored << QStringLiteral("%1（%2行）").arg(table).arg(rows);
        }
        tx.commit();
    }
    // Brought back once: later starts keep what the user changes from now on.
    for (const char* side : {"", "-journal", "-wal", "-shm"})
        QFile::remove(file + QString::fromLatin1(side));
    return restored;
}

QString workUserTablesRestoredMessage(const QStringList& restored) {
    return QStringLiteral("このデータフォルダはバックアップから戻されたものです。作業フォルダの学習リスト・"
                          "標準摘要・仕訳の雛形を、バックアップの時点のものに戻しました。\n戻した表: ") +
           restored.join(QStringLiteral("、"));
}

} // namespace k9
