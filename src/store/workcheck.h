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

// Checks the work database file (PRAGMA quick_check) and rebuilds it when damaged. The file
// must not be open elsewhere in this process. A missing file is whole.
WorkRebuild checkAndRebuildWorkDatabase(const QString& file);

} // namespace k9
