// SPDX-License-Identifier: GPL-3.0-or-later
// The selected unit's view of the journal: the data folder's lines of the unit and its
// share of the common lines (FlgT 0), apportioned by the allocation percentages of the
// accounts shared by all units (FlgB 2) under the one apportioning rule (engine/apportion.h).
// The totals engine, the ledgers, the monthly
// totals, voucher printing, the tax screens and the quarterly report read this view from
// the work folder's denpyou1.
#pragma once

#include "engine/apportion.h"

namespace k9 {

class Database;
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

// The same for the session's selected unit. Raises StoreError when no unit is selected.
int buildUnitJournal(Session& session);

} // namespace k9
