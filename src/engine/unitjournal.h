// SPDX-License-Identifier: GPL-3.0-or-later
// The selected unit's view of the journal: the data folder's lines of the unit and its
// share of the common lines (FlgT 0), apportioned by the allocation percentages of the
// accounts shared by all units (FlgB 2) under the one apportioning rule (engine/apportion.h).
// The ledgers, the fund ledger and the trial
// balance's description detail read this view from the work folder's denpyou1, written when
// they first read it after a totals run from the screens (engine/workjournal.h); the engines
// and the monthly totals read the same lines as they stream (UnitJournalSource).
#pragma once

#include "engine/apportion.h"
#include "engine/journalsource.h"
#include "store/database.h"

#include <string>

namespace k9 {

struct Session;

// Refills the work denpyou1 from the data folder's journal for `unit`, in (SNo, Sub_No)
// order, in one transaction on the work folder:
// - unit 1..19: the unit's own lines and the common lines (FlgT 0 or empty). A common line
//   is apportioned once (AllocationAccounts::apportion): both amounts become the unit's
//   share. A common line without an account shared by all units keeps its full amounts.
// - unit 0: every line.
// Every written line carries FlgT = unit. A common line whose two amounts are both 0 (or
// empty) after apportioning is left out. Returns the number of lines written. Raises
// StoreError when a table cannot be read or written.
int buildUnitJournal(Database& aaa, Database& www, int unit);

// While it lives, the work connection knows the SQL function
// k9_share(Lcode, Rcode, Lkingaku, Rkingaku, unit): the unit's share of a common line under the
// one apportioning rule (AllocationAccounts::apportion, whole yen), or NULL when the line is not
// apportioned or the unit is outside 1..20. `accounts` must outlive the object.
class ShareFunction {
public:
    ShareFunction(Database& www, const AllocationAccounts& accounts);

private:
    void share(const SqlArguments& args, SqlResult& result);

    // The last line apportioned and its shares: the statements call the function several
    // times for one line (once per unit, and for both amounts), so it is apportioned once.
    struct Memo {
        const AllocationAccounts* accounts = nullptr;
        bool valid = false;
        std::string lcode, rcode;
        Money left, right;
        CommonLineShares shares;
    };
    Memo m_memo;
    SqlFunctionScope m_function; // after m_memo, which its calls use
};

// Refills the work folder's denpyou1 with one INSERT … SELECT (`insertSql`, bound to `params`):
// the table is emptied, its date index dropped while the rows go in and built again afterwards
// in one sorted pass, which costs less than keeping it up to date row by row. Runs in one
// transaction on the work folder (nested in the caller's). Returns the number of rows written.
int refillWorkJournal(Database& www, const QString& insertSql, const std::vector<QVariant>& params);

// The schema name under which the data folder's database is attached to the work connection.
inline constexpr const char* kAttachedDataFolder = "k9data";

// Whether the data folder's database is attached to the work connection.
bool dataFolderAttached(Database& www);

// While it lives, the data folder's database is attached to the work connection, so that
// buildUnitJournal writes the unit's view with one INSERT … SELECT instead of a statement per
// line. Attaching needs the work connection outside a transaction; otherwise nothing is
// attached and the view is written line by line.
class AttachedDataFolder {
public:
    AttachedDataFolder(Database& www, Database& aaa);
    ~AttachedDataFolder();
    AttachedDataFolder(const AttachedDataFolder&) = delete;
    AttachedDataFolder& operator=(const AttachedDataFolder&) = delete;
    bool attached() const { return m_attached; }

private:
    Database& m_www;
    bool m_attached = false;
};

// The same for the session's selected unit. Raises StoreError when no unit is selected.
int buildUnitJournal(Session& session);

// The same view streamed to the engines straight from the data folder, without a copy: one
// prepared, forward-only read of the data folder's denpyou1 in (SNo, Sub_No) order, each
// common line apportioned (AllocationAccounts::apportion) as it passes. It hands over exactly
// the lines, amounts and order buildUnitJournal writes for `unit`. Raises StoreError when the
// journal or the chart cannot be read.
class UnitJournalSource : public totals::JournalSource {
public:
    UnitJournalSource(Database& aaa, int unit);
    void forEach(const totals::JournalVisitor& visit) override;

private:
    Database& m_aaa;
    int m_unit;
    AllocationAccounts m_allocation;
};

} // namespace k9
