// SPDX-License-Identifier: GPL-3.0-or-later
// The monthly totals: months counted from the fiscal-year start, the two views, the blanks,
// the opening fund balance, the transfers through the engine's posting rules and the stop on
// an invalid sub-account; and the invariant that the last month of "累　計" is the trial
// balance's 残高合計 on every account and fund line, on a small unit, the demo corporation and
// a generated one, for every option combination.
#include "app/batchtotals.h"
#include "app/demo.h"
#include "engine/engineerrors.h"
#include "engine/enginefixture.h"
#include "engine/runtotals.h"
#include "engine_corporation.h"
#include "reports/monthlyreport.h"
#include "reports/monthlytotals.h"
#include "reports/trialbalance.h"
#include "reports/trialbalancefixture.h"
#include "support/demobatch.h"
#include "support/fixture.h"

namespace k9::test {
namespace {

// Marks a blank month in the expected vectors; months() turns an empty Money into it, so a blank
// month and a month of 0 yen never compare equal.
constexpr long long kNone = kBlank;

// The chart that every compute() call here uses. The openings of 1,000 for 10100 and 6,000 for
// 30300 give the 1,300 and 7,000 checked below. 30200 carries FlgG 921, the target that a 10300
// posting with sub-account 921 moves. 30300 (FlgG 110) and 62920 (FlgG 111) are the pair whose
// months must match.
totals::ChartRows monthlyChart() {
    totals::ChartRows chart;
    chart.accounts = lines({
        {.code = "10100", .a = 0, .b = 1, .c = 0, .g = 1, .opening = 1000, .name = "現金"},
        {.code = "10300", .a = 0, .b = 1, .c = 0, .g = 11, .opening = 5000, .name = "基本財産"},
        {.code = "10990", .a = 4, .b = 1, .c = 0, .name = "資産合計"},
        {.code = "30200", .a = 10, .b = 1, .c = 1, .g = 921, .opening = 5000, .name = "うち基本財産"},
        {.code = "30300", .a = 0, .b = 1, .c = 1, .g = 110, .opening = 6000, .name = "一般正味財産"},
        {.code = "41000", .a = 0, .b = 2, .c = 1, .name = "受取会費"},
        {.code = "51000", .a = 0, .b = 2, .c = 0, .name = "消耗品費"},
        {.code = "62900", .a = 7, .b = 2, .c = 1, .g = 114, .name = "当期一般正味財産増減額"},
        {.code = "62910", .a = 0, .b = 2, .c = 1, .g = 112, .name = "一般正味財産期首残高"},
        {.code = "62920", .a = 6, .b = 2, .c = 1, .g = 111, .name = "一般正味財産期末残高"},
    });
    // 926 is registered under 10300 just as 921 is, yet the test below expects the vouchers that
    // use it to be reported faulty, so being listed here does not make a sub-account pass.
    chart.subAccounts = {sub("10300", "921"), sub("10300", "926")};
    // The invariant below matches fund lines by sNo, not by code, because 41000 and 51000 also
    // appear as account codes.
    chart.fundLines = lines({
        {.code = "41000", .a = 0, .b = 2, .c = 1, .name = "会費収入", .sNo = 100},
        {.code = "51000", .a = 0, .b = 2, .c = 0, .name = "消耗品費支出", .sNo = 200},
        {.code = "#1020", .a = 10, .b = 2, .c = 1, .name = "前期繰越収支差額", .sNo = 300},
    });
    return chart;
}

// The fiscal year always starts on 1 April 2015. `to` is read as an ISO date, so a malformed
// string yields an invalid QDate. Default options are value-initialised.
MonthlyFigures compute(std::initializer_list<J> js, const char* to = "2016-03-31",
                       totals::VoucherOptions options = {}) {
    auto list = journal(js);
    return computeMonthlyFigures(monthlyChart(), list, QDate(2015, 4, 1),
                                 QDate::fromString(QString::fromUtf8(to), Qt::ISODate), options);
}

// For a missing code it records a failure and returns a static default row, so the test goes on
// and shows every mismatch rather than stopping at the first.
const MonthlyRow& rowOf(const std::vector<MonthlyRow>& rows, const char* code) {
    for (const auto& r : rows)
        if (r.line->code == QString::fromUtf8(code))
            return r;
    ADD_FAILURE() << "no row " << code;
    static const MonthlyRow none;
    return none;
}

// The months of a row in whole yen, kNone for a blank month.
std::vector<long long> months(const MonthlyRow& r) {
    std::vector<long long> out;
    for (const Money& m : r.months)
        out.push_back(m.isEmpty() ? kNone : m.yen());
    return out;
}

// monthNumber counts months from the fiscal-year start, beginning at 1. April 2016 is month 13,
// outside the year's twelve columns.
TEST(MonthlyTotals, MonthsCaptionsAndCounting) {
    EXPECT_EQ(monthNumber(QDate(2015, 4, 1), QDate(2015, 4, 30)), 1);
    EXPECT_EQ(monthNumber(QDate(2015, 4, 1), QDate(2016, 3, 1)), 12);
    EXPECT_EQ(monthNumber(QDate(2015, 4, 1), QDate(2016, 4, 1)), 13);
    EXPECT_EQ(monthCaption(QDate(2015, 4, 1), 1), QStringLiteral(" 15年04月"));
    EXPECT_EQ(monthCaption(QDate(2015, 4, 1), 10), QStringLiteral(" 16年01月"));

    const auto f = compute(
        {
            {.sNo = 1, .date = "2015-04-10", .l = "10100", .r = "41000", .amount = 300},
            {.sNo = 2, .date = "2015-06-05", .l = "51000", .r = "10100", .amount = 50},
            {.sNo = 3, .date = "2015-09-01", .l = "10100", .r = "41000", .amount = 70},  // after 至期日
            {.sNo = 4, .date = "2016-04-01", .l = "10100", .r = "41000", .amount = 999}, // 13th month
            {.sNo = 5, .date = "2015-05-01", .l = "10100", .r = "41000", .amount = 20, .flgU = 1},
            {.sNo = 6, .date = "2015-05-02", .l = "10100", .r = "41000", .amount = 8, .flgV = 1},
        },
        "2015-08-31", {.adjustingMode = 1, .unsettledMode = 1});
    // 至期日 is 31 August, the fifth month counted from April.
    EXPECT_EQ(f.lastMonth, 5);
    const auto delta = monthlyRows(f, MonthlyTab::Activity, MonthlyView::Delta);
    const auto cumulative = monthlyRows(f, MonthlyTab::Activity, MonthlyView::Cumulative);
    using V = std::vector<long long>;
    const long long n = kNone;
    // With adjustingMode 1 and unsettledMode 1, the flagged vouchers 5 (flgU) and 6 (flgV) are
    // excluded. Voucher 3 falls after 至期日 and voucher 4 falls outside the year, so only the 300 of
    // voucher 1 remains.
    EXPECT_EQ(months(rowOf(delta, "41000")), (V{300, n, n, n, n, n, n, n, n, n, n, n}))
        << "adjusting and unsettled lines left out, nothing after 至期日";
    EXPECT_EQ(rowOf(delta, "41000").total.yen(), 300);
    EXPECT_EQ(months(rowOf(cumulative, "41000")),
              (V{300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300}))
        << "an account repeats its last month-end figure after 至期日";
    // The cumulative view has no total; its last month already carries the year's figure.
    EXPECT_TRUE(rowOf(cumulative, "41000").total.isEmpty());

    const auto bs = monthlyRows(f, MonthlyTab::BalanceSheet, MonthlyView::Cumulative);
    // 1,000 opening + 300 in April = 1,300, and −50 in June gives 1,250, which then repeats to
    // month 12.
    EXPECT_EQ(months(rowOf(bs, "10100")),
              (V{1300, 1300, 1250, 1250, 1250, 1250, 1250, 1250, 1250, 1250, 1250, 1250}))
        << "the opening balance carried into the months";
    const auto bsDelta = monthlyRows(f, MonthlyTab::BalanceSheet, MonthlyView::Delta);
    EXPECT_EQ(months(rowOf(bsDelta, "10100")), (V{300, n, -50, n, n, n, n, n, n, n, n, n}));

    const auto funds = monthlyRows(f, MonthlyTab::Funds, MonthlyView::Cumulative);
    // Unlike an account row, a fund row stops at lastMonth (5), and months 6 to 12 stay blank.
    EXPECT_EQ(months(rowOf(funds, "41000")), (V{300, 300, 300, 300, 300, n, n, n, n, n, n, n}))
        << "a fund line leaves the months after the period blank";
    EXPECT_EQ(months(rowOf(funds, "#1020")), (V{1000, 1000, 1000, 1000, 1000, n, n, n, n, n, n, n}))
        << "the opening fund balance shows in 累計 from the first month";
    const auto fundDelta = monthlyRows(f, MonthlyTab::Funds, MonthlyView::Delta);
    EXPECT_EQ(months(rowOf(fundDelta, "#1020")), (V(12, n))) << "…and not in 月間増減";
    EXPECT_EQ(months(rowOf(fundDelta, "51000")), (V{n, n, 50, n, n, n, n, n, n, n, n, n}));
}

// Vouchers 1 and 2 post +1,000 in April and −1,000 in July, so the fee row nets to zero while
// still having months with entries.
TEST(MonthlyTotals, ZeroSumRowsNetAssetLinesAndTransfers) {
    const auto f = compute({
        {.sNo = 1, .date = "2015-04-10", .l = "10100", .r = "41000", .amount = 1000},
        {.sNo = 2, .date = "2015-07-10", .l = "41000", .r = "10100", .amount = 1000},
        {.sNo = 3, .date = "2015-05-01", .l = "10300", .r = "10100", .amount = 100, .lh = "921"},
        {.sNo = 4, .date = "2015-05-02", .l = "10300", .r = "10100", .amount = 7},
    });
    const auto delta = monthlyRows(f, MonthlyTab::Activity, MonthlyView::Delta);
    const MonthlyRow& fees = rowOf(delta, "41000");
    EXPECT_FALSE(fees.nonZero) << "+1,000 and −1,000: the screen's しない hides it";
    EXPECT_TRUE(fees.anyMonth()) << "while the printout keeps it";
    EXPECT_TRUE(monthlyRowPrinted(fees, MonthlyPrintSettings{}));

    const auto bs = monthlyRows(f, MonthlyTab::BalanceSheet, MonthlyView::Delta);
    // months[1] is May. Voucher 3's 100 with sub-account 921 moves 30200 by 100. Voucher 4's 7,
    // which has no sub-account, reaches only 10300, giving 100 + 7 = 107 there.
    EXPECT_EQ(rowOf(bs, "30200").months[1].yen(), 100)
        << "a FlgG 11 debit with sub-account 921 moves the target";
    EXPECT_EQ(rowOf(bs, "10300").months[1].yen(), 107)
        << "a blank sub-account posts the account but transfers nothing, as the engine does";

    const auto bsCum = monthlyRows(f, MonthlyTab::BalanceSheet, MonthlyView::Cumulative);
    const auto plCum = monthlyRows(f, MonthlyTab::Activity, MonthlyView::Cumulative);
    EXPECT_EQ(months(rowOf(bsCum, "30300")), months(rowOf(plCum, "62920")))
        << "the FlgG 110 row shows the months of the FlgG 111 row";
    // 6,000 opening on 30300 + 1,000 of fees in April = 7,000 at the end of April.
    EXPECT_EQ(rowOf(plCum, "62920").months[0].yen(), 7000);
}

// Vouchers 7 and 3 use sub-account 926, one on the debit side and one on the credit side. They are
// listed in ascending order even though 7 is given first. Voucher 1 is valid, but no figures are
// produced at all.
TEST(MonthlyTotals, InvalidSubAccountStopsWithoutFigures) {
    const auto f = compute({
        {.sNo = 1, .date = "2015-04-10", .l = "10100", .r = "41000", .amount = 300},
        {.sNo = 7, .date = "2015-05-01", .l = "10300", .r = "10100", .amount = 100, .lh = "926"},
        {.sNo = 3, .date = "2015-06-01", .l = "10100", .r = "10300", .amount = 5, .rh = "926"},
    });
    EXPECT_EQ(f.faultyVouchers, (std::vector<long long>{3, 7}));
    EXPECT_TRUE(f.accounts.empty());
    EXPECT_TRUE(f.fundLines.empty());
}

// --- the invariant against the trial balance ---

// Every account and fund line: 残高合計 of the trial balance (after a run over the fiscal
// year start .. to with the session's options) equals the month-end figure of the month of
// 至期日.
void expectMonthlyAgreesWithTrialBalance(Session& session, const std::string& context) {
    // The monthly totals rebuild the unit's work copies: the trial balance is read first.
    const TrialBalance tb = loadTrialBalance(session.www);
    const MonthlyFigures f = loadMonthlyFigures(session);
    std::size_t compared = 0;
    // Account lines are matched by code and fund lines by sNo. An ASSERT inside the lambda returns
    // only from the lambda, so a missing line skips the rest of that tab while the other tabs are
    // still compared.
    auto compare = [&](const std::vector<MonthlyLine>& lines, const std::vector<TrialLine>& trial,
                       bool fund) {
        for (const TrialLine& t : trial) {
            const auto it = std::find_if(lines.begin(), lines.end(), [&](const MonthlyLine& m) {
                return fund ? m.sNo == t.sNo : m.code == t.code;
            });
            ASSERT_NE(it, lines.end()) << context << " " << t.code.toStdString();
            // Raw values are compared, so a difference below one yen also fails.
            EXPECT_EQ(it->monthEnd[f.lastMonth].raw(), t.closing.raw())
                << context << (fund ? " fund line " : " account ") << t.code.toStdString() << " "
                << t.name.toStdString();
            ++compared;
        }
    };
    compare(f.accounts, tb.lines(TrialTab::BalanceSheet), false);
    compare(f.accounts, tb.lines(TrialTab::NetAssets), false);
    compare(f.fundLines, tb.lines(TrialTab::Funds), true);
    // Guards against every trial tab coming back empty and the test passing with nothing checked.
    EXPECT_GT(compared, 10u) << context;
}

struct Options {
    int adjusting;
    int unsettled;
};
// Covers every adjusting mode from 0 to 2 with each unsettled mode, six runs per end date.
constexpr Options kEveryOption[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};

TEST(MonthlyInvariant, SmallUnitAgreesWithTrialBalance) {
    TrialBalanceUnit unit;
    // One end is the full year and the other is the middle of a month, so the last month is also
    // checked as a partial month.
    for (const QDate to : {QDate(2016, 3, 31), QDate(2015, 7, 15)})
        for (const Options o : kEveryOption) {
            // runTotals stores the period and options in the session, and both loads below read
            // them from there.
            runTotals(unit.session, {QDate(2015, 4, 1), to, o.adjusting, o.unsettled});
            expectMonthlyAgreesWithTrialBalance(unit.session, to.toString(Qt::ISODate).toStdString());
        }
}

TEST(MonthlyInvariant, DemoCorporationAgreesWithTrialBalance) {
    DemoBooks books;
    const DemoSummary& demo = books.demo;
    Session& session = books.session;
    // Each unit is selected before its runs, so both reports read that unit's work copies.
    for (int unit = 1; unit <= demo.units; ++unit) {
        selectBatchUnit(session, unit);
        // The year's last day (start + 1 year − 1 day) and a date seven months after the start.
        for (const QDate to :
             {demo.fiscalYearStart.addYears(1).addDays(-1), demo.fiscalYearStart.addMonths(7)})
            for (const Options o : kEveryOption) {
                runTotals(session, {demo.fiscalYearStart, to, o.adjusting, o.unsettled});
                expectMonthlyAgreesWithTrialBalance(session, "unit " + std::to_string(unit) + " options " +
                                                                 std::to_string(o.adjusting) +
                                                                 std::to_string(o.unsettled) + " to " +
                                                                 to.toString(Qt::ISODate).toStdString());
            }
    }
}

TEST(MonthlyInvariant, GeneratedCorporationAgreesWithTrialBalance) {
    // A corporation generated with 3,000 journal lines; only unit 1 is checked.
    bench::Corporation corporation({.journalLines = 3000, .unit1Percent = 50, .commonPercent = 20});
    Session& session = corporation.session();
    session.setCurrentUnit(1, QStringLiteral("公益目的事業会計"));
    // 20 October checks a mid-month 至期日 on the larger data set.
    for (const QDate to : {QDate(2016, 3, 31), QDate(2015, 10, 20)})
        for (const Options o : kEveryOption) {
            runTotals(session, {QDate(2015, 4, 1), to, o.adjusting, o.unsettled});
            expectMonthlyAgreesWithTrialBalance(session, "generated options " + std::to_string(o.adjusting) +
                                                             std::to_string(o.unsettled));
        }
}

} // namespace
} // namespace k9::test
