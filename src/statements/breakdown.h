// SPDX-License-Identifier: GPL-3.0-or-later
// The per-unit breakdown of the total (総括表, 部門集計): every line of the balance sheet, the
// statement of changes in net assets and the receipts-and-payments statement, side by side
// for each column of the total (the units in register order, the subtotal columns, the
// elimination column "内部取引消去"), with the row total.
//
// Each unit column and the elimination column is one run of the totals engine on the total's
// chart with that column's own opening balances and budgets (the unit's masters) and that
// column's lines of the total's journal (FlgT): the same postings, balances and roll-ups as
// the unit's own statements, the section totals (FlgA 5) included, and the lines before 自期日
// counted from the fiscal-year start as the engine counts them. The elimination column also
// carries minus the units' opening balances and budgets of the inter-unit accounts (FlgG 30),
// which the total's chart leaves empty. As the engine adds, the row total (the unit columns
// and the elimination column) equals the consolidated statements line by line, and a unit's
// column equals the unit's own statements. Subtotal columns (kind 2 and 3) add the unit
// columns to their right.
//
// The figures are written into the work folder's Bumonbetu (accounts, by code) and Bumonbetu2
// (fund-statement lines, by SNo); the screen and the printouts read them back.
#pragma once

#include "engine/consolidation.h"
#include "engine/journalsource.h"
#include "engine/runtotals.h"
#include "engine/totalsmodel.h"
#include "store/errors.h"
#include "store/money.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace k9 {

class Database;
struct Session;

// The money columns of each group of a breakdown row: 部門１…部門２０, 予算１…, 残高１….
inline constexpr int kBreakdownColumns = 20;

using BreakdownCells = std::array<Money, kBreakdownColumns>;

// One row of Bumonbetu (an account) or Bumonbetu2 (a fund-statement line).
struct BreakdownLine {
    long long sNo = 0; // Bumonbetu2 only
    QString code;
    QString name;
    std::optional<int> flgA;
    int flgB = 0;
    int flgC = 0;
    int flgE = 0;
    int flgG = 0;
    int flgH = 0;
    BreakdownCells figures{};  // 部門c: the line's closing figure (残高合計)
    BreakdownCells budgets{};  // 予算c
    BreakdownCells balances{}; // 残高c: opening balance (accounts) or next year's budget (fund lines)
    Money total;               // 部門合計: the unit columns and the elimination column
    Money budget;              // 予算 (fund lines): the same sum of the budgets
    Money before;              // 前残高 (fund lines): the same sum of next year's budgets
    Money variance;            // 予算差異: never computed

    bool levelIs(int level) const { return flgA && *flgA == level; }
};

// The computed breakdown as the work folder holds it.
struct Breakdown {
    TotalLayout layout;
    QDate fiscalYearStart;
    QDate from;        // 自期日
    QDate to;          // 至期日
    QString totalName; // the work Head's 施設名
    int adjustingMode = 0;
    std::vector<BreakdownLine> accounts;  // Bumonbetu in code order
    std::vector<BreakdownLine> fundLines; // Bumonbetu2 in SNo order

    int columnCount() const { return layout.columnCount(); }
};

// The column of a line of the total's journal: its FlgT (1 … the column count).
using ColumnJournalVisitor = std::function<void(int column, const totals::JournalLine&)>;
class ColumnJournal {
public:
    virtual ~ColumnJournal() = default;
    virtual void forEach(const ColumnJournalVisitor& visit) = 0;
};

// The total's journal in the work folder (denpyou1), read once.
class WorkColumnJournal : public ColumnJournal {
public:
    explicit WorkColumnJournal(Database& www) : m_www(www) {}
    void forEach(const ColumnJournalVisitor& visit) override;

private:
    Database& m_www;
};

// The opening balances and budgets of one column, by position in the total's chart.
struct ColumnValues {
    std::vector<Money> openings;        // per account: 期首繰越
    std::vector<Money> budgets;         // per account: 予算
    std::vector<Money> fundBudgets;     // per fund line: 予算
    std::vector<Money> fundNextBudgets; // per fund line: 次年度予算
};

// The columns' own values read from the units' masters (Mkamoku by code, Mkamoku2 by FlgC and
// code onto the first line of the total's chart with that key), one per column of the layout;
// subtotal columns get nothing, the elimination column minus the units' values on the
// inter-unit accounts (FlgG 30 in the total's chart).
std::vector<ColumnValues> readColumnValues(Database& aaa, const totals::ChartRows& chart,
                                           const TotalLayout& layout);

// The figures of every column over the total's chart (accounts in code order, fund lines in
// SNo order): one engine run per unit column and the elimination column, then the row totals,
// the subtotal columns and the finishing (empty amounts 0 on lines of FlgA 0–8 and 10–11 in
// the columns of the layout, headings blank, columns beyond the layout empty). The lines carry
// the chart's codes, names and flags. Raises InvalidSubAccountError (engine/engineerrors.h)
// when a counting line carries an invalid sub-account code on a transfer account (FlgG 11 or
// 920), as the totals run does.
Breakdown computeBreakdown(const totals::ChartRows& chart, const TotalLayout& layout,
                           const std::vector<ColumnValues>& values, ColumnJournal& journal,
                           const totals::Period& period, const totals::VoucherOptions& options);

// The finishing of one row: empty amounts of lines FlgA 0–8 (compared as text, so 10 and 11
// too) become 0 in the row totals and in the columns of the layout, columns beyond the layout
// are empty, and heading lines (FlgA blank or 9) carry no amounts.
void finishBreakdownLine(BreakdownLine& line, const TotalLayout& layout);

// The breakdown period dialog's "実    行" (Tkikan3C) for the total: checks the period (within
// the fiscal year), writes the total's journal when 合計処理 left it unwritten, computes the
// breakdown for the register's layout of the total and writes 自期日 and 至期日 into the work
// Head, the voucher options into the session and the figures into Bumonbetu and Bumonbetu2, in
// one transaction on the work folder. Preconditions: unit 0 selected and 合計処理 run. Raises
// PeriodError, K9Error (no total selected), InvalidSubAccountError (nothing written) or
// StoreError; the session's options are then as before.
void runBreakdown(Session& session, const PeriodChoice& choice);

// The breakdown as the last run left it in the work folder, with the register's layout.
// Raises StoreError when a table is missing.
Breakdown loadBreakdown(Session& session);

// What the main menu's "総　括　表" and the batch verb do first: the total built again from the
// register (合計処理 without its dialog), its journal written for the breakdown. Raises
// EmptyTotalError when no unit takes part, K9Error without unit 0.
void prepareBreakdown(Session& session);

} // namespace k9
