// SPDX-License-Identifier: GPL-3.0-or-later
// The work folder's database holds scratch tables (rebuilt before every use) and the user's
// own lists: the learning lists (WKTBL0, WKTBL1), the standard descriptions (TEKIYOU) and the
// voucher templates (DMemH, DMem). When the file is damaged (a power cut, a copy taken while
// it was written), it is rebuilt: a fresh file with every table, the user lists copied over
// as far as they can be read, the damaged file kept aside.
#pragma once

#include <QString>
#include <QStringList>

namespace k9 {

class Database;

// The work tables that hold the user's own data.
const QStringList& workUserTables();

struct WorkRebuild {
    bool damaged = false; // the file failed its check
    bool rebuilt = false;
    QStringList kept;    // "TEKIYOU（12行）" …
    QStringList lost;    // tables or rows that could not be read
    QString keptAsideAs; // the damaged file's new name
    // What start-up and the repair tell the user; empty when the file was whole.
    QString message() const;
};

// The work folder's user tables travel with backups of the data folder: a backup holds them
// in this file inside its copy of the data folder. The live data folder never holds it, so
// a data folder that does was restored from a backup.
inline constexpr const char* kWorkUserFile = "k9work.db";

// Writes the user tables of the work database `workFile` into the new database `target`.
// Raises StoreError when a table cannot be read whole.
void saveWorkUserTables(const QString& workFile, const QString& target);

// When `dataDir` holds kWorkUserFile: replaces the user tables of `www` by its rows in one
// transaction and removes the file. Returns what was restored ("TEKIYOU（12行）" …), empty
// when the folder holds no such file. Raises StoreError (nothing changed) when it cannot
// be read.
QStringList restoreWorkUserTables(Database& www, const QString& dataDir);
// What start-up tells the user after a restore.
QString workUserTablesRestoredMessage(const QStringList& restored);

// Checks the work database file (PRAGMA quick_check) and rebuilds it when damaged. The file
// must not be open elsewhere in this process. A missing file is whole.
WorkRebuild checkAndRebuildWorkDatabase(const QString& file);

} // namespace k9
