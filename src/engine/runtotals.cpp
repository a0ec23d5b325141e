// SPDX-License-Identifier: GPL-3.0-or-later
// The full totals run and the checks of a chosen period.
#include "engine/runtotals.h"

#include "engine/engineerrors.h"
#include "engine/enginemessages.h"
#include "engine/fundtotals.h"
#include "engine/rollup.h"
#include "engine/totaljournal.h"
#include "engine/unitjournal.h"
#include "engine/workjournal.h"
#include "engine/workstore.h"
#include "store/database.h"
#include "store/session.h"
#include "store/unitchart.h"

#include <memory>
#include <optional>

namespace k9 {
namespace {

// Both engines fed by one read of the journal, the inventory list from the unfinished
// balance sheet, then the finished figures written back.
void computeAndStoreAll(Database& www, totals::JournalSource& journal, const totals::Period& period,
                        const totals::VoucherOptions& options) {
    using namespace totals;
    // The chart is read once and both engines post against the same rows, so the account and fund
    // figures come from one set of chart lines.
    const ChartRows chart = loadWorkChart(www);
    ActivityPosting activity(chart, period, options);
    FundPosting fund(chart, period, options);
    journal.forEach([&](const JournalLine& line) {
        activity.post(line);
        fund.post(line);
    });
    ActivityTotals totals = activity.finish();
    // The check comes before the fund totals are finished and before any store call, so a faulty
    // voucher leaves no figure written.
    if (totals.stopped())
        throw InvalidSubAccountError(totals.faultyVouchers);
    FundTotals funds = fund.finish();
    // The inventory list reads the accounts before finishLines blanks headings and zeroes blank
    // amounts. finishLines gets a copy here, so the description summary also sees the unfinished
    // accounts, while the fund lines, which are not read again, are moved.
    const std::vector<InventoryRow> inventory = buildInventoryList(totals.accounts);
    storeAccountFigures(www, finishLines(totals.accounts));
    storeSubAccountFigures(www, totals.subAccounts);
    storeDescriptionSummary(www, totals.accounts, totals.descriptions);
    storeFundFigures(www, finishLines(std::move(funds.fundLines)));
    storeInventoryList(www, inventory);
}

} // namespace

QDate dateFromEntry(const DateEntry& entry, const QString& which) {
    const QDate d(entry.year, entry.month, entry.day);
    // QDate rejects a day past the month's end, so 30 February fails isValid and is reported with
    // the entered numbers rather than rolled into March.
    if (!d.isValid() || d.year() != entry.year || d.month() != entry.month || d.day() != entry.day)
        throw PeriodError(
            engine_text::impossibleDate().arg(which).arg(entry.year).arg(entry.month).arg(entry.day));
    return d;
}

void checkPeriodChoice(const PeriodChoice& choice) {
    // The order decides which message wins: a missing start, then a missing end, then dates out of
    // order, then options out of range.
    if (!choice.from.isValid())
        throw PeriodError(engine_text::missingDate().arg(engine_text::fromLabel()));
    if (!choice.to.isValid())
        throw PeriodError(engine_text::missingDate().arg(engine_text::toLabel()));
    if (choice.from > choice.to)
        throw PeriodError(engine_text::fromAfterTo());
    if (choice.adjustingMode < 0 || choice.adjustingMode > 2 || choice.unsettledMode < 0 ||
        choice.unsettledMode > 1)
        throw PeriodError(engine_text::invalidOption());
}

void checkPeriodInFiscalYear(const PeriodChoice& choice, const QDate& fiscalYearStart) {
    // An invalid choice date is skipped here, and checkPeriodChoice reports it; each valid end
    // must fall between the fiscal year's first and last day.
    if (!fiscalYearStart.isValid())
        return;
    const QDate end = fiscalYearEnd(fiscalYearStart);
    if ((choice.from.isValid() && (choice.from < fiscalYearStart || choice.from > end)) ||
        (choice.to.isValid() && (choice.to < fiscalYearStart || choice.to > end)))
        throw PeriodError(
            engine_text::outsideFiscalYear().arg(fiscalYearStart.toString(QStringLiteral("yyyy/MM/dd")),
                                                 end.toString(QStringLiteral("yyyy/MM/dd"))));
}

void runTotals(Session& session, const PeriodChoice& choice, UnitJournalCopy copy) {
    checkPeriodChoice(choice);
    if (!session.fiscalYearStart.isValid())
        throw PeriodError(engine_text::noFiscalYearStart());
    if (session.currentUnit < 0)
        throw K9Error(engine_text::unitNotSelected());
    // The session's options are saved so that the catch below can restore them when any later step
    // throws.
    const int adjusting = session.adjustingVoucherMode;
    const int unsettled = session.unsettledVoucherMode;
    const int unit = session.currentUnit;
    try {
        totals::WorkCacheScope cache(session.www);
        // The unit's kept view is written in one statement from the data folder.
        std::optional<AttachedDataFolder> data;
        if (unit > 0 && copy == UnitJournalCopy::Kept)
            data.emplace(session.www, session.aaa);
        // Unit 0's lines: chosen (and a journal left unwritten written) before the transaction,
        // as writing the total's journal attaches the data folder.
        std::unique_ptr<totals::JournalSource> totalLines;
        if (unit == 0 && copy == UnitJournalCopy::Kept) {
            writePendingWorkJournal(session);
            totalLines = std::make_unique<totals::WorkJournalSource>(session.www);
        } else if (unit == 0 && copy == UnitJournalCopy::Deferred) {
            totalLines = selectedUnitJournal(session);
        }
        // The transaction opens only after the journal sources are chosen and any pending journal
        // has been written, as the comment above requires.
        Transaction tx(session.www);
        totals::storePeriod(session.www, session.fiscalYearStart, choice.from, choice.to);
        // The options are set before the engines run. The catch restores them if the run or the
        // commit fails.
        session.adjustingVoucherMode = choice.adjustingMode;
        session.unsettledVoucherMode = choice.unsettledMode;
        const totals::Period period = totals::Period::of(session.fiscalYearStart, choice.from, choice.to);
        const totals::VoucherOptions options{choice.adjustingMode, choice.unsettledMode};
        if (unit == 0 && copy == UnitJournalCopy::Emptied) {
            emptyWorkJournal(session.www);
            TotalJournalSource journal(session.aaa, unitsInTotal(session));
            computeAndStoreAll(session.www, journal, period, options);
        } else if (unit == 0) {
            // totalLines is null only for Emptied, which the branch above takes. This branch is
            // reached only for Kept or Deferred, and for those totalLines was set.
            computeAndStoreAll(session.www, *totalLines, period, options);
        } else {
            // The unit's work chart is rebuilt before the journal step. The engines then read the
            // unit's lines from the data folder whatever `copy` is.
            loadUnitChart(session);
            if (copy == UnitJournalCopy::Kept)
                buildUnitJournal(session);
            else if (copy == UnitJournalCopy::Deferred)
                leaveWorkJournalPending(session.www, {unit, {}});
            else
                emptyWorkJournal(session.www);
            UnitJournalSource journal(session.aaa, unit);
            computeAndStoreAll(session.www, journal, period, options);
        }
        tx.commit();
    } catch (...) {
        session.adjustingVoucherMode = adjusting;
        session.unsettledVoucherMode = unsettled;
        throw;
    }
}

void storeMonthlyPeriod(Session& session, const PeriodChoice& choice) {
    PeriodChoice monthly = choice;
    monthly.from = session.fiscalYearStart;
    if (!monthly.from.isValid())
        throw PeriodError(engine_text::noFiscalYearStart());
    // The end is checked against the fiscal start before checkPeriodChoice, so this case gets its
    // own message and not the general one for a start after the end.
    if (monthly.to.isValid() && monthly.to < monthly.from)
        throw PeriodError(engine_text::toBeforeFiscalStart());
    checkPeriodChoice(monthly);
    // The monthly totals accept adjusting modes 0 and 1 only; mode 2 passes checkPeriodChoice but
    // is refused here.
    if (monthly.adjustingMode > 1)
        throw PeriodError(engine_text::invalidOption());
    Transaction tx(session.www);
    totals::storePeriod(session.www, session.fiscalYearStart, monthly.from, monthly.to);
    tx.commit();
    // The session options change only after the commit returns, so a failed store leaves them as
    // they were.
    session.adjustingVoucherMode = monthly.adjustingMode;
    session.unsettledVoucherMode = monthly.unsettledMode;
}

PeriodChoice storedPeriodChoice(Session& session) {
    const totals::StoredPeriod stored = totals::loadStoredPeriod(session.www);
    PeriodChoice c;
    const QDate start = session.fiscalYearStart;
    c.from = stored.from.isValid() ? stored.from : start;
    c.to = stored.to.isValid() ? stored.to : fiscalYearEnd(start);
    // When either date falls outside the year, both are reset, so a period stored in the previous
    // year's folder opens as the whole current year. An invalid start skips this reset.
    if (start.isValid() &&
        (c.from < start || c.from > fiscalYearEnd(start) || c.to < start || c.to > fiscalYearEnd(start))) {
        c.from = start;
        c.to = fiscalYearEnd(start);
    }
    c.adjustingMode = session.adjustingVoucherMode;
    c.unsettledMode = session.unsettledVoucherMode;
    return c;
}

} // namespace k9
