// SPDX-License-Identifier: GPL-3.0-or-later
// A budget as a CSV file, prepared in a spreadsheet or written by the export: a header line
// that names the columns, `code` first, then any of `FlgC` (the line's nature: 0 支出（借方）,
// 1 収入（貸方）; needed only for a code that stands on both an income and an expenditure
// line), 科目名 (ignored), the keyed budget columns 当初予算, 補正額１…４, 前年度予算,
// 次年度予算, and 注記, 注記２; the computed columns 予算, 予算増減額, 予算増減額２ may be
// present and are ignored. Each further line sets the named columns of the unit's input line
// with that code (and nature). The file is read by the strict reader and checked whole
// first: one fault refuses it with a message naming the file, line and column, and nothing
// is stored. Otherwise the unit's budget is set and rolled up in one transaction.
#pragma once

#include "budget/budget.h"

#include <QString>
#include <QStringList>

namespace k9 {
class Database;
}

namespace k9::budget {

// The columns the export writes, in its order.
const QStringList& budgetCsvColumns();

// Imports the file into unit 1..19 and returns the number of lines set. Raises
// ConversionError (a fault in the file: unknown or repeated column, missing or unknown code,
// a line of totals, a code on two lines of one nature or twice in the file, a code on both
// natures without FlgC, an amount that is not whole yen within twelve digits, a remark longer
// than 40 bytes, a line without its line end at the end, an empty or header-only file),
// K9Error (unit 0, an unreadable file) or StoreError.
int importBudgetCsv(Database& aaa, int unit, const QString& file);

// Writes every input line of unit 1..19 (code, FlgC, 科目名 and the keyed columns) to `file`,
// so the file read back by importBudgetCsv leaves the budget as it is. Returns the lines
// written. Raises K9Error for unit 0 or when the file cannot be written.
int exportBudgetCsv(Database& aaa, int unit, const QString& file);

} // namespace k9::budget
