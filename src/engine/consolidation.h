// SPDX-License-Identifier: GPL-3.0-or-later
// The corporation's total (unit 0, 合計) built from the units chosen in the register: the
// column layout of the total (one column per chosen unit, then the elimination column
// "内部取引消去"), the choice of units in the total-selection dialog, and the two passes of
// 合計処理 that fill the work folder for unit 0:
// - the chart pass (科目の併合処理): the work kamoku, kamoku2 and hojokamoku become unit 0's
//   chart with the budgets and opening balances summed over the units in the total, and the
//   per-unit breakdown tables Bumonbetu/Bumonbetu2 get one column per unit;
// - the journal pass (伝票併合): the work denpyou1 holds every line of the units in the total,
//   each common line apportioned once over them (engine/apportion.h), and an elimination line
//   for every line on an inter-unit account (FlgG 30).
// After both, the totals engine, the ledgers and the statements run on unit 0 as on any unit.
#pragma once

#include "engine/totaljournal.h"
#include "store/errors.h"
#include "store/money.h"

#include <QString>
#include <functional>
#include <vector>

namespace k9 {

class Database;
struct Session;

// The unit number the elimination column carries in the layout.
inline constexpr int kEliminationUnit = 20;

// One column of the total.
struct TotalColumn {
    int unit = 0; // register code 1..19, or kEliminationUnit
    QString name; // the unit's name, "内部取引消去" for the elimination column
    int kind = 1; // BUMON.F1: 1 a unit in the total, 2 or 3 a subtotal column without books
    bool operator==(const TotalColumn&) const = default;
};

// The layout of the total as the register stands.
struct TotalLayout {
    std::vector<TotalColumn> columns; // in register order, the elimination column last
    std::vector<int> hidden;          // 非表示 (F3) of each chosen unit, in column order
    int visibleCount = 0;             // chosen units not hidden, plus 2

    int columnCount() const { return static_cast<int>(columns.size()); }
    // Some unit's books go into the total: a column of kind 1 for a unit 1..19.
    bool takesUnits() const;
    // The column number (1-based) of the elimination column.
    int eliminationColumn() const { return columnCount(); }
};

// Reads the layout from the data folder's BUMON: every unit 1..19 whose F1 is 1, 2 or 3, in
// code order, then ("20", "内部取引消去", 1). Raises StoreError when BUMON cannot be read.
TotalLayout readTotalLayout(Database& aaa);

// Puts the layout into the session values (TotalColumns, TotalColumnCount, HiddenColumns,
// VisibleColumnCount) and refreshes UnitKind of units 1..19 from the register.
void applyTotalLayout(Session& session, const TotalLayout& layout);

// ---- the total-selection dialog (Theigou) ----

// One row of the dialog's grid: a unit 1..19 of the register.
struct TotalSelectionRow {
    int unit = 0;
    QString name;   // Bumonmei
    int chosen = 0; // 選択 (F1): 0 outside the total, 1 in it, 2 or 3 a subtotal column
    int hidden = 0; // 非表示 (F3): 1 hides the unit's column on the breakdown printout
    bool operator==(const TotalSelectionRow&) const = default;
};

// Opening the dialog: marks unit 0 as chosen (its F1 = 1) and reads the rows 1..19.
std::vector<TotalSelectionRow> openTotalSelection(Database& aaa);

// Refuses a 選択 outside 0..3 or a 非表示 outside 0..1 with a message naming the unit; empty
// when every row may be saved.
QString checkTotalSelection(const std::vector<TotalSelectionRow>& rows);

// Closing the dialog (OK and cancel alike): writes 選択 and 非表示 of every row, the total's
// name into unit 0's Bumonmei and the work Head's 施設名, then the layout into the session and
// the name into CurrentUnitName. One transaction on each folder. Raises K9Error when a row
// is refused (checkTotalSelection), writing nothing.
TotalLayout closeTotalSelection(Session& session, const std::vector<TotalSelectionRow>& rows,
                                const QString& totalName);

// What 合計処理 says when no unit of the register is chosen for the total (選択 1), instead of
// building an all-zero corporation: "会計が「選択」されていないか、会計の登録がされていません。".
QString emptyTotalText();

// Raised, before anything is written, by a total that no unit takes part in.
class EmptyTotalError : public K9Error {
public:
    EmptyTotalError();
};

// What 合計処理 says when the dialog was cancelled: the choices were kept, nothing was built.
QString consolidationCancelledText();

// ---- the two passes ----

// Told each step done of the steps of a pass.
using ConsolidationProgress = std::function<void(int done, int of)>;

// What the passes did.
using ConsolidationSummary = TotalJournalCounts;

// The chart pass (MergeCharts) into the work folder for `layout`. Only columns of kind 1
// contribute figures; a unit's chart row that unit 0's chart lacks is ignored.
void mergeCharts(Database& aaa, Database& www, const TotalLayout& layout,
                 const ConsolidationProgress& progress = {});

// The journal pass (MergeJournals) into the work denpyou1 for `layout`. Every work line's
// FlgT is its column number. Copies of unit lines keep their voucher numbers; shares of
// common lines are numbered from 990001 (above the journal's highest number when that is
// higher); elimination lines carry their source's number plus 1,000,000 (or the next power
// of ten above every other number). Lines without amounts are left out.
ConsolidationSummary mergeJournals(Database& aaa, Database& www, const TotalLayout& layout,
                                   const ConsolidationProgress& progress = {});

// What 合計処理 leaves in the work folder's journal.
enum class TotalJournal {
    // The total's journal written by the journal pass: the ledgers, the fund ledger and the
    // trial balance's description detail of unit 0 read it.
    Written,
    // The total's journal left unwritten until something reads it (engine/workjournal.h): the
    // totals of unit 0 stream its lines from the data folder, the ledgers write it first. The
    // main menu's 合計処理, after which the trial balance and the statements read nothing but
    // the figures.
    Deferred,
    // The work journal emptied, the journal pass left out: for a caller that reads nothing but
    // the chart figures afterwards (the batch totals verb), whose totals of unit 0 stream the
    // same lines from the data folder (runTotals with UnitJournalCopy::Emptied).
    Streamed,
};

// 合計処理 for the session: the chart pass and, when `journal` is Written, the journal pass
// for the session's layout, in one transaction on the work folder (a failure leaves the work
// folder as it was). The session must have unit 0 selected. Raises K9Error without unit 0,
// EmptyTotalError (writing nothing) when no unit of the layout takes part in the total,
// StoreError when a table cannot be read or written.
ConsolidationSummary consolidate(Session& session, const ConsolidationProgress& progress = {},
                                 TotalJournal journal = TotalJournal::Written);

// What the main menu's 合計処理 leaves in the work journal.
inline constexpr TotalJournal kScreenTotalJournal = TotalJournal::Deferred;

// What the batch verbs and the reports of unit 0 do first: reads the layout from the register
// into the session and runs consolidate().
ConsolidationSummary consolidateFromRegister(Session& session, const ConsolidationProgress& progress = {},
                                             TotalJournal journal = TotalJournal::Written);

} // namespace k9
