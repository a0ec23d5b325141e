// SPDX-License-Identifier: GPL-3.0-or-later
// The fund ledger: the rows of a receipt line (carry-forward, postings with the running
// balance, month subtotals, total, 件数), a line without postings, and the invariant that
// every input line's final balance is the engine's 残高合計 for it, on the demo corporation
// and a generated one, for every option combination.
#include "app/batchtotals.h"
#include "app/demo.h"
#include "engine/runtotals.h"
#include "engine/workstore.h"
#include "engine_corporation.h"
#include "ledgers/fundledger.h"
#include "reports/trialbalancefixture.h"
#include "support/demobatch.h"
#include "support/fixture.h"

namespace k9::test {
namespace {

using ledger::FundLedger;
using ledger::RowKind;

std::vector<FundLedger> ledgersAfterRun(Session& session, const QDate& from, const QDate& to, int adjusting,
                                        int unsettled) {
    runTotals(session, {from, to, adjusting, unsettled});
    return ledger::buildFundLedgers(session.www, ledger::storedLedgerPeriod(session));
}

// Every input line (FlgA 0): the ledger's final balance is the engine's 残高合計, and its
// debit and credit sums the engine's 借方 and 貸方.
int expectLedgersAgreeWithEngine(Session& session, const std::vector<FundLedger>& ledgers,
                                 const std::string& context) {
    const std::vector<totals::ChartLine> lines = totals::loadFundLines(session.www);
    int compared = 0;
    for (const totals::ChartLine& line : lines) {
        if (!line.levelIs(0))
            continue;
        const auto it = std::find_if(ledgers.begin(), ledgers.end(),
                                     [&](const FundLedger& l) { return l.lineSNo == line.sNo; });
        EXPECT_NE(it, ledgers.end()) << context;
        if (it == ledgers.end())
            continue;
        EXPECT_EQ(it->balance.raw(), line.amounts[totals::Col::Closing].raw())
            << context << " line " << line.sNo << " " << line.name.toStdString();
        EXPECT_EQ(it->debit.raw(), line.amounts[totals::Col::Debit].raw()) << context << " " << line.sNo;
        EXPECT_EQ(it->credit.raw(), line.amounts[totals::Col::Credit].raw()) << context << " " << line.sNo;
        ++compared;
    }
    return compared;
}

struct Options {
    int adjusting;
    int unsettled;
};
constexpr Options kEveryOption[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};

TEST(FundLedger, RowsOfAReceiptLine) {
    TrialBalanceUnit unit;
    const auto ledgers = ledgersAfterRun(unit.session, QDate(2015, 4, 1), QDate(2016, 3, 31), 0, 0);
    const auto fees =
        std::find_if(ledgers.begin(), ledgers.end(), [](const FundLedger& l) { return l.lineSNo == 100; });
    ASSERT_NE(fees, ledgers.end());
    struct Expect {
        RowKind kind;
        const char* text;
        long long credit;
        long long balance;
    };
    const long long n = kBlank;
    const Expect expected[] = {
        {RowKind::CarryForward, "繰り越し", n, 0},
        {RowKind::Line, "会費　", 300, 300}, // the description as stored, its second part blank
        {RowKind::MonthTotal, " ＊＊ 04 月　計　＊＊", 300, 300},
        {RowKind::Line, "会費／5月", 200, 500},
        {RowKind::MonthTotal, " ＊＊ 07 月　計　＊＊", 200, 500},
        {RowKind::Total, "　　　　合　　　計", 500, 500},
    };
    ASSERT_EQ(fees->rows.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& r = fees->rows[i];
        EXPECT_EQ(r.kind, expected[i].kind) << i;
        EXPECT_EQ(r.sNo, static_cast<int>(i));
        if (i != 1) {
            EXPECT_EQ(r.tekiyou1, QString::fromUtf8(expected[i].text)) << i;
        }
        EXPECT_EQ(r.credit.isEmpty() ? n : r.credit.yen(), expected[i].credit) << i;
        EXPECT_EQ(r.balance.isEmpty() ? n : r.balance.yen(), expected[i].balance) << i;
    }
    EXPECT_EQ(fees->lineCount, 2);
    EXPECT_EQ(fees->rows[1].date, QDate(2015, 4, 10));

    const auto carried =
        std::find_if(ledgers.begin(), ledgers.end(), [](const FundLedger& l) { return l.lineSNo == 600; });
    ASSERT_NE(carried, ledgers.end());
    EXPECT_EQ(carried->lineCount, 0);
    ASSERT_EQ(carried->rows.size(), 3u) << "carry-forward, month 00, total";
    EXPECT_EQ(carried->rows[1].tekiyou1, QStringLiteral(" ＊＊ 00 月　計　＊＊"));
    EXPECT_EQ(carried->balance.yen(), 1500) << "the opening fund balance carried";
    EXPECT_GT(expectLedgersAgreeWithEngine(unit.session, ledgers, "small unit"), 0);
}

// The title names the fund line's 大科目, 中科目, the line and its 小科目 from the chart the
// ledger was built from, leaving out the levels the line does not have: the unit's fund lines, also where the
// data folder holds no common chart of fund lines (as in this unit) or a common line of that number with
// another name.
TEST(FundLedger, TitleNamesTheLinesAboveFromTheUnitsChart) {
    TrialBalanceUnit unit;
    runTotals(unit.session, {QDate(2015, 4, 1), QDate(2016, 3, 31), 0, 0});
    ASSERT_EQ(unit.session.aaa.scalar(QStringLiteral("SELECT COUNT(*) FROM \"kamoku2\"")).toInt(), 0);
    struct Case {
        long long sNo;
        int adjusting;
        const char* title;
    };
    const Case cases[] = {
        {100, 0, "資金収支元帳　【収入計/会費収入】"},
        {300, 0, "資金収支元帳　【支出計/消耗品費支出】"},
        {300, 1, "資金収支元帳　【支出計/消耗品費支出】 【整理伝票を除く】"},
        {100, 2, "資金収支元帳　【収入計/会費収入】 【整理伝票のみ】"},
        {999, 0, "資金収支元帳　【】"}, // no such line anywhere
    };
    for (const Case& c : cases)
        EXPECT_EQ(ledger::fundLedgerTitle(unit.session, c.sNo, c.adjusting).toStdString(), c.title) << c.sNo;

    // A common chart: the unit's own line wins; a line only the common chart has is named from it.
    struct CommonLine {
        int sNo;
        const char* code;
        const char* name;
    };
    for (const CommonLine& l :
         {CommonLine{100, "41000", "共通の会費"}, CommonLine{999, "41900", "共通 の収入"}})
        unit.session.aaa.insertRow(QStringLiteral("kamoku2"), {{"SNo", l.sNo},
                                                               {"code", QString::fromUtf8(l.code)},
                                                               {"科目名", QString::fromUtf8(l.name)},
                                                               {"FlgA", 0},
                                                               {"FlgB", 2},
                                                               {"FlgC", 1}});
    EXPECT_EQ(ledger::fundLedgerTitle(unit.session, 100, 0).toStdString(),
              "資金収支元帳　【収入計/会費収入】");
    EXPECT_EQ(ledger::fundLedgerTitle(unit.session, 999, 0).toStdString(), "資金収支元帳　【共通の収入】");
}

// A total line (収入計, FlgA 3) may be shown: its carry-forward row holds the engine's 前残高 of
// the line (the members' sum), then the month-00 subtotal and the total row; no postings.
TEST(FundLedger, TotalLineShowsItsCarryForwardAndNoPostings) {
    TrialBalanceUnit unit;
    const auto ledgers = ledgersAfterRun(unit.session, QDate(2015, 8, 1), QDate(2016, 3, 31), 0, 0);
    const auto total =
        std::find_if(ledgers.begin(), ledgers.end(), [](const FundLedger& l) { return l.lineSNo == 200; });
    ASSERT_NE(total, ledgers.end());
    EXPECT_FALSE(total->hasPostings());
    ASSERT_EQ(total->rows.size(), 3u);
    const RowKind kinds[] = {RowKind::CarryForward, RowKind::MonthTotal, RowKind::Total};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(total->rows[i].kind, kinds[i]) << i;
        EXPECT_EQ(total->rows[i].balance, Money::fromYen(500)) << i;
    }
    EXPECT_EQ(total->rows[1].tekiyou1, ledger::monthTotalLabel(0));
    EXPECT_EQ(total->balance, Money::fromYen(500));
}

// The print dialog's ranges keep the input lines of the range in SNo order, never a total
// line, and drop a line without postings when "印刷しない", or when its balance is 0 as well.
TEST(FundLedger, RangePrintoutsKeepTheLedgersTheChoiceAsksFor) {
    TrialBalanceUnit unit;
    runTotals(unit.session, {QDate(2015, 8, 1), QDate(2016, 3, 31), 0, 0});
    using ledger::FundPrintScope;
    struct Case {
        const char* what;
        ledger::FundPrintChoice choice;
        std::vector<long long> kept;
    };
    const Case cases[] = {
        {"range, empty printed", {FundPrintScope::Range, 100, 400, true}, {100, 300}},
        {"range, empty left out", {FundPrintScope::Range, 100, 400, false}, {300}},
        {"range of total lines only", {FundPrintScope::Range, 200, 200, true}, {}},
        {"range from a total line", {FundPrintScope::Range, 200, 700, true}, {300}},
        {"all, empty printed", {FundPrintScope::All, 0, 0, true}, {100, 300}},
    };
    for (const Case& c : cases) {
        std::vector<long long> kept;
        for (const FundLedger& l :
             ledger::fundLedgersToPrint(unit.session.www, ledger::storedLedgerPeriod(unit.session), c.choice))
            kept.push_back(l.lineSNo);
        EXPECT_EQ(kept, c.kept) << c.what;
    }
}

TEST(FundLedgerInvariant, DemoCorporationAgreesWithEngine) {
    DemoBooks books;
    const DemoSummary& demo = books.demo;
    Session& session = books.session;
    for (int unit = 1; unit <= demo.units; ++unit) {
        selectBatchUnit(session, unit);
        for (const QDate from : {demo.fiscalYearStart, demo.fiscalYearStart.addMonths(5)})
            for (const Options o : kEveryOption) {
                const std::string context = "unit " + std::to_string(unit) + " options " +
                                            std::to_string(o.adjusting) + std::to_string(o.unsettled) +
                                            " from " + from.toString(Qt::ISODate).toStdString();
                const auto ledgers = ledgersAfterRun(
                    session, from, demo.fiscalYearStart.addYears(1).addDays(-1), o.adjusting, o.unsettled);
                EXPECT_GT(expectLedgersAgreeWithEngine(session, ledgers, context), 10) << context;
            }
    }
}

TEST(FundLedgerInvariant, GeneratedCorporationAgreesWithEngine) {
    bench::Corporation corporation({.journalLines = 3000, .unit1Percent = 50, .commonPercent = 20});
    Session& session = corporation.session();
    session.setCurrentUnit(1, QStringLiteral("公益目的事業会計"));
    for (const QDate from : {QDate(2015, 4, 1), QDate(2015, 8, 1)})
        for (const Options o : kEveryOption) {
            const auto ledgers = ledgersAfterRun(session, from, QDate(2016, 3, 31), o.adjusting, o.unsettled);
            EXPECT_GT(expectLedgersAgreeWithEngine(session, ledgers, "generated"), 10);
        }
}

} // namespace
} // namespace k9::test
