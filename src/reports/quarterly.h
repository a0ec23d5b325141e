// SPDX-License-Identifier: GPL-3.0-or-later
// The quarterly report (四半期報告書, Tshihanki): for the selected unit, the chosen quarter of
// the fiscal year ("第一期" … "第四期") beside the quarter before it, on the balance sheet, the
// statement of changes in net assets and the receipts-and-payments statement. Every journal
// line counts (the period dialogs' voucher options do not apply).
//
// The figures are the monthly totals' month-end figures (reports/monthlytotals.h): one read of
// the journal through the engine's posting rules, then the engine's balances and roll-ups at
// each month end. A quarter's columns are differences of those figures at the quarter
// boundaries, so the end of the chosen quarter is the trial balance's 残高合計 for the fiscal
// year start to the quarter's last day on every line.
#pragma once

#include "engine/journalsource.h"
#include "engine/totalsmodel.h"
#include "reports/monthlytotals.h"
#include "store/money.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace k9 {

struct Session;

inline constexpr int kQuarters = 4;

enum class QuarterlyTab { BalanceSheet = 0, Activity = 1, Funds = 2 };
inline constexpr int kQuarterlyTabCount = 3;

// "第一期", "第二期", "第三期", "第四期" for quarter 0 … 3.
QString quarterCaption(int quarter);
// "貸借対照表", "正味財産増減計算書", "収支計算書".
QString quarterlyTabCaption(QuarterlyTab tab);

// The days of a quarter q (0 … 3) of the fiscal year starting at `fiscalYearStart`: it covers
// the three calendar months from the month of the fiscal-year start plus 3q.
struct QuarterDates {
    QDate previousStart; // the first day of the quarter before (the fiscal-year start for q 0 and 1)
    QDate first;         // the first day of the quarter's first month
    QDate last;          // the quarter's last day
};
QuarterDates quarterDates(const QDate& fiscalYearStart, int quarter);

// The seven figures of a line. Empty amounts are blank.
enum class Kin {
    Opening = 0,    // kin1 前年度繰越: the figure at the fiscal-year start
    BeforePrevious, // kin2: the figure at the start of the quarter before
    Previous,       // kin3 前四半期①: the movement of the quarter before
    Current,        // kin4 当四半期②: the movement of the chosen quarter
    Difference,     // kin5 差異②－①
    PreviousEnd,    // kin6 前四半期末 (累計 on the activity lines)
    CurrentEnd,     // kin7 当四半期末
};
inline constexpr int kKinCount = 7;

struct QuarterlyLine : PeriodLineKey {
    std::array<Money, kKinCount> kin{};

    const Money& operator[](Kin k) const { return kin[static_cast<int>(k)]; }
};

struct QuarterlyFigures {
    int quarter = 0;
    QDate fiscalYearStart;
    QuarterDates dates;
    std::vector<QuarterlyLine> accounts;  // kamoku in code order
    std::vector<QuarterlyLine> fundLines; // kamoku2 in SNo order
    // Voucher numbers with an invalid sub-account code on a FlgG 11 / 920 account; when any
    // is found the figures above are left empty.
    std::vector<long long> faultyVouchers;

    bool computed() const { return !accounts.empty() || !fundLines.empty(); }
};

// The figures from the chart and journal in memory, in one read of the journal; lines before
// the fiscal-year start or after the quarter's last day do not count.
QuarterlyFigures computeQuarterlyFigures(const totals::ChartRows& chart, totals::JournalSource& journal,
                                         const QDate& fiscalYearStart, int quarter);

// The figures of the selected unit: for units 1 … 19 the unit's work chart is rebuilt first,
// the total (unit 0) is read as 合計処理 left it. Raises PeriodError "会計が「選択」されていないか、
// 会計の登録がされていません。" when no unit is selected (the work copies of another unit are
// never read), PeriodError when the fiscal-year start is missing, InvalidSubAccountError on an
// invalid sub-account code (nothing shown).
QuarterlyFigures loadQuarterlyFigures(Session& session, int quarter);

// The lines of a tab in its order: 貸借対照表 the accounts with FlgB 1 and 正味財産増減計算書
// those with FlgB 2, by code; 収支計算書 every fund line by SNo.
std::vector<const QuarterlyLine*> quarterlyLines(const QuarterlyFigures& figures, QuarterlyTab tab);

} // namespace k9
