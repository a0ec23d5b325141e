// SPDX-License-Identifier: GPL-3.0-or-later
// The full totals run on a unit's data: the rebuilt work copies, the stored period and
// options, finished figures, WTBL7 and WTBL in the work folder; the refusal of bad periods;
// the failed run on an invalid sub-account code that leaves the work folder untouched; the
// separate engine operations and the year-end operations.
#include "engine/engineerrors.h"
#include "engine/runtotals.h"
#include "engine/tcalc1.h"
#include "engine/tcalc2.h"
#include "engine/tcalc3.h"
#include "engine/workjournal.h"
#include "engine/workstore.h"
#include "store/errors.h"
#include "unitfixture.h"

#include <functional>

namespace k9::test {
namespace {

// Unit fixture with a small chart: headings (FlgA 9), total lines, and openings of 1000 cash, 500
// bank and 1500 net assets. It adds eight fund-statement lines and six vouchers covering a shared
// line, another unit's line, a sub-account line and a line after the year.
struct TotalsRun : ::testing::Test, UnitFixture {
    TotalsRun() {
        for (const L& l : std::initializer_list<L>{
                 {.code = "10000", .a = 9, .b = 1, .c = 0, .name = "資産の部"},
                 {.code = "10100", .a = 0, .b = 1, .c = 0, .g = 1, .opening = 1000, .name = "現金"},
                 {.code = "10200", .a = 0, .b = 1, .c = 0, .g = 1, .opening = 500, .name = "普通預金"},
                 {.code = "10300", .a = 0, .b = 1, .c = 0, .g = 11, .name = "基本財産"},
                 {.code = "10990", .a = 4, .b = 1, .c = 0, .name = "資産合計"},
                 {.code = "20100", .a = 0, .b = 1, .c = 1, .g = 1, .name = "未払金"},
                 {.code = "20990", .a = 4, .b = 1, .c = 1, .name = "負債合計"},
                 {.code = "30200", .a = 10, .b = 1, .c = 1, .g = 921, .name = "（うち基本財産への充当額）"},
                 {.code = "30300", .a = 0, .b = 1, .c = 1, .g = 110, .opening = 1500, .name = "一般正味財産"},
                 {.code = "30900", .a = 4, .b = 1, .c = 1, .g = 140, .name = "正味財産合計"},
                 {.code = "30990", .a = 5, .b = 1, .c = 1, .name = "負債及び正味財産合計"},
                 {.code = "41000", .a = 0, .b = 2, .c = 1, .budget = 1000, .name = "受取会費"},
                 {.code = "41990", .a = 3, .b = 2, .c = 1, .name = "経常収益計"},
                 {.code = "42000", .a = 2, .b = 2, .c = 1, .name = "空の中科目計"},
                 {.code = "62900", .a = 7, .b = 2, .c = 1, .g = 114, .name = "当期一般正味財産増減額"},
                 {.code = "62910", .a = 0, .b = 2, .c = 1, .g = 112, .name = "一般正味財産期首残高"},
                 {.code = "62920", .a = 6, .b = 2, .c = 1, .g = 111, .name = "一般正味財産期末残高"},
                 {.code = "79900", .a = 6, .b = 2, .c = 1, .g = 141, .name = "正味財産期末残高"},
             })
            account(l);
        // An expense shared by units 1 and 2 (60 % and 40 %), coded after the other lines.
        account({.code = "51000", .a = 0, .b = 2, .c = 0, .name = "消耗品費"}, 60);
        account({.code = "51990", .a = 3, .b = 2, .c = 0, .name = "経常費用計"});
        for (const L& l : std::initializer_list<L>{
                 {.code = "41000", .a = 0, .b = 2, .c = 1, .name = "会費収入", .sNo = 100},
                 {.code = "*****", .a = 3, .b = 2, .c = 1, .name = "収入計", .sNo = 200},
                 {.code = "51000", .a = 0, .b = 2, .c = 0, .name = "消耗品費支出", .sNo = 300},
                 {.code = "*****", .a = 3, .b = 2, .c = 0, .name = "支出計", .sNo = 400},
                 {.code = "*****", .a = 7, .b = 2, .c = 1, .name = "当期収支差額", .sNo = 500},
                 {.code = "#1020", .a = 10, .b = 2, .c = 1, .name = "前期繰越収支差額", .sNo = 600},
                 {.code = "#0020", .a = 8, .b = 2, .c = 0, .name = "次期繰越収支差額", .sNo = 700},
                 {.code = "*****", .a = 9, .b = 2, .c = 0, .name = "見出し", .sNo = 800},
             })
            fundLine(l);
        // Opening of 500 on sub-account 001 of 10200; with voucher 5's 200 it totals 700 in
        // hojokamoku.
        subAccount("10200", "001", 500);
        // 921 matches the FlgG of 30200, so it is a valid transfer target; 926 is kept for the
        // invalid-code test.
        subAccount("10300", "921");
        subAccount("10300", "926");
        voucher(
            {.sNo = 1, .date = "2015-04-10", .l = "10100", .r = "41000", .amount = 300, .text = "会費／4月"});
        voucher({.sNo = 2, .date = "2015-05-20", .l = "51000", .r = "20100", .amount = 50, .text = "消耗品"});
        // Entered for unit 0, this is the shared line: this unit takes 60 % of 1001, which is
        // 600.6, and the totals below show 601.
        voucher({.sNo = 3, .date = "2015-06-01", .l = "51000", .r = "10100", .amount = 1001}, 0);
        // Entered for unit 2, so this unit's totals leave it out.
        voucher({.sNo = 4, .date = "2015-06-02", .l = "10100", .r = "41000", .amount = 999}, 2);
        voucher({.sNo = 5, .date = "2015-06-30", .l = "10200", .r = "41000", .amount = 200, .lh = "001"});
        // Dated after the fiscal year, so it falls outside every full-year run.
        voucher({.sNo = 6, .date = "2016-04-01", .l = "10100", .r = "41000", .amount = 7});
    }

    // The open fiscal year; the adjusting and unsettled modes default to 0.
    PeriodChoice fullYear(int adjusting = 0, int unsettled = 0) {
        return {QDate(2015, 4, 1), QDate(2016, 3, 31), adjusting, unsettled};
    }
};

TEST_F(TotalsRun, StoresThePeriodAndTheFinishedFigures) {
    // This run with modes 2 and 1 checks that the period goes to Head and the modes go to the
    // session. The figures below come from the second run, with both modes at 0.
    runTotals(session, fullYear(2, 1));
    EXPECT_EQ(work("SELECT \"自期日\" FROM \"Head\"").toString(), "2015-04-01");
    EXPECT_EQ(work("SELECT \"至期日\" FROM \"Head\"").toString(), "2016-03-31");
    EXPECT_EQ(session.adjustingVoucherMode, 2);
    EXPECT_EQ(session.unsettledVoucherMode, 1);

    runTotals(session, fullYear());
    struct Case {
        const char* code;
        const char* column;
        QVariant value;
    };
    const Case cases[] = {
        {"10100", "残高合計", 699}, // 1000 + 300 − 601 (the unit's share of the common 1001)
        {"10200", "残高合計", 700},
        {"10990", "残高合計", 1399},
        {"20990", "残高合計", 50},
        {"30300", "残高合計", 1349},
        {"30990", "残高合計", 1399},
        {"41000", "残高合計", 500}, // unit 2's line and the line after the period are left out
        {"51000", "借方", 651},
        {"42000", "残高合計", 0}, // a zero total is blank before finishing, 0 after
        {"62920", "残高合計", 1349},
        {"79900", "残高合計", 1349},
        {"10000", "残高合計", QVariant()}, // headings carry no amount
        {"10000", "当初予算", QVariant()},
        {"41000", "借方", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(accountValue(c.code, c.column), c.value) << c.code << " " << c.column;
    // 比 is the total against 当初予算: 500 / 1000 = 50 %.
    EXPECT_DOUBLE_EQ(accountValue("41000", "比").toDouble(), 50.0);
    // The sub-account's 700 is its opening 500 plus voucher 5's 200.
    EXPECT_EQ(work("SELECT \"残高合計\" FROM \"hojokamoku\" WHERE \"kamoku_CD\"='10200'"), QVariant(700));

    EXPECT_EQ(fundValue(100, "貸方"), QVariant(500));
    EXPECT_EQ(fundValue(400, "残高合計"), QVariant(651));
    // 前期繰越収支差額 starts from 1500 and 次期繰越収支差額 ends at 1500 + 500 − 651 = 1349. The FlgA 9 heading
    // at 800 stays blank.
    EXPECT_EQ(fundValue(600, "前残高"), QVariant(1500));
    EXPECT_EQ(fundValue(700, "残高合計"), QVariant(1349));
    EXPECT_EQ(fundValue(800, "残高合計"), QVariant());

    // WTBL7 holds eight rows. 会費 gathers voucher 1's 300 on cash, and the textless shared line's
    // 601 lands on 51000 under その他.
    EXPECT_EQ(work("SELECT COUNT(*) FROM \"WTBL7\"").toInt(), 8);
    EXPECT_EQ(work("SELECT \"kinL\" FROM \"WTBL7\" WHERE \"code\"='10100' AND \"tekiyoumei\"='会費'"),
              QVariant(300));
    EXPECT_EQ(work("SELECT \"kin1\" FROM \"WTBL7\" WHERE \"code\"='51000' AND \"tekiyoumei\"='その他'"),
              QVariant(601));
    EXPECT_EQ(work("SELECT \"kingaku\" FROM \"WTBL\" WHERE \"kamokumei\" LIKE '%差　引%'").toDouble(),
              1349.0);
    // WTBL is written to the work folder only, not to the data folder.
    EXPECT_FALSE(session.aaa.tableExists(QStringLiteral("WTBL")));
}

// The engines read the data folder's journal as it streams; whether the unit's view is kept in
// the work folder for the screens changes no figure.
TEST_F(TotalsRun, LeavingTheWorkJournalEmptyChangesNoFigure) {
    // A snapshot of every table the run writes except the work journal, compared between runs.
    auto tables = [&] {
        return test::tableRows(session.www, {"kamoku", "kamoku2", "hojokamoku", "WTBL7", "WTBL"});
    };
    for (int adjusting : {0, 2}) {
        // Kept writes the unit's view into denpyou1 and Emptied leaves it empty. All other tables
        // must match row for row, for adjusting modes 0 and 2.
        runTotals(session, fullYear(adjusting, 1), UnitJournalCopy::Kept);
        const QStringList kept = tables();
        // Five of the six vouchers: unit 2's is dropped, while the line after the year stays.
        EXPECT_EQ(work("SELECT COUNT(*) FROM \"denpyou1\"").toInt(), 5); // unit 2's line left out
        runTotals(session, fullYear(adjusting, 1), UnitJournalCopy::Emptied);
        EXPECT_EQ(tables(), kept);
        EXPECT_EQ(work("SELECT COUNT(*) FROM \"denpyou1\"").toInt(), 0);
    }
}

// The period dialogs' run leaves the unit's view unwritten: the same figures, an empty work
// journal with a note of whose view it is to be, a reader of the work journal alone refused,
// and the view written line for line as the run that keeps it writes it, once, by the first
// reader. Any other writer of the work journal takes the note away.
TEST_F(TotalsRun, TheDialogsRunWritesTheUnitsViewWhenItIsFirstRead) {
    auto tables = [&] {
        return test::tableRows(session.www, {"kamoku", "kamoku2", "hojokamoku", "WTBL7", "WTBL"});
    };
    // Counts lines by reading the work journal alone; this throws while the view is still pending.
    auto read = [&] {
        int lines = 0;
        totals::WorkJournalSource(session.www).forEach([&](const totals::JournalLine&) { ++lines; });
        return lines;
    };
    for (int adjusting : {0, 2}) {
        SCOPED_TRACE(adjusting);
        runTotals(session, fullYear(adjusting, 1), UnitJournalCopy::Kept);
        const QStringList kept = tables();
        // The Kept run's journal rows, which the deferred write must reproduce.
        const QStringList journal = test::tableRows(session.www, {"denpyou1"});
        // A Kept run leaves no pending note.
        EXPECT_FALSE(pendingWorkJournal(session.www));

        // The screens' copy mode gives the same figures as Kept, an empty denpyou1, and a pending
        // note equal to PendingWorkJournal{1, {}}.
        runTotals(session, fullYear(adjusting, 1), kScreenJournalCopy);
        EXPECT_EQ(tables(), kept);
        EXPECT_EQ(work("SELECT COUNT(*) FROM \"denpyou1\"").toInt(), 0);
        EXPECT_EQ(pendingWorkJournal(session.www), (PendingWorkJournal{1, {}}));
        EXPECT_THROW(read(), StoreError);

        // The first write returns true, writes the Kept rows and removes the note; a second call
        // finds no note and returns false.
        EXPECT_TRUE(writePendingWorkJournal(session));
        EXPECT_EQ(test::tableRows(session.www, {"denpyou1"}), journal);
        EXPECT_FALSE(pendingWorkJournal(session.www));
        EXPECT_FALSE(writePendingWorkJournal(session));
        EXPECT_EQ(read(), 5);
    }
    // Each other writer, run after a screens' run, must drop the note and leave its own line
    // count: Kept 5, Emptied 0, prepareWorkCopies 5.
    const struct {
        const char* name;
        std::function<void()> write;
        int lines;
    } writers[] = {
        {"kept", [&] { runTotals(session, fullYear(), UnitJournalCopy::Kept); }, 5},
        {"emptied", [&] { runTotals(session, fullYear(), UnitJournalCopy::Emptied); }, 0},
        {"rebuilt", [&] { prepareWorkCopies(session); }, 5},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        runTotals(session, fullYear(), kScreenJournalCopy);
        w.write();
        EXPECT_FALSE(pendingWorkJournal(session.www));
        EXPECT_EQ(read(), w.lines);
    }
}

TEST_F(TotalsRun, UnitZeroWorksOnTheWorkCopiesAsTheyStand) {
    runTotals(session, fullYear());
    // Voucher 10 adds 1 to 41000 in the data folder after the work copies are built.
    voucher({.sNo = 10, .date = "2015-07-01", .l = "10100", .r = "41000", .amount = 1});
    session.setCurrentUnit(0, QStringLiteral("合　計"));
    // 41000 stays at 500, so the unit 0 run took the work copies as built and did not pick up the
    // new voucher.
    runTotals(session, fullYear());
    EXPECT_EQ(accountValue("41000", "残高合計"), QVariant(500));
}

TEST_F(TotalsRun, RefusesImpossibleAndReversedPeriods) {
    // 30 February and month 13 are refused, while 29 February 2016, a leap day, passes.
    EXPECT_THROW(dateFromEntry({2015, 2, 30}, QStringLiteral("開始日")), PeriodError);
    EXPECT_THROW(dateFromEntry({2015, 13, 1}, QStringLiteral("開始日")), PeriodError);
    EXPECT_EQ(dateFromEntry({2016, 2, 29}, QStringLiteral("終了日")), QDate(2016, 2, 29));
    // The message names the field and repeats the impossible date as it was entered.
    try {
        dateFromEntry({2015, 2, 30}, QStringLiteral("開始日"));
    } catch (const PeriodError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("開始日の日付（2015年2月30日）はありません。日付を確かめてください。"));
    }
    try {
        // A start after the end is refused, and nothing is stored.
        runTotals(session, {QDate(2015, 10, 1), QDate(2015, 9, 30), 0, 0});
        ADD_FAILURE() << "a start after the end must be refused";
    } catch (const PeriodError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("開始日が終了日より後になっています。期間を確かめてください。"));
    }
    // Adjusting mode 3 is refused as a period error as well.
    EXPECT_THROW(runTotals(session, {QDate(2015, 4, 1), QDate(2015, 9, 30), 3, 0}), PeriodError);
    // No run succeeded in this test, so Head holds no start date.
    EXPECT_FALSE(work("SELECT \"自期日\" FROM \"Head\"").isValid());
    // With no current unit (-1), the run refuses with a K9Error.
    session.setCurrentUnit(-1, {});
    EXPECT_THROW(runTotals(session, fullYear()), K9Error);
}

TEST_F(TotalsRun, InvalidSubAccountFailsTheRunAndStoresNothing) {
    runTotals(session, fullYear());
    const QVariant cashBefore = accountValue("10100", "残高合計");
    // Voucher 8 for this unit and voucher 9 for unit 0 use 926, outside 921…925; voucher 11 uses
    // the valid 921.
    voucher({.sNo = 8, .date = "2015-08-01", .l = "10300", .r = "10100", .amount = 10, .lh = "926"});
    voucher({.sNo = 9, .date = "2015-08-02", .l = "10300", .r = "10100", .amount = 5, .lh = "926"}, 0);
    voucher({.sNo = 11, .date = "2015-08-03", .l = "10300", .r = "10100", .amount = 3, .lh = "921"});
    try {
        runTotals(session, {QDate(2015, 7, 1), QDate(2015, 12, 31), 1, 1});
        ADD_FAILURE() << "the run must fail";
    } catch (const InvalidSubAccountError& e) {
        // Only the faulty vouchers are listed: 8 and 9, not 11.
        EXPECT_EQ(e.vouchers(), (std::vector<long long>{8, 9}));
        EXPECT_TRUE(
            e.message().startsWith(QStringLiteral("補助科目コードに不正がありましたので、この処理を終了して伝"
                                                  "票入力画面に入って\"伝票点検\"で確認してください。")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("伝票番号：8、9"))) << e.message().toStdString();
    }
    // Head keeps the first run's start, the cash total keeps its earlier value, and the work
    // journal lacks 8 and 9. The session modes stay at 0, though the failed run asked for 1 and 1.
    EXPECT_EQ(work("SELECT \"自期日\" FROM \"Head\"").toString(), "2015-04-01");
    EXPECT_EQ(accountValue("10100", "残高合計"), cashBefore);
    EXPECT_EQ(work("SELECT COUNT(*) FROM \"denpyou1\" WHERE \"SNo\" IN (8,9)").toInt(), 0);
    EXPECT_EQ(session.adjustingVoucherMode, 0);
    EXPECT_EQ(session.unsettledVoucherMode, 0);
}

// Amounts each within the twelve-digit limit whose sum goes beyond what the money type holds:
// the run stops with the overflow message and the work folder keeps its earlier figures,
// instead of a report showing a wrapped-around total. Just below the limit the sum is exact.
TEST_F(TotalsRun, SumsBeyondTheMoneyRangeStopTheRunAndStoreNothing) {
    runTotals(session, fullYear());
    const QVariant cashBefore = accountValue("10100", "残高合計");
    // The largest twelve-digit amount; 900 of them plus voucher 2's 50 still sum exactly.
    const long long top = 999'999'999'999LL;
    {
        // The 900 inserts are committed together before the run reads the data folder.
        Transaction tx(session.aaa);
        for (int i = 0; i < 900; ++i)
            voucher({.sNo = 1000 + i, .date = "2015-09-01", .l = "51000", .r = "20100", .amount = top});
        tx.commit();
    }
    runTotals(session, fullYear());
    EXPECT_EQ(Money::fromVariant(accountValue("20100", "残高合計")), Money::fromYen(top * 900 + 50));
    const QVariant debtBefore = accountValue("20100", "残高合計");
    {
        Transaction tx(session.aaa);
        // 23 more, 923 × top in all, take the sum beyond the money range.
        for (int i = 900; i < 923; ++i)
            voucher({.sNo = 1000 + i, .date = "2015-09-01", .l = "51000", .r = "20100", .amount = top});
        tx.commit();
    }
    try {
        runTotals(session, fullYear());
        ADD_FAILURE() << "the run must fail";
    } catch (const AmountOverflowError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("扱える範囲"))) << e.message().toStdString();
    }
    // Both totals keep the figures of the 900-line run.
    EXPECT_EQ(accountValue("20100", "残高合計"), debtBefore);
    EXPECT_EQ(accountValue("10100", "残高合計"), cashBefore);
}

TEST_F(TotalsRun, MonthlyDialogStoresThePeriodFromTheFiscalYearStart) {
    // A September period is stored as 2015-04-01…2015-09-30: the start moves back to the
    // fiscal-year start, and the modes go to the session without an engine run.
    storeMonthlyPeriod(session, {QDate(2015, 9, 1), QDate(2015, 9, 30), 1, 1});
    EXPECT_EQ(work("SELECT \"自期日\" FROM \"Head\"").toString(), "2015-04-01");
    EXPECT_EQ(work("SELECT \"至期日\" FROM \"Head\"").toString(), "2015-09-30");
    EXPECT_EQ(session.adjustingVoucherMode, 1);
    EXPECT_EQ(work("SELECT COUNT(*) FROM \"denpyou1\"").toInt(), 0) << "no engine run";
    // A null start is refused.
    EXPECT_THROW(storeMonthlyPeriod(session, {QDate(), QDate(2015, 3, 31), 0, 0}), PeriodError);
    // storedPeriodChoice reads back the stored span, with the fiscal-year start included.
    const PeriodChoice stored = storedPeriodChoice(session);
    EXPECT_EQ(stored.from, QDate(2015, 4, 1));
    EXPECT_EQ(stored.to, QDate(2015, 9, 30));
}

// The period dialogs take only a period inside the open fiscal year (2015/04/01–2016/03/31):
// a period left from last year's folder or running into the next year is refused.
TEST(PeriodInFiscalYear, RefusesAPeriodOutsideTheOpenYear) {
    // The fiscal-year start; the open year runs to the day before the next start, 2016-03-31,
    // which the refusal quotes.
    const QDate start(2015, 4, 1);
    struct Case {
        QDate from;
        QDate to;
        bool accepted;
    };
    const Case cases[] = {
        {QDate(2015, 4, 1), QDate(2016, 3, 31), true},   // the whole year
        {QDate(2015, 9, 1), QDate(2015, 9, 30), true},   // one month
        {QDate(2016, 3, 31), QDate(2016, 3, 31), true},  // the last day
        {QDate(2014, 4, 1), QDate(2015, 3, 31), false},  // last year's period
        {QDate(2015, 3, 31), QDate(2015, 9, 30), false}, // starts before 会計期首
        {QDate(2015, 4, 1), QDate(2016, 4, 1), false},   // ends in the next year
        {QDate(2016, 4, 1), QDate(2016, 4, 30), false},  // wholly in the next year
    };
    for (const Case& c : cases) {
        const PeriodChoice choice{c.from, c.to, 0, 0};
        if (c.accepted) {
            EXPECT_NO_THROW(checkPeriodInFiscalYear(choice, start)) << c.from.toString().toStdString();
            continue;
        }
        try {
            checkPeriodInFiscalYear(choice, start);
            ADD_FAILURE() << "accepted " << c.from.toString().toStdString();
        } catch (const PeriodError& e) {
            // Every refusal quotes the open year's span.
            EXPECT_TRUE(e.message().contains(QStringLiteral("2015/04/01～2016/03/31")))
                << e.message().toStdString();
        }
    }
    EXPECT_NO_THROW(checkPeriodInFiscalYear({QDate(2014, 4, 1), QDate(2015, 3, 31), 0, 0}, QDate()))
        << "no fiscal-year start, nothing to compare";
}

// A work folder that still holds last year's period (a folder opened after the roll-over or
// from the year list) offers the open year, never last year's dates.
TEST_F(TotalsRun, StoredPeriodOfAnotherYearGivesWayToTheOpenYear) {
    // Last year's span is stored directly, as a folder left from the year before would hold it.
    totals::storePeriod(session.www, session.fiscalYearStart, QDate(2014, 4, 1), QDate(2015, 3, 31));
    PeriodChoice stored = storedPeriodChoice(session);
    EXPECT_EQ(stored.from, QDate(2015, 4, 1));
    EXPECT_EQ(stored.to, QDate(2016, 3, 31));
    totals::storePeriod(session.www, session.fiscalYearStart, QDate(2015, 6, 1), QDate(2015, 6, 30));
    stored = storedPeriodChoice(session);
    EXPECT_EQ(stored.from, QDate(2015, 6, 1)) << "a period inside the year is kept";
    EXPECT_EQ(stored.to, QDate(2015, 6, 30));
}

TEST_F(TotalsRun, SeparateOperationsLeaveFinishingToCalcC) {
    // calcA takes no mode argument, so the session's adjusting mode is set here, as runTotals sets
    // it.
    session.adjustingVoucherMode = 0;
    TCalc1(session).calcA(session.fiscalYearStart, QDate(2015, 4, 1), QDate(2016, 3, 31));
    TCalc2(session).calcA(session.fiscalYearStart, QDate(2015, 4, 1), QDate(2016, 3, 31));
    TCalc3(session).calcA();
    // Unfinished figures after calcA alone: the empty middle total 42000 is blank, the heading
    // 10000 reads 0, and TCalc3 has written ten WTBL rows.
    EXPECT_EQ(accountValue("42000", "残高合計"), QVariant());
    EXPECT_EQ(accountValue("10000", "残高合計"), QVariant(0));
    EXPECT_EQ(fundValue(700, "残高合計"), QVariant(1349));
    EXPECT_EQ(work("SELECT COUNT(*) FROM \"WTBL\"").toInt(), 10);
    TCalc1(session).calcC();
    TCalc2(session).calcC();
    EXPECT_EQ(accountValue("42000", "残高合計"), QVariant(0));
    EXPECT_EQ(accountValue("10000", "残高合計"), QVariant());
    EXPECT_EQ(fundValue(800, "差異"), QVariant());
    EXPECT_EQ(fundValue(100, "前残高"), QVariant(0));
}

TEST_F(TotalsRun, YearEndCarriesClosingBalancesIntoTheNextYear) {
    runTotals(session, fullYear());
    // A next-year note and budget are set by hand so the roll-over can be seen.
    session.www.run(QStringLiteral(
        "UPDATE \"kamoku\" SET \"注記２\"='翌期注記', \"次年度予算\"=900 WHERE \"code\"='41000'"));
    session.www.run(
        QStringLiteral("UPDATE \"kamoku2\" SET \"次年度予算\"=800, \"予算\"=700 WHERE \"SNo\"=100"));
    // calcB1 moves a balance-sheet account's 残高合計 into 期首繰越 and clears it. 注記 takes 注記２ and 次年度予算
    // is cleared, while 41000, an activity account, carries nothing.
    TCalc1(session).calcB1();
    EXPECT_EQ(accountValue("10100", "期首繰越"), QVariant(699));
    EXPECT_EQ(accountValue("10100", "残高合計"), QVariant());
    EXPECT_EQ(accountValue("41000", "当初予算"), QVariant(500));
    EXPECT_EQ(accountValue("41000", "予算"), QVariant(500));
    EXPECT_EQ(accountValue("41000", "注記"), QVariant(QStringLiteral("翌期注記")));
    EXPECT_EQ(accountValue("41000", "次年度予算"), QVariant());
    EXPECT_EQ(accountValue("41000", "期首繰越"), QVariant());
    // The sub-account carries its 700 the same way.
    EXPECT_EQ(work("SELECT \"期首繰越\" FROM \"hojokamoku\" WHERE \"kamoku_CD\"='10200'"), QVariant(700));
    // On the fund line, the old 予算 700 becomes 前年度予算 and 次年度予算 800 becomes the new 予算.
    EXPECT_EQ(fundValue(100, "前年度予算"), QVariant(700));
    EXPECT_EQ(fundValue(100, "予算"), QVariant(800));
    EXPECT_EQ(fundValue(100, "残高合計"), QVariant());
}

TEST_F(TotalsRun, CutOffRenumbersTheRemainingJournal) {
    struct Case {
        int numbering;
        std::vector<long long> expected; // SNo of the remaining lines in (hizuke, SNo) order
    };
    // Numbering 0 renumbers all remaining lines from 1 in date order, keeping a shared voucher
    // number shared. Numbering 1 gives unit 1 numbers from 10001 and unit 2 from 20001, and the
    // one FlgT 0 line, appended last, gets 990001.
    const Case cases[] = {{0, {1, 2, 2, 3, 4}}, {1, {10001, 10002, 10002, 20001, 990001}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numbering);
        // The data journal is emptied so each case starts from the same lines.
        session.aaa.exec(QStringLiteral("DELETE FROM \"denpyou1\""));
        // The 2015 line lies before the cut-off of 2016-03-31 and goes. The lines after it stay,
        // with the two voucher-5 lines sharing a number.
        voucher({.sNo = 1, .date = "2015-05-01", .l = "10100", .r = "41000", .amount = 1});
        voucher({.sNo = 5, .date = "2016-04-02", .l = "10100", .r = "41000", .amount = 2});
        voucher({.sNo = 4, .date = "2016-04-01", .l = "10100", .r = "41000", .amount = 3});
        voucher({.sNo = 5, .date = "2016-04-02", .l = "51000", .r = "10100", .amount = 4});
        voucher({.sNo = 6, .date = "2016-04-03", .l = "10100", .r = "41000", .amount = 5}, 0);
        if (c.numbering == 1)
            voucher({.sNo = 7, .date = "2016-04-03", .l = "10100", .r = "41000", .amount = 6}, 2);
        else
            voucher({.sNo = 7, .date = "2016-04-04", .l = "10100", .r = "41000", .amount = 6}, 2);
        session.voucherNumbering = c.numbering;
        session.maxUnitIndex = 19;
        TCalc1(session).calcB2(QDate(2016, 3, 31));
        std::vector<long long> numbers;
        // With ?1 = 0 every line is read; with numbering 1 only the FlgT-nonzero lines are read,
        // in (hizuke, SNo, Sub_No) order.
        Statement st = session.aaa.prepare(
            QStringLiteral("SELECT \"SNo\",\"Sub_No\" FROM \"denpyou1\" WHERE \"FlgT\"<>0 OR ?1=0 "
                           "ORDER BY \"hizuke\",\"SNo\",\"Sub_No\""));
        st.bindInt(1, c.numbering);
        while (st.step())
            numbers.push_back(st.integer(0));
        if (c.numbering == 1)
            numbers.push_back(
                session.aaa.scalar(QStringLiteral("SELECT \"SNo\" FROM \"denpyou1\" WHERE \"FlgT\"=0"))
                    .toLongLong());
        EXPECT_EQ(numbers, c.expected);
        // Sub_No still reaches 2, from the two lines of voucher 5.
        EXPECT_EQ(session.aaa.scalar(QStringLiteral("SELECT MAX(\"Sub_No\") FROM \"denpyou1\"")).toInt(), 2);
        // The hizuke index on denpyou1 exists once after the cut-off.
        EXPECT_EQ(
            session.aaa
                .scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='denpyou1.hizuke'"))
                .toInt(),
            1);
    }
}

} // namespace
} // namespace k9::test
