// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a budget prepared in a spreadsheet: a CSV file (Shift-JIS) whose header names the
// column `code` and any of the keyed budget columns (当初予算, 補正額１…４, 前年度予算,
// 次年度予算, 注記, 注記２); 科目名 and the computed columns may be present and are ignored.
// Each further line sets the named columns of the input line with that code. The whole file
// is checked first; one fault refuses the file with a message naming the line and column,
// and nothing is stored. Otherwise the unit's budget is set and rolled up in one transaction.
#pragma once

#include "statements/budget.h"

#include <QString>

namespace k9 {
class Database;
}

namespace k9::budget {

// Imports the file into unit 1..19 and returns the number of lines set. Raises
// ConversionError (a fault in the file: unknown column, missing or unknown code, a code on
// two lines of the chart or twice in the file, an amount that is not whole yen, a remark
// longer than 40 bytes), K9Error (unit 0, an unreadable file) or StoreError.
int importBudgetCsv(Database& aaa, int unit, const QString& file);

} // namespace k9::budget
