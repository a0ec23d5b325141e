// SPDX-License-Identifier: GPL-3.0-or-later
// The monthly totals over the engine's posting rules and roll-ups.
#include "reports/monthlytotals.h"

#include "engine/activitytotals.h"
#include "engine/engineerrors.h"
#include "engine/enginemessages.h"
#include "engine/fundtotals.h"
#include "engine/postingrules.h"
#include "engine/workjournal.h"
#include "engine/workstore.h"
#include "store/database.h"
#include "store/session.h"
#include "store/unitchart.h"

#include <algorithm>
#include <memory>

namespace k9 {
namespace {

using totals::Col;
using totals::Posting;

// The movements of one line month by month ([1] … [12]) and what counts before the period.
struct MonthSlots {
    // Indexed directly by month number, so slot 0 is never written by post and monthEnds reads
    // only slots 1 … 12.
    std::array<Money, kMonths + 1> debit{};
    std::array<Money, kMonths + 1> credit{};
    // Pre-period postings gathered by Posting::applyBefore; monthEnds adds them once to each
    // line's Col::Before.
    Money before;

    // Movements go to the debit or credit slot chosen by p.debitColumn, with no bound check on
    // month, so a caller passing movement true must pass a month in 1 … kMonths; other postings
    // ignore month.
    void post(const Posting& p, bool movement, int month) {
        if (movement)
            (p.debitColumn ? debit : credit)[month] += p.amount;
        else
            p.applyBefore(before);
    }
};

// Copies only the key fields; monthEnd stays empty until monthEnds fills it.
MonthlyLine monthlyLine(const totals::ChartLine& line) {
    MonthlyLine m;
    m.code = QString::fromStdString(line.code);
    m.name = line.name;
    m.flgA = line.flgA;
    m.flgB = line.flgB;
    m.flgC = line.flgC;
    m.flgE = line.flgE;
    m.flgG = line.flgG;
    m.sNo = line.sNo;
    return m;
}

// The month-end figures [0] … [12] of every line: the lines as a run starts them with what
// counts before the period on 前残高, then the movements up to each month end, finished by
// `finish` (the engine's balances and roll-ups).
template <class Finish>
void monthEnds(const std::vector<totals::ChartLine>& opening, const std::vector<MonthSlots>& moved,
               std::vector<MonthlyLine>& out, Finish finish) {
    // The pre-period amounts are folded into Col::Before once, and every month's run then starts
    // from a copy of this base.
    std::vector<totals::ChartLine> base = opening;
    // Only non-empty amounts are added, so a line without pre-period postings keeps its opening
    // Before as it was.
    for (std::size_t i = 0; i < base.size(); ++i)
        if (!moved[i].before.isEmpty())
            base[i].amounts[Col::Before] += moved[i].before;
    // Running debit and credit totals carried from month to month, so each run holds the movements
    // from the fiscal-year start to that month end.
    std::vector<Money> debit(base.size());
    std::vector<Money> credit(base.size());
    // Month 0 adds no movements, so its closing is the figure at the fiscal-year start. For
    // example, debits of 100 in month 1 and 50 in month 3 give a Debit column of 0 at month 0, 100
    // at months 1 and 2, and 150 from month 3.
    for (int month = 0; month <= kMonths; ++month) {
        for (std::size_t i = 0; i < base.size() && month > 0; ++i) {
            if (!moved[i].debit[month].isEmpty())
                debit[i] += moved[i].debit[month];
            if (!moved[i].credit[month].isEmpty())
                credit[i] += moved[i].credit[month];
        }
        // Each month starts again from base, so nothing finish wrote into an earlier month's lines
        // carries into this run.
        std::vector<totals::ChartLine> lines = base;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            lines[i].amounts[Col::Debit] = debit[i];
            lines[i].amounts[Col::Credit] = credit[i];
        }
        // out, moved and opening are indexed in parallel with lines, so finish must keep the
        // lines' order and count.
        finish(lines);
        for (std::size_t i = 0; i < lines.size(); ++i)
            out[i].monthEnd[month] = lines[i].amounts[Col::Closing];
    }
}

// An amount whose raw value is 0 becomes an empty Money, so it shows blank; any other amount is
// returned unchanged.
Money blankWhenZero(Money m) {
    return m.raw() == 0 ? Money() : m;
}

} // namespace

// Funds, and any value outside the switch, fall through to the C/F caption.
QString monthlyTabCaption(MonthlyTab tab) {
    switch (tab) {
    case MonthlyTab::BalanceSheet:
        return QStringLiteral("Ｂ／Ｓ科目");
    case MonthlyTab::Activity:
        return QStringLiteral("P/L科目");
    case MonthlyTab::Funds:
        break;
    }
    return QStringLiteral("C/F科目");
}

// Any view other than Delta gets the cumulative text.
QString monthlyViewText(MonthlyView view) {
    return view == MonthlyView::Delta ? QStringLiteral("月間増減") : QStringLiteral("累　計");
}

// The day of the month is ignored. With a start of 2023-04-01, any day in 2024-03 gives 1 × 12 + 3
// − 4 + 1 = 12, and any day in 2023-04 gives 1.
int monthNumber(const QDate& fiscalYearStart, const QDate& day) {
    return (day.year() - fiscalYearStart.year()) * 12 + day.month() - fiscalYearStart.month() + 1;
}

QString monthCaption(const QDate& fiscalYearStart, int month) {
    // The count starts from the first of the start's month. With a start of 2023-04 and month 10,
    // the first day is 2024-01-01, so the caption is " 24年01月".
    const QDate first = QDate(fiscalYearStart.year(), fiscalYearStart.month(), 1).addMonths(month - 1);
    return QStringLiteral(" %1年%2月")
        .arg(first.year() % 100, 2, 10, QLatin1Char('0'))
        .arg(first.month(), 2, 10, QLatin1Char('0'));
}

QStringList MonthlyFigures::monthCaptions() const {
    // Always twelve captions, all of them blank when the fiscal-year start is invalid.
    QStringList captions;
    for (int n = 1; n <= kMonths; ++n)
        captions << (fiscalYearStart.isValid() ? monthCaption(fiscalYearStart, n) : QString());
    return captions;
}

MonthlyFigures computeMonthlyFigures(const totals::ChartRows& chart, totals::JournalSource& journal,
                                     const QDate& fiscalYearStart, const QDate& to,
                                     const totals::VoucherOptions& options) {
    using namespace totals;
    MonthlyFigures out;
    out.fiscalYearStart = fiscalYearStart;
    out.to = to;
    out.adjustingMode = options.adjustingMode;
    out.unsettledMode = options.unsettledMode;
    // A `to` before the start's month clamps to 1, and one past the twelfth month clamps to 12.
    out.lastMonth = std::clamp(monthNumber(fiscalYearStart, to), 1, kMonths);
    // The twelfth month's last day bounds the period whatever 至期日 says.
    const QDate yearEnd =
        QDate(fiscalYearStart.year(), fiscalYearStart.month(), 1).addMonths(kMonths).addDays(-1);
    const PostingRules rules(chart, Period::of(fiscalYearStart, fiscalYearStart, std::min(to, yearEnd)),
                             options);
    // The start's month as a count of months, matched against the month count taken from each
    // journal line's day.
    const int firstMonth = fiscalYearStart.year() * 12 + fiscalYearStart.month();

    std::vector<MonthSlots> accounts(chart.accounts.size());
    std::vector<MonthSlots> funds(chart.fundLines.size());
    // Voucher numbers the rules flag as faulty; the check below drops only consecutive repeats.
    std::vector<long long> faults;
    journal.forEach([&](const JournalLine& line) {
        const LinePostings posted = rules.accountPostings(line);
        if (!posted.counts())
            return;
        if (posted.faulty && (faults.empty() || faults.back() != line.sNo))
            faults.push_back(line.sNo);
        // After the first fault nothing more is posted, but the scan goes on so that every faulty
        // voucher is collected.
        if (!faults.empty())
            return;
        // line.day is read as yyyymmdd. For 20231015 with a start of 2023-04, the month is 2023 ×
        // 12 + 10 − (2023 × 12 + 4) + 1 = 7.
        const int month = (line.day / 10000) * 12 + (line.day / 100) % 100 - firstMonth + 1;
        const bool movement = posted.movement();
        // Only Account and Transfer targets reach the account slots, where p.index indexes
        // chart.accounts.
        for (const Posting& p : posted)
            if (p.target == Posting::Target::Account || p.target == Posting::Target::Transfer)
                accounts[p.index].post(p, movement, month);
        // Fund postings are taken separately but share the account postings' movement flag and
        // month.
        for (const Posting& p : rules.fundPostings(line))
            funds[p.index].post(p, movement, month);
    });
    // Sorted and made unique because repeats that are not consecutive slip past the push check;
    // accounts and fundLines stay empty.
    if (!faults.empty()) {
        std::sort(faults.begin(), faults.end());
        faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
        out.faultyVouchers = std::move(faults);
        return out;
    }

    // Lines in chart order, parallel to the slot vectors that monthEnds indexes by the same
    // position.
    for (const ChartLine& line : chart.accounts)
        out.accounts.push_back(monthlyLine(line));
    for (const ChartLine& line : chart.fundLines)
        out.fundLines.push_back(monthlyLine(line));
    monthEnds(openingAccounts(chart.accounts), accounts, out.accounts,
              [](std::vector<ChartLine>& lines) { finishAccountFigures(lines); });
    monthEnds(openingFundLines(chart.fundLines), funds, out.fundLines,
              [&](std::vector<ChartLine>& lines) { finishFundFigures(lines, chart.accounts); });
    return out;
}

namespace {

// The selected unit's work chart made ready: for units 1 … 19 rebuilt from the unit's
// masters, its journal left to stream from the data folder (unwritten in the work folder
// until a ledger reads it); the total as 合計処理 left it.
void prepareSelectedUnitChart(Session& session) {
    // Only a unit above 0 is rebuilt; the rebuild and the pending journal are committed together,
    // and a throw before commit leaves the transaction uncommitted.
    if (session.currentUnit > 0) {
        Transaction tx(session.www);
        loadUnitChart(session);
        leaveWorkJournalPending(session.www, {session.currentUnit, {}});
        tx.commit();
    }
}

MonthlyFigures selectedUnitFigures(Session& session, const QDate& to, const totals::VoucherOptions& options) {
    // The chart is read after prepareSelectedUnitChart has rebuilt it for units above 0.
    const totals::ChartRows chart = totals::loadWorkChart(session.www);
    const std::unique_ptr<totals::JournalSource> journal = selectedUnitJournal(session);
    MonthlyFigures figures = computeMonthlyFigures(chart, *journal, session.fiscalYearStart, to, options);
    if (!figures.faultyVouchers.empty())
        throw InvalidSubAccountError(figures.faultyVouchers);
    return figures;
}

} // namespace

MonthlyFigures loadMonthlyFigures(Session& session) {
    if (!session.fiscalYearStart.isValid())
        throw PeriodError(engine_text::noFiscalYearStart());
    Database& www = session.www;
    // The cache scope spans the whole call, and the chart is prepared before the stored period is
    // read.
    totals::WorkCacheScope cache(www);
    prepareSelectedUnitChart(session);
    const totals::StoredPeriod stored = totals::loadStoredPeriod(www);
    if (!stored.to.isValid())
        throw PeriodError(engine_text::missingDate().arg(engine_text::toLabel()));
    if (stored.to < session.fiscalYearStart)
        throw PeriodError(engine_text::toBeforeFiscalStart());
    return selectedUnitFigures(session, stored.to,
                               {session.adjustingVoucherMode, session.unsettledVoucherMode});
}

MonthlyFigures loadMonthlyFigures(Session& session, const QDate& to, const totals::VoucherOptions& options) {
    if (!session.fiscalYearStart.isValid())
        throw PeriodError(engine_text::noFiscalYearStart());
    // An invalid `to` raises the same message as one before the fiscal-year start.
    if (!to.isValid() || to < session.fiscalYearStart)
        throw PeriodError(engine_text::toBeforeFiscalStart());
    totals::WorkCacheScope cache(session.www);
    prepareSelectedUnitChart(session);
    return selectedUnitFigures(session, to, options);
}

bool MonthlyRow::anyMonth() const {
    return std::any_of(months.begin(), months.end(), [](const Money& m) { return !m.isEmpty(); });
}

std::vector<MonthlyRow> monthlyRows(const MonthlyFigures& figures, MonthlyTab tab, MonthlyView view) {
    std::vector<const MonthlyLine*> lines;
    const bool funds = tab == MonthlyTab::Funds;
    if (funds) {
        for (const MonthlyLine& l : figures.fundLines)
            lines.push_back(&l);
    } else {
        // The balance-sheet tab takes the accounts with flgB 1, and the activity tab those with
        // flgB 2.
        const int flgB = tab == MonthlyTab::BalanceSheet ? 1 : 2;
        for (const MonthlyLine& l : figures.accounts)
            if (l.flgB == flgB)
                lines.push_back(&l);
        // The stable sort keeps the accounts' existing order among lines with equal flgC.
        if (tab == MonthlyTab::BalanceSheet)
            std::stable_sort(lines.begin(), lines.end(),
                             [](const MonthlyLine* a, const MonthlyLine* b) { return a->flgC < b->flgC; });
    }
    std::vector<MonthlyRow> rows;
    rows.reserve(lines.size());
    for (const MonthlyLine* line : lines) {
        MonthlyRow row;
        row.line = line;
        // Zeros are blanked on every account line and on fund lines with flgB 2; other fund lines
        // show 0.
        const bool blanks = !funds || line->flgB == 2;
        std::int64_t sum = 0;
        for (int n = 1; n <= kMonths; ++n) {
            Money m;
            if (view == MonthlyView::Cumulative) {
                // Fund lines after lastMonth stay empty in the cumulative view.
                if (!funds || n <= figures.lastMonth)
                    m = line->monthEnd[n];
            } else if (!line->monthEnd[n].isEmpty() || !line->monthEnd[n - 1].isEmpty()) {
                m = line->monthEnd[n] - line->monthEnd[n - 1];
            }
            if (blanks)
                m = blankWhenZero(m);
            row.months[n - 1] = m;
            // The sum is taken over the amounts as shown, after blanking.
            sum += m.raw();
        }
        // 月合計 appears only in the delta view, as the twelfth month end minus the opening figure.
        if (view == MonthlyView::Delta &&
            (!line->monthEnd[kMonths].isEmpty() || !line->monthEnd[0].isEmpty())) {
            row.total = line->monthEnd[kMonths] - line->monthEnd[0];
            if (blanks)
                row.total = blankWhenZero(row.total);
        }
        row.nonZero = sum != 0;
        rows.push_back(row);
    }
    return rows;
}

} // namespace k9
