// SPDX-License-Identifier: GPL-3.0-or-later
// The monthly totals (月別集計, Ttukibetu): every account and every fund-statement line of the
// selected unit month by month over the twelve months from the month of the fiscal-year
// start, in two views — "月間増減" (each month's movement) and "累　計" (the figure at each
// month end). The journal is read once through the engine's posting rules into the months;
// the figure at the end of month n is then the engine's 残高合計 for the period from the
// fiscal-year start to that month end, rolled up by the engine's own passes, so the last
// month agrees with the trial balance on every line.
#pragma once

#include "engine/journalsource.h"
#include "engine/totalsmodel.h"
#include "store/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace k9 {

struct Session;

enum class MonthlyTab { BalanceSheet = 0, Activity = 1, Funds = 2 };
inline constexpr int kMonthlyTabCount = 3;
enum class MonthlyView { Delta = 0, Cumulative = 1 };
inline constexpr int kMonths = 12;

// "Ｂ／Ｓ科目", "P/L科目", "C/F科目".
QString monthlyTabCaption(MonthlyTab tab);
// "月間増減", "累　計".
QString monthlyViewText(MonthlyView view);

// What a line of the monthly and quarterly figures is: its account or fund-statement line and
// the flags its report reads.
struct PeriodLineKey {
    QString code;
    QString name; // 科目名 as stored
    std::optional<int> flgA;
    int flgB = 0;
    int flgC = 0;
    int flgE = 0;
    int flgG = 0;
    long long sNo = 0; // fund lines
};

// One account or fund-statement line with its month-end figures.
struct MonthlyLine : PeriodLineKey {
    // [0] the figure at the fiscal-year start (前残高 of the run), [n] at the end of month n:
    // the engine's 残高合計 from the fiscal-year start to that day.
    std::array<Money, kMonths + 1> monthEnd{};
};

struct MonthlyFigures {
    QDate fiscalYearStart;
    QDate to;              // 至期日
    int lastMonth = 0;     // the month number of 至期日 (1 … 12), clamped
    int adjustingMode = 0; // the options the figures were computed with
    int unsettledMode = 0;
    std::vector<MonthlyLine> accounts;  // kamoku in code order
    std::vector<MonthlyLine> fundLines; // kamoku2 in SNo order
    // Voucher numbers with an invalid sub-account code on a FlgG 11 / 920 account; when any
    // is found the figures above are left empty.
    std::vector<long long> faultyVouchers;

    QStringList monthCaptions() const;
};

// The number of the month of `day` counted from the month of the fiscal-year start (1 for
// that month); outside 1 … 12 for days outside the twelve months.
int monthNumber(const QDate& fiscalYearStart, const QDate& day);
// The caption of month n: a blank, the two-digit year, "年", the two-digit month, "月".
QString monthCaption(const QDate& fiscalYearStart, int month);

// The figures from the chart and journal in memory, in one read of the journal. Lines after
// `to` or after the twelfth month are not counted.
MonthlyFigures computeMonthlyFigures(const totals::ChartRows& chart, totals::JournalSource& journal,
                                     const QDate& fiscalYearStart, const QDate& to,
                                     const totals::VoucherOptions& options);

// The figures of the selected unit for the stored 至期日 and the session's voucher options:
// for units 1 … 19 the work chart is rebuilt first and the unit's lines read as they stream
// from the data folder, the work journal left unwritten until a ledger reads it
// (engine/workjournal.h); the total reads its journal as 合計処理 left it. Nothing in the books
// changes. Raises
// InvalidSubAccountError (nothing shown) on an invalid sub-account code, PeriodError when
// the fiscal-year start or 至期日 is missing.
MonthlyFigures loadMonthlyFigures(Session& session);
// The same for a period from the fiscal-year start to `to` with `options`, the work Head's
// period and the session's options left as they are (the quarterly report's figures).
// Raises PeriodError when `to` lies before the fiscal-year start.
MonthlyFigures loadMonthlyFigures(Session& session, const QDate& to, const totals::VoucherOptions& options);

// A line as a view shows it: the twelve months and 月合計. Amounts of 0 are blank on the
// accounts and on the fund lines with FlgB 2. In 累計 月合計 is blank and a fund line's months
// after the last month of the period are blank.
struct MonthlyRow {
    const MonthlyLine* line = nullptr;
    std::array<Money, kMonths> months{};
    Money total; // 月合計
    // M15: the sum of the months as shown is not 0 (the screen's "０円科目の表示" = "しない").
    bool nonZero = false;
    // At least one month is not blank (the printout's zero-line rule).
    bool anyMonth() const;
};

// The rows of a tab in its order: Ｂ／Ｓ科目 the accounts with FlgB 1 by (FlgC, code); P/L科目
// the accounts with FlgB 2 by code; C/F科目 every fund line by SNo.
std::vector<MonthlyRow> monthlyRows(const MonthlyFigures& figures, MonthlyTab tab, MonthlyView view);

} // namespace k9
