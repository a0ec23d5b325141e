// SPDX-License-Identifier: GPL-3.0-or-later
// The allocation ratios (按分比): for every income/expenditure account of the data folder's
// chart (kamoku, FlgB 2) the whole-number percentages A01 … A20 of units 1 … 20 and their sum
// A00, which must be 0 (the account is not apportioned) or 100. Common journal lines on such
// an account are shared out over the units by these percentages. This is the table the
// allocation-ratio screen edits, with its recalculation, its automatic setting from one row
// and its CSV file (code, 科目名, A00 … A20, read by header name).
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace k9 {
class Database;
class Prompter;
} // namespace k9

namespace k9::allocation {

// Index 0 is A00 (the sum); 1 … 20 are A01 … A20, the percentages of units 1 … 20.
inline constexpr int kSlots = 21;
inline constexpr int kFirstShare = 1;
inline constexpr int kLastShare = 20;
using Percents = std::array<int, kSlots>;

// The column name of a slot: "A00" … "A20".
QString slotColumn(int slot);

struct RatioRow {
    QString code;
    QString name;
    int level = 0; // FlgA; a blank FlgA reads as a heading (9)
    Percents percents{};

    // Rows the user keys: input accounts (FlgA 0) and the input-like lines (FlgA 10). Every
    // other row is a total or heading line that carries no postings.
    bool keyable() const;
    // A01 + … + A20.
    int shareSum() const;
    // The sum a keyable row may have: 0 or 100.
    bool sumIsValid() const;
};

// The FlgB 2 rows of the data folder's kamoku in code order (an empty percentage reads 0).
std::vector<RatioRow> loadRatios(Database& aaa);

// The headings of the columns A00 … A20: the names of units 0 … 20 in BUMON without their
// spaces; a blank for a unit without a row or a name.
std::array<QString, kSlots> unitHeadings(Database& aaa);

// Which unit columns take input: units 1 … 20 whose BUMON F1 is 1 (in the total). A00, and
// every other unit (subtotal columns, units outside the total), is read-only.
std::array<bool, kSlots> keyedUnits(Database& aaa);

// A percentage typed into a unit's cell: empty is 0, otherwise a whole number from 0 to 100.
// nullopt when refused; the message then says so.
std::optional<int> typedPercent(const QString& typed);
QString typedPercentMessage(const QString& typed);

// The message when a row's percentages do not sum to 0 or 100.
QString notHundredMessage();
// The question of 按分比自動設定.
QString autoSetQuestion();

// 再計算: A00 = A01 + … + A20 on every keyable row. Returns the index of the first keyable row
// whose sum is neither 0 nor 100; nullopt when every row is sound.
std::optional<std::size_t> recalculate(std::vector<RatioRow>& rows);

// 按分比自動設定: A00 … A20 of row `from` copied into every keyable row.
void autoSet(std::vector<RatioRow>& rows, std::size_t from);

// Writes A00 … A20 of the rows to kamoku in one transaction. Raises StoreError.
void saveRatios(Database& aaa, const std::vector<RatioRow>& rows);
// Writes one row's A00 … A20.
void saveRatioRow(Database& aaa, const RatioRow& row);

// CSV出力: the rows as the CSV file (header code, 科目名, A00 … A20), after the overwrite
// question; false, leaving the file untouched, unless the answer is Yes. Raises K9Error
// when the file cannot be written.
bool exportRatiosCsv(Database& aaa, const QString& file, Prompter& prompter);

// CSV入力: reads such a file. The header names the columns: `code` must be one of them;
// 科目名 is ignored; A00 … A20 in any order and any subset (a unit column the file lacks
// keeps its percentages; A00 is recomputed). Each line names an income/expenditure
// account; its percentages must be whole numbers 0 … 100 (empty is 0) and add up to 0 or
// 100. Lines of total and heading rows are read but change nothing. The whole file is
// checked before anything is written; one fault refuses it with ConversionError naming the
// file, line and column, and nothing changes. Otherwise every line is written in one
// transaction. A missing file raises K9Error. Returns the number of accounts set.
int importRatiosCsv(Database& aaa, const QString& file);

} // namespace k9::allocation
