// SPDX-License-Identifier: GPL-3.0-or-later
// Which accounting units make up the corporation's total (unit 0): the units of the register
// (BUMON) whose 選択 (F1) is 1. Units with F1 2 or 3 are subtotal columns of the breakdown
// that hold no books of their own; empty or 0 means the unit stays outside the total. Every
// sum over "the units in the total" (the consolidation, the total's budget, its opening
// balances and previous-year figures) takes its units from here.
#pragma once

#include "store/units.h"

#include <QString>
#include <vector>

namespace k9 {

class Database;

// The units 1..19 whose BUMON.F1 is 1, ascending, read from the data folder's register as it
// stands now. Raises StoreError when BUMON cannot be read.
std::vector<int> unitsInTotal(Database& aaa);

// The total's figures of one Mkamoku column as the sum of the units' (the opening balances of
// the balance-sheet lines, FlgB 1; the previous year's figures of the activity lines, FlgB 2):
// clear unit 0's column on the lines of kind `flgB`, then add each unit in. Lines are matched
// by code; a line of unit 0 stays NULL while no unit added a figure to it, and a unit's NULL
// adds nothing.
void clearTotalAccountColumn(Database& aaa, const QString& column, int flgB);
void addUnitToTotalAccountColumn(Database& aaa, const QString& column, int flgB, int unit);

// One row of the unit register: the unit's number and its name (BUMON.Bumonmei) as stored.
struct RegisteredUnit {
    int code = 0;
    QString name;
};

// The register's rows 0..kLastUnit in code order, for the screens' unit lists.
std::vector<RegisteredUnit> registeredUnits(Database& aaa);

} // namespace k9
