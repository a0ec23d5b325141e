// SPDX-License-Identifier: GPL-3.0-or-later
// The quarterly report: the quarter's days, the buckets before / in the previous quarter / in
// the chosen quarter, every line counted whatever the voucher options, the transfers and the
// stop on an invalid sub-account, the printout's line choices; the refusal without a selected
// unit; and the invariant that the end of the previous and of the chosen quarter are the trial
// balance's 残高合計 at those days on every line (small unit, demo, generated corporation), for
// the unit asked for whatever unit the work folder held before.
#include "app/batchtotals.h"
#include "app/demo.h"
#include "engine/engineerrors.h"
#include "engine/enginefixture.h"
#include "engine/runtotals.h"
#include "engine/workstore.h"
#include "engine_corporation.h"
#include "reports/quarterly.h"
#include "reports/quarterlyreport.h"
#include "reports/trialbalance.h"
#include "reports/trialbalancefixture.h"
#include "store/session.h"
#include "support/demobatch.h"

#include <map>

namespace k9::test {
namespace {

TEST(QuarterlyDates, QuartersOfTheFiscalYear) {
    struct Case {
        QDate start;
        int quarter;
        QDate previous, first, last;
    };
    const Case cases[] = {
        // 第一期 of an April year: the quarter before is empty (P = S = the year's start).
        {{2015, 4, 1}, 0, {2015, 4, 1}, {2015, 4, 1}, {2015, 6, 30}},
        {{2015, 4, 1}, 1, {2015, 4, 1}, {2015, 7, 1}, {2015, 9, 30}},
        {{2015, 4, 1}, 2, {2015, 7, 1}, {2015, 10, 1}, {2015, 12, 31}},
        {{2015, 4, 1}, 3, {2015, 10, 1}, {2016, 1, 1}, {2016, 3, 31}},
        // 第四期 of an October year lies in the next calendar year.
        {{2015, 10, 1}, 3, {2016, 4, 1}, {2016, 7, 1}, {2016, 9, 30}},
        // A start within a month: the quarters keep to calendar months.
        {{2016, 1, 15}, 0, {2016, 1, 15}, {2016, 1, 1}, {2016, 3, 31}},
        {{2016, 1, 15}, 1, {2016, 1, 15}, {2016, 4, 1}, {2016, 6, 30}},
    };
    for (const Case& c : cases) {
        const QuarterDates d = quarterDates(c.start, c.quarter);
        const std::string context =
            c.start.toString(Qt::ISODate).toStdString() + " q" + std::to_string(c.quarter);
        EXPECT_EQ(d.previousStart, c.previous) << context;
        EXPECT_EQ(d.first, c.first) << context;
        EXPECT_EQ(d.last, c.last) << context;
    }
    EXPECT_EQ(quarterCaption(0), QStringLiteral("第一期"));
    EXPECT_EQ(quarterCaption(3), QStringLiteral("第四期"));
}

totals::ChartRows quarterlyChart() {
    totals::ChartRows chart;
    chart.accounts = lines({
        {.code = "10100", .a = 0, .b = 1, .c = 0, .g = 1, .opening = 1000, .name = "現金"},
        {.code = "10300", .a = 0, .b = 1, .c = 0, .g = 11, .opening = 5000, .name = "基本財産"},
        {.code = "10990", .a = 4, .b = 1, .c = 0, .name = "資産合計"},
        {.code = "30200", .a = 10, .b = 1, .c = 1, .g = 921, .opening = 5000, .name = "うち基本財産"},
        {.code = "30300", .a = 0, .b = 1, .c = 1, .g = 110, .opening = 6000, .name = "一般正味財産"},
        {.code = "41000", .a = 0, .b = 2, .c = 1, .name = "受取会費"},
        {.code = "51000", .a = 0, .b = 2, .c = 0, .name = "事業費／消耗品費"},
        {.code = "62900", .a = 7, .b = 2, .c = 1, .g = 114, .name = "当期一般正味財産増減額"},
        {.code = "62910", .a = 0, .b = 2, .c = 1, .g = 112, .name = "一般正味財産期首残高"},
        {.code = "62920", .a = 6, .b = 2, .c = 1, .g = 111, .name = "一般正味財産期末残高"},
    });
    chart.subAccounts = {sub("10300", "921"), sub("10300", "926")};
    chart.fundLines = lines({
        {.code = "41000", .a = 0, .b = 2, .c = 1, .name = "会費収入", .sNo = 100},
        {.code = "51000", .a = 0, .b = 2, .c = 0, .name = "消耗品費支出", .sNo = 200},
        {.code = "#1020", .a = 10, .b = 2, .c = 1, .name = "前期繰越収支差額", .sNo = 300},
    });
    return chart;
}

// One line in the quarter's journal of each month bucket: April (before 第三期's previous
// quarter), August (its previous quarter), November (the quarter), February (after it), and
// an adjusting and an unsettled line in December.
totals::JournalLineList yearJournal() {
    return journal({
        {.sNo = 1, .date = "2015-04-10", .l = "10100", .r = "41000", .amount = 300},
        {.sNo = 2, .date = "2015-08-05", .l = "51000", .r = "10100", .amount = 50},
        {.sNo = 3, .date = "2015-11-01", .l = "10100", .r = "41000", .amount = 70},
        {.sNo = 4, .date = "2016-02-01", .l = "10100", .r = "41000", .amount = 999},
        {.sNo = 5, .date = "2015-12-01", .l = "10100", .r = "41000", .amount = 20, .flgU = 1},
        {.sNo = 6, .date = "2015-12-02", .l = "10100", .r = "41000", .amount = 8, .flgV = 1},
        {.sNo = 7, .date = "2015-03-31", .l = "10100", .r = "41000", .amount = 5000}, // last year
        {.sNo = 8, .date = "2015-09-10", .l = "10300", .r = "10100", .amount = 100, .lh = "921"},
    });
}

QuarterlyFigures compute(int quarter, totals::JournalLineList lines = yearJournal()) {
    return computeQuarterlyFigures(quarterlyChart(), lines, QDate(2015, 4, 1), quarter);
}

const QuarterlyLine& lineOf(const std::vector<QuarterlyLine>& lines, const char* code) {
    for (const auto& l : lines)
        if (l.code == QString::fromUtf8(code))
            return l;
    ADD_FAILURE() << "no line " << code;
    static const QuarterlyLine none;
    return none;
}

// kin1 … kin7 in whole yen, a blank figure as 0 (the tables decide what shows blank).
std::vector<long long> kins(const QuarterlyLine& l) {
    std::vector<long long> out;
    for (const Money& m : l.kin)
        out.push_back(m.yen());
    return out;
}

using V = std::vector<long long>;

TEST(QuarterlyFigures, BucketsOfTheThirdQuarter) {
    const QuarterlyFigures f = compute(2);
    EXPECT_EQ(f.dates.first, QDate(2015, 10, 1));
    // 現金: 1,000 at the start; April +300 before the previous quarter; July–September −50 and
    // −100; October–December +70 +20 +8 (adjusting and unsettled lines count); February after.
    EXPECT_EQ(kins(lineOf(f.accounts, "10100")), (V{1000, 1300, -150, 98, 248, 1150, 1248}));
    // 受取会費 (credit nature): cumulative on the activity lines.
    EXPECT_EQ(kins(lineOf(f.accounts, "41000")), (V{0, 300, 0, 98, 98, 300, 398}));
    EXPECT_EQ(kins(lineOf(f.accounts, "51000")), (V{0, 0, 50, 0, -50, 50, 50}));
    // The FlgG 11 debit with sub-account 921 moves its transfer target in September.
    EXPECT_EQ(kins(lineOf(f.accounts, "30200")), (V{5000, 5000, 100, 0, -100, 5100, 5100}));
    // The net assets: the FlgG 110 row shows the FlgG 111 row's figures.
    EXPECT_EQ(kins(lineOf(f.accounts, "30300")), kins(lineOf(f.accounts, "62920")));
    EXPECT_EQ(lineOf(f.accounts, "62920")[Kin::CurrentEnd].yen(), 6000 + 398 - 50);
    // The fund statement: receipts and payments by quarter, the opening fund balance on #1020.
    EXPECT_EQ(kins(lineOf(f.fundLines, "41000")), (V{0, 300, 0, 98, 98, 300, 398}));
    EXPECT_EQ(lineOf(f.fundLines, "51000")[Kin::Previous].yen(), 50);
    EXPECT_EQ(lineOf(f.fundLines, "#1020")[Kin::CurrentEnd].yen(), 1000);
}

TEST(QuarterlyFigures, FirstQuarterHasNoQuarterBefore) {
    const QuarterlyFigures f = compute(0);
    const QuarterlyLine& cash = lineOf(f.accounts, "10100");
    EXPECT_TRUE(cash[Kin::Previous].isEmpty() || cash[Kin::Previous].yen() == 0);
    EXPECT_EQ(cash[Kin::PreviousEnd], cash[Kin::Opening]) << "kin6 equals kin1";
    EXPECT_EQ(cash[Kin::Current].yen(), 300);
    EXPECT_EQ(cash[Kin::CurrentEnd].yen(), 1300)
        << "the balance at 30 June; the line of last year never counts";
}

TEST(QuarterlyFigures, FourthQuarterReachesTheYearEnd) {
    const QuarterlyFigures f = compute(3);
    EXPECT_EQ(lineOf(f.accounts, "10100")[Kin::Current].yen(), 999);
    EXPECT_EQ(lineOf(f.accounts, "10100")[Kin::Previous].yen(), 98);
    EXPECT_EQ(lineOf(f.accounts, "10100")[Kin::CurrentEnd].yen(), 1000 + 300 - 150 + 98 + 999);
}

TEST(QuarterlyFigures, InvalidSubAccountStopsWithoutFigures) {
    auto withFault = [](const char* date) {
        totals::JournalLineList lines = yearJournal();
        const totals::JournalLineList fault =
            journal({{.sNo = 9, .date = date, .l = "10300", .r = "10100", .amount = 1, .lh = "926"}});
        for (const auto& l : fault.lines())
            lines.add(l);
        return lines;
    };
    const QuarterlyFigures f = compute(1, withFault("2015-05-01"));
    EXPECT_EQ(f.faultyVouchers, (std::vector<long long>{9}));
    EXPECT_FALSE(f.computed());
    // A faulty line after the quarter's last day is not read into it.
    EXPECT_TRUE(compute(1, withFault("2016-01-05")).faultyVouchers.empty());
}

TEST(QuarterlyReport, PrintedLinesFollowTheZeroAndSmallAccountChoices) {
    struct Case {
        std::optional<int> flgA;
        int flgE;
        bool zero;
        int zeroLines;
        int smallLines;
        bool printed;
    };
    const Case cases[] = {
        // "しない（正式）": an all-zero FlgA 3 line is printed, an all-zero FlgA 2 line is not.
        {3, 0, true, 1, 1, true},
        {2, 0, true, 1, 1, false},
        {std::nullopt, 0, true, 1, 1, false},
        // "しない（略式）": neither.
        {3, 0, true, 2, 1, false},
        {9, 0, true, 2, 1, false},
        // "する": every line.
        {0, 0, true, 0, 1, true},
        // A line with figures is printed under every choice…
        {0, 0, false, 2, 1, true},
        // …except a small account (FlgE 1) with "小科目印刷" しない.
        {0, 1, false, 0, 1, false},
        {0, 1, false, 0, 0, true},
    };
    for (const Case& c : cases) {
        QuarterlyLine line;
        line.flgA = c.flgA;
        line.flgE = c.flgE;
        if (!c.zero)
            line.kin[static_cast<int>(Kin::Current)] = Money::fromYen(5);
        else
            line.kin[static_cast<int>(Kin::Current)] = Money::fromRaw(4000); // under one yen
        EXPECT_EQ(quarterlyLinePrinted(line, {.zeroLines = c.zeroLines, .smallLines = c.smallLines}),
                  c.printed)
            << "FlgA " << c.flgA.value_or(-1) << " FlgE " << c.flgE << " zero " << c.zero << " choices "
            << c.zeroLines << c.smallLines;
    }
}

TEST(QuarterlyReport, TablesShowTheQuarterColumnsOfEachTab) {
    const QuarterlyFigures f = compute(2);
    const ReportTable bs = quarterlyTable(f, QuarterlyTab::BalanceSheet, {});
    QStringList captions;
    for (const auto& c : bs.columns)
        captions << c.caption;
    EXPECT_EQ(captions, (QStringList{"科目ｺｰﾄﾞ", "科目名", "前年度繰越", "前四半期①", "当四半期②", "差異②－①",
                                     "前四半期末", "当四半期末"}));
    EXPECT_EQ(bs.rows.size(), 5u) << "the FlgB 1 lines";
    const ReportTable pl = quarterlyTable(f, QuarterlyTab::Activity, {});
    EXPECT_EQ(pl.columns[5].caption, QStringLiteral("前四半期累計"));
    EXPECT_EQ(pl.columns[6].caption, QStringLiteral("当四半期累計"));
    EXPECT_EQ(pl.rows[1].cells[1].text, QStringLiteral("消耗品費")) << "the name after ／";
    const ReportTable cf = quarterlyTable(f, QuarterlyTab::Funds, {});
    EXPECT_EQ(cf.rows.size(), 3u);
    EXPECT_EQ(cf.rows[0].cells[0].integer, 100);
    EXPECT_EQ(cf.header.title, QStringLiteral("定期報告書　　収支計算書"));
    EXPECT_EQ(pl.header.title, QStringLiteral("定期報告書　　損益計算書"));
    // The printout: the name and the five quarter columns on every statement.
    std::vector<int> printed = bs.columnsFor(ReportOutput::Print);
    QStringList heads;
    for (int c : printed)
        heads << reportColumnCaption(bs.columns[static_cast<std::size_t>(c)], ReportOutput::Print);
    EXPECT_EQ(heads, (QStringList{"科　　　　　　目", "前四半期", "当四半期", "差　　異", "前四半期末",
                                  "当四半期末"}));
}

// --- through the work folder ---

TEST(QuarterlyLoad, RefusedWithoutASelectedUnit) {
    TrialBalanceUnit unit;
    unit.runYear();
    unit.session.setCurrentUnit(-1, QString());
    try {
        loadQuarterlyFigures(unit.session, 1);
        FAIL() << "figures without a unit";
    } catch (const PeriodError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("会計が「選択」されていないか、会計の登録がされていません。"));
    }
}

TEST(QuarterlyLoad, WorkHeadPeriodAndOptionsStayAsTheyWere) {
    TrialBalanceUnit unit;
    runTotals(unit.session, {QDate(2015, 5, 1), QDate(2015, 8, 31), 1, 1});
    const QuarterlyFigures f = loadQuarterlyFigures(unit.session, 1);
    EXPECT_EQ(unit.session.adjustingVoucherMode, 1);
    EXPECT_EQ(unit.session.unsettledVoucherMode, 1);
    const totals::StoredPeriod stored = totals::loadStoredPeriod(unit.session.www);
    EXPECT_EQ(stored.from, QDate(2015, 5, 1));
    EXPECT_EQ(stored.to, QDate(2015, 8, 31));
    EXPECT_EQ(lineOf(f.accounts, "41000")[Kin::CurrentEnd].yen(), 500);
}

// Every account and fund line of the trial balance: its 残高合計 equals `kin` of the figures.
void expectAgrees(const TrialBalance& tb, const QuarterlyFigures& f, Kin kin, const std::string& context) {
    std::size_t compared = 0;
    auto compare = [&](const std::vector<QuarterlyLine>& lines, const std::vector<TrialLine>& trial,
                       bool fund) {
        for (const TrialLine& t : trial) {
            const auto it = std::find_if(lines.begin(), lines.end(), [&](const QuarterlyLine& q) {
                return fund ? q.sNo == t.sNo : q.code == t.code;
            });
            ASSERT_NE(it, lines.end()) << context << " " << t.code.toStdString();
            EXPECT_EQ((*it)[kin].raw(), t.closing.raw())
                << context << (fund ? " fund line " : " account ") << t.code.toStdString() << " "
                << t.name.toStdString();
            ++compared;
        }
    };
    compare(f.accounts, tb.lines(TrialTab::BalanceSheet), false);
    compare(f.accounts, tb.lines(TrialTab::NetAssets), false);
    compare(f.fundLines, tb.lines(TrialTab::Funds), true);
    EXPECT_GT(compared, 10u) << context;
}

// The trial balances of the selected unit at the end of each quarter, every line included.
std::map<int, TrialBalance> quarterEnds(Session& session) {
    std::map<int, TrialBalance> out;
    for (int q = 0; q < kQuarters; ++q) {
        runTotals(session, {session.fiscalYearStart, quarterDates(session.fiscalYearStart, q).last, 0, 0});
        out.emplace(q, loadTrialBalance(session.www));
    }
    return out;
}

void expectQuartersAgree(Session& session, const std::map<int, TrialBalance>& ends,
                         const std::string& context) {
    for (int q = 0; q < kQuarters; ++q) {
        const QuarterlyFigures f = loadQuarterlyFigures(session, q);
        const std::string at = context + " " + quarterCaption(q).toStdString();
        expectAgrees(ends.at(q), f, Kin::CurrentEnd, at + " 当四半期末");
        if (q > 0)
            expectAgrees(ends.at(q - 1), f, Kin::PreviousEnd, at + " 前四半期末");
    }
}

TEST(QuarterlyInvariant, SmallUnitAgreesWithTrialBalance) {
    TrialBalanceUnit unit;
    const auto ends = quarterEnds(unit.session);
    // The period dialogs' last choices leave adjusting lines out; the quarterly report counts them.
    runTotals(unit.session, {QDate(2015, 4, 1), QDate(2015, 6, 30), 1, 1});
    expectQuartersAgree(unit.session, ends, "small unit");
}

TEST(QuarterlyInvariant, DemoUnitsAgreeWithTrialBalanceWhateverUnitWasLoaded) {
    DemoBooks books;
    Session& session = books.session;
    std::map<int, std::map<int, TrialBalance>> ends;
    for (int unit = 1; unit <= books.demo.units; ++unit) {
        selectBatchUnit(session, unit);
        ends.emplace(unit, quarterEnds(session));
    }
    // The work folder now holds the last unit's copies: each unit's report reads its own.
    for (int unit = 1; unit <= books.demo.units; ++unit) {
        selectBatchUnit(session, unit);
        expectQuartersAgree(session, ends.at(unit), "demo unit " + std::to_string(unit));
    }
    // The total, built as 合計処理 builds it.
    selectBatchUnit(session, 0);
    const auto total = quarterEnds(session);
    expectQuartersAgree(session, total, "demo total");
}

TEST(QuarterlyInvariant, GeneratedCorporationAgreesWithTrialBalance) {
    bench::Corporation corporation({.journalLines = 3000, .unit1Percent = 50, .commonPercent = 20});
    Session& session = corporation.session();
    session.setCurrentUnit(1, QStringLiteral("公益目的事業会計"));
    const auto ends = quarterEnds(session);
    expectQuartersAgree(session, ends, "generated");
}

} // namespace
} // namespace k9::test
