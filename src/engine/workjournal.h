// SPDX-License-Identifier: GPL-3.0-or-later
// The work folder's journal (denpyou1) written when something reads it. The trial balance and
// the statements read nothing but the engines' figures, so the period dialogs' totals run and
// the main menu's 合計処理 leave the unit's view (or the total's journal) unwritten: the work
// journal is emptied and a note in the work folder (WJournalPending) says whose journal it is
// to be. The engines meanwhile read the same lines as they stream from the data folder
// (UnitJournalSource, TotalJournalSource). The ledgers, the fund ledger, the description
// detail of the trial balance and the monthly totals of the total write it first
// (writePendingWorkJournal); every other writer of the work journal takes the note away.
#pragma once

#include "engine/journalsource.h"
#include "engine/totaljournal.h"

#include <memory>
#include <optional>

namespace k9 {

class Database;
struct Session;

// Whose journal the work denpyou1 is to hold.
struct PendingWorkJournal {
    int unit = 0;              // 1..19 the unit's view, 0 the total's journal
    TotalJournalColumns total; // unit 0: the columns of the total it is written for
    bool operator==(const PendingWorkJournal&) const = default;
};

// Empties the work journal and notes whose journal it is to be. Runs in the caller's
// transaction (or one of its own).
void leaveWorkJournalPending(Database& www, const PendingWorkJournal& pending);

// The note, when the work journal is left unwritten.
std::optional<PendingWorkJournal> pendingWorkJournal(Database& www);

// Takes the note away: the work journal holds what it is to hold (called by every writer of
// the work journal).
void noteWorkJournalWritten(Database& www);

// Empties the work journal for a caller that reads nothing from it afterwards.
void emptyWorkJournal(Database& www);

// Raises StoreError when the work journal is left unwritten: a reader that only has the work
// folder at hand never reads an empty journal for the unit's.
void requireWrittenWorkJournal(Database& www);

// Writes the noted journal from the data folder (buildUnitJournal for a unit, the total's
// journal pass for unit 0) and takes the note away; nothing when no journal is pending.
// Returns whether it wrote. Must run outside a transaction on the work folder for the total
// (the data folder is attached for the one statement). Raises StoreError when it cannot.
bool writePendingWorkJournal(Database& aaa, Database& www);
bool writePendingWorkJournal(Session& session);

// The lines of the session's selected unit for a computation on its work chart, read without
// writing the work journal: unit 1..19 streamed from the data folder (UnitJournalSource); unit
// 0 (and no unit selected: the work journal as it stands) streamed as the total's journal when 合計処理 left
// it pending (TotalJournalSource for the noted columns), otherwise the work journal as it stands. A journal
// noted for another unit is written first (outside a transaction, see above) so that unit 0 reads what it
// read before.
std::unique_ptr<totals::JournalSource> selectedUnitJournal(Session& session);

} // namespace k9
