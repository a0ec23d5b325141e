// SPDX-License-Identifier: GPL-3.0-or-later
// Renumbering the chart: account codes (Tkamoku_Renumber, the verb "recode") and the
// fund-statement lines' SNo ("連番のﾘﾅﾝﾊﾞﾘﾝｸﾞ"). A code or a line number is a key of many
// tables: the chart (kamoku, kamoku2, hojokamoku), every unit's masters with their budgets
// and opening balances (Mkamoku, Mkamoku2, Mhojokamoku), the journal (denpyou1), the
// borrowings (kariire), the property inventory (zaisan), and in the work folder the unit's
// copies, the learning lists, the standard descriptions and the voucher templates. Every one
// of them moves with the chart in one transaction, so the books never hold a voucher or a
// budget on a code the chart no longer has. A change whose new key is already used by a row
// that does not move (a clash) is refused before anything is written.
#pragma once

#include <QString>
#include <vector>

namespace k9 {

class Database;

namespace renumber {

// One account code changed into another.
struct CodeChange {
    QString from;
    QString to;
};

// One fund-statement line's number changed into another.
struct LineChange {
    long long from = 0;
    long long to = 0;
};

// Rows changed in one column of one table ("denpyou1.Lcode"); the work folder's tables are
// named "作業:TEKIYOU.code1".
struct ColumnCount {
    QString column;
    int rows = 0;
};

struct Result {
    int changes = 0; // codes or lines renumbered
    std::vector<ColumnCount> counts;

    int rowsIn(const QString& column) const;
    // "kamoku.code 3行、denpyou1.Lcode 120行 …" (columns without changes left out).
    QString summary() const;
};

// The changes of the range renumbering of Tkamoku_Renumber: the accounts whose code is the
// decimal text of a number from `first` to `last`, in the order of those numbers, get the
// codes newStart, newStart + 10, newStart + 20 … Nothing is written.
std::vector<CodeChange> planRange(Database& aaa, long long first, long long last, long long newStart);

// Why the changes cannot be made, or an empty text: a code that is not an account of the
// chart, a new code that is not five single-byte characters, two changes to one code, or a
// new code already held by a row of a keyed table that does not move with the changes.
// `www` (the work folder) may be null.
QString codeChangeProblem(Database& aaa, Database* www, const std::vector<CodeChange>& changes);

// Makes the changes in every table keyed by account code of the data folder `aaa` and the
// work folder `www` (may be null), in one transaction per folder, the work folder's committed
// only after the data folder's. Raises K9Error with codeChangeProblem's text when refused,
// StoreError on a failed write: the books are then as they were.
Result changeCodes(Database& aaa, Database* www, const std::vector<CodeChange>& changes);

// The changes of "連番のﾘﾅﾝﾊﾞﾘﾝｸﾞ": the lines of kamoku2 in SNo order numbered 100, 200, 300 …
std::vector<LineChange> planLineNumbers(Database& aaa);

// Why the line changes cannot be made (a new number held by a master row of a line that left
// the chart), or an empty text.
QString lineChangeProblem(Database& aaa, Database* www, const std::vector<LineChange>& changes);

// Renumbers the fund-statement lines as planLineNumbers says, in kamoku2 and every table
// keyed by a line's SNo (Mkamoku2 of every unit with its budgets; in the work folder the
// copies and the per-line report tables). Same transactions and failures as changeCodes.
Result renumberFundLines(Database& aaa, Database* www);

} // namespace renumber
} // namespace k9
