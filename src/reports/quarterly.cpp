// SPDX-License-Identifier: GPL-3.0-or-later
// The quarterly report's figures from the monthly totals' month-end figures.
#include "reports/quarterly.h"

#include "engine/engineerrors.h"
#include "engine/enginemessages.h"
#include "reports/monthlytotals.h"
#include "store/session.h"

#include <algorithm>

namespace k9 {
namespace {

// A difference of two figures: blank when both are blank.
Money difference(const Money& later, const Money& earlier) {
    if (later.isEmpty() && earlier.isEmpty())
        return Money();
    return later - earlier;
}

// The month-end index (0 = the fiscal-year start, n = the end of month n) of each boundary.
struct Boundaries {
    int beforePrevious; // the start of the quarter before
    int previousEnd;    // the end of the quarter before = the start of the chosen one
    int currentEnd;     // the end of the chosen quarter
};

Boundaries boundaries(int quarter) {
    return {std::max(0, 3 * (quarter - 1)), 3 * quarter, 3 * quarter + 3};
}

QuarterlyLine quarterlyLine(const MonthlyLine& m, const Boundaries& b) {
    QuarterlyLine q;
    static_cast<PeriodLineKey&>(q) = m;
    auto set = [&q](Kin k, Money v) { q.kin[static_cast<int>(k)] = v; };
    const Money opening = m.monthEnd[0];
    const Money start = m.monthEnd[static_cast<std::size_t>(b.beforePrevious)];
    const Money previousEnd = m.monthEnd[static_cast<std::size_t>(b.previousEnd)];
    const Money currentEnd = m.monthEnd[static_cast<std::size_t>(b.currentEnd)];
    const Money previous = difference(previousEnd, start);
    const Money current = difference(currentEnd, previousEnd);
    set(Kin::Opening, opening);
    set(Kin::BeforePrevious, start);
    set(Kin::Previous, previous);
    set(Kin::Current, current);
    set(Kin::Difference, difference(current, previous));
    set(Kin::PreviousEnd, previousEnd);
    set(Kin::CurrentEnd, currentEnd);
    return q;
}

QuarterlyFigures fromMonthly(const MonthlyFigures& monthly, const QDate& fiscalYearStart, int quarter) {
    QuarterlyFigures out;
    out.quarter = quarter;
    out.fiscalYearStart = fiscalYearStart;
    out.dates = quarterDates(fiscalYearStart, quarter);
    out.faultyVouchers = monthly.faultyVouchers;
    if (!out.faultyVouchers.empty())
        return out;
    const Boundaries b = boundaries(quarter);
    for (const MonthlyLine& m : monthly.accounts)
        out.accounts.push_back(quarterlyLine(m, b));
    for (const MonthlyLine& m : monthly.fundLines)
        out.fundLines.push_back(quarterlyLine(m, b));
    return out;
}

int checkedQuarter(int quarter) {
    return std::clamp(quarter, 0, kQuarters - 1);
}

} // namespace

QString quarterCaption(int quarter) {
    static const QString captions[kQuarters] = {QStringLiteral("第一期"), QStringLiteral("第二期"),
                                                QStringLiteral("第三期"), QStringLiteral("第四期")};
    return captions[checkedQuarter(quarter)];
}

QString quarterlyTabCaption(QuarterlyTab tab) {
    switch (tab) {
    case QuarterlyTab::BalanceSheet:
        return QStringLiteral("貸借対照表");
    case QuarterlyTab::Activity:
        return QStringLiteral("正味財産増減計算書");
    case QuarterlyTab::Funds:
        break;
    }
    return QStringLiteral("収支計算書");
}

QuarterDates quarterDates(const QDate& fiscalYearStart, int quarter) {
    const int q = checkedQuarter(quarter);
    const QDate firstMonth(fiscalYearStart.year(), fiscalYearStart.month(), 1);
    QuarterDates d;
    d.first = firstMonth.addMonths(3 * q);
    d.last = firstMonth.addMonths(3 * q + 3).addDays(-1);
    d.previousStart = q <= 1 ? fiscalYearStart : firstMonth.addMonths(3 * (q - 1));
    return d;
}

QuarterlyFigures computeQuarterlyFigures(const totals::ChartRows& chart, totals::JournalSource& journal,
                                         const QDate& fiscalYearStart, int quarter) {
    const int q = checkedQuarter(quarter);
    // Every line counts: the voucher options of the period dialogs do not apply here.
    const MonthlyFigures monthly =
        computeMonthlyFigures(chart, journal, fiscalYearStart, quarterDates(fiscalYearStart, q).last, {});
    return fromMonthly(monthly, fiscalYearStart, q);
}

QuarterlyFigures loadQuarterlyFigures(Session& session, int quarter) {
    // Without a selected unit the work folder holds whatever unit was last loaded into it.
    if (session.currentUnit < 0 || session.currentUnit > session.maxUnitIndex)
        throw PeriodError(engine_text::unitNotSelected());
    if (!session.fiscalYearStart.isValid())
        throw PeriodError(engine_text::noFiscalYearStart());
    const int q = checkedQuarter(quarter);
    const MonthlyFigures monthly =
        loadMonthlyFigures(session, quarterDates(session.fiscalYearStart, q).last, {});
    return fromMonthly(monthly, session.fiscalYearStart, q);
}

std::vector<const QuarterlyLine*> quarterlyLines(const QuarterlyFigures& figures, QuarterlyTab tab) {
    std::vector<const QuarterlyLine*> out;
    if (tab == QuarterlyTab::Funds) {
        for (const QuarterlyLine& l : figures.fundLines)
            out.push_back(&l);
        return out;
    }
    const int flgB = tab == QuarterlyTab::BalanceSheet ? 1 : 2;
    for (const QuarterlyLine& l : figures.accounts)
        if (l.flgB == flgB)
            out.push_back(&l);
    return out;
}

} // namespace k9
