// SPDX-License-Identifier: GPL-3.0-or-later
// The per-unit breakdown: the columns of a small chart computed in memory (which line moves
// which column, subtotal columns, row totals, finishing, the period and voucher options), and
// the two identities on the books: the row total is the consolidated statements line by line
// and each unit's column is that unit's own statements, on the demo corporation and on a
// generated one.
#include "app/batchtotals.h"
#include "engine/activitytotals.h"
#include "engine/engineerrors.h"
#include "engine/enginefixture.h"
#include "engine/fundtotals.h"
#include "engine/runtotals.h"
#include "engine_corporation.h"
#include "statements/breakdown.h"
#include "statements/breakdownfixture.h"
#include "statements/breakdownreport.h"
#include "statements/statements.h"
#include "store/session.h"
#include "support/demobatch.h"
#include "support/fixture.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace k9 {
namespace {

using test::J;
using test::L;
using test::ListColumnJournal;
using test::smallChart;

int accountAt(const totals::ChartRows& c, const char* code) {
    for (size_t i = 0; i < c.accounts.size(); ++i)
        if (c.accounts[i].code == code)
            return static_cast<int>(i);
    ADD_FAILURE() << code;
    return 0;
}

const BreakdownLine& row(const std::vector<BreakdownLine>& lines, const char* code) {
    for (const BreakdownLine& l : lines)
        if (l.code == QString::fromUtf8(code))
            return l;
    ADD_FAILURE() << "no row " << code;
    static const BreakdownLine none;
    return none;
}

// The figures of a row as text: "column=amount" for columns 1…20 that are not empty, then the
// row total.
std::string figures(const BreakdownLine& l,
                    const BreakdownCells BreakdownLine::*group = &BreakdownLine::figures) {
    QStringList out;
    for (int c = 0; c < kBreakdownColumns; ++c)
        if (!(l.*group)[static_cast<size_t>(c)].isEmpty())
            out << QStringLiteral("%1=%2").arg(c + 1).arg((l.*group)[static_cast<size_t>(c)].yen());
    out << QStringLiteral("計=%1").arg(l.total.isEmpty() ? QStringLiteral("∅")
                                                         : QString::number(l.total.yen()));
    return out.join(u' ').toStdString();
}

TotalLayout layoutOf(std::initializer_list<TotalColumn> units) {
    TotalLayout layout;
    layout.columns = units;
    layout.columns.push_back({kEliminationUnit, QStringLiteral("内部取引消去"), 1});
    return layout;
}

const totals::Period kYear = totals::Period::of(QDate(2015, 4, 1), QDate(2015, 4, 1), QDate(2016, 3, 31));

// ---------------------------------------------------------------- columns in memory

TEST(BreakdownColumns, ALineMovesOnlyItsColumnAndTheEliminationColumnCountsInTheTotal) {
    const totals::ChartRows chart = smallChart();
    const TotalLayout layout = layoutOf({{1, "本部", 1}, {2, "事業", 1}});
    ListColumnJournal journal;
    journal.add(2, {{.sNo = 1, .date = "2015-05-01", .l = "51101", .r = "11101", .amount = 300}});
    journal.add(3, {{.sNo = 2, .date = "2015-05-01", .l = "51101", .r = "11101", .amount = -40}});
    const Breakdown b = computeBreakdown(chart, layout, std::vector<ColumnValues>(3), journal, kYear,
                                         totals::VoucherOptions{});
    EXPECT_EQ(figures(row(b.accounts, "51101")), "1=0 2=300 3=-40 計=260");
    EXPECT_EQ(figures(row(b.accounts, "11101")), "1=0 2=-300 3=40 計=-260");
    // The fund statement's payment line moves in the same columns.
    EXPECT_EQ(figures(b.fundLines[2]), "1=0 2=300 3=-40 計=260");
}

TEST(BreakdownColumns, SubtotalColumnsAddTheUnitsToTheirRightAndNeverCountInTheTotal) {
    // Register order A (3), B (1), C (1), D (2), E (1): A holds B + C, D holds E only.
    const totals::ChartRows chart = smallChart();
    const TotalLayout layout = layoutOf({{1, "A", 3}, {2, "B", 1}, {3, "C", 1}, {4, "D", 2}, {5, "E", 1}});
    ListColumnJournal journal;
    journal.add(2, {{.sNo = 1, .date = "2015-05-01", .l = "11101", .r = "41101", .amount = 1}});
    journal.add(3, {{.sNo = 2, .date = "2015-05-01", .l = "11101", .r = "41101", .amount = 20}});
    journal.add(5, {{.sNo = 3, .date = "2015-05-01", .l = "11101", .r = "41101", .amount = 300}});
    journal.add(6, {{.sNo = 4, .date = "2015-05-01", .l = "11101", .r = "41101", .amount = 4000}});
    std::vector<ColumnValues> values(6);
    for (ColumnValues& v : values) {
        v.openings.assign(chart.accounts.size(), Money());
        v.budgets.assign(chart.accounts.size(), Money());
    }
    values[1].budgets[static_cast<size_t>(accountAt(chart, "41101"))] = Money::fromYen(7);
    values[4].budgets[static_cast<size_t>(accountAt(chart, "41101"))] = Money::fromYen(50);
    const Breakdown b = computeBreakdown(chart, layout, values, journal, kYear, totals::VoucherOptions{});
    EXPECT_EQ(figures(row(b.accounts, "41101")), "1=21 2=1 3=20 4=300 5=300 6=4000 計=4321");
    EXPECT_EQ(figures(row(b.accounts, "41101"), &BreakdownLine::budgets),
              "1=7 2=7 3=0 4=50 5=50 6=0 計=4321");
    // The revenue total rolls up column by column, subtotal columns included.
    EXPECT_EQ(figures(row(b.accounts, "41900")), "1=21 2=1 3=20 4=300 5=300 6=4000 計=4321");
}

TEST(BreakdownColumns, FinishingGivesZerosInTheLayoutBlanksBeyondItAndNothingOnHeadings) {
    const totals::ChartRows chart = smallChart();
    const TotalLayout layout = layoutOf({{1, "本部", 1}, {2, "事業", 1}});
    ListColumnJournal journal;
    const Breakdown b = computeBreakdown(chart, layout, std::vector<ColumnValues>(3), journal, kYear,
                                         totals::VoucherOptions{});
    // A level-3 line without figures: 0 in columns 1…3, nothing beyond.
    EXPECT_EQ(figures(row(b.accounts, "41900")), "1=0 2=0 3=0 計=0");
    EXPECT_EQ(figures(row(b.accounts, "41900"), &BreakdownLine::balances), "1=0 2=0 3=0 計=0");
    const BreakdownLine& heading = row(b.accounts, "10000");
    EXPECT_EQ(figures(heading), "計=∅");
    EXPECT_TRUE(heading.budget.isEmpty());
    EXPECT_EQ(figures(b.fundLines[0]), "計=∅");
}

TEST(BreakdownColumns, SectionTotalsAreFilledAsTheEngineFillsThem) {
    const totals::ChartRows chart = smallChart();
    const TotalLayout layout = layoutOf({{1, "本部", 1}, {2, "事業", 1}});
    ListColumnJournal journal;
    journal.add(1, {{.sNo = 1, .date = "2015-05-01", .l = "11101", .r = "41101", .amount = 1000},
                    {.sNo = 2, .date = "2015-05-02", .l = "51101", .r = "11101", .amount = 250}});
    journal.add(2, {{.sNo = 3, .date = "2015-05-03", .l = "51101", .r = "11101", .amount = 90}});
    const Breakdown b = computeBreakdown(chart, layout, std::vector<ColumnValues>(3), journal, kYear,
                                         totals::VoucherOptions{});
    // 当期経常増減額 (FlgA 5): revenue less expenses, per column.
    EXPECT_EQ(figures(row(b.accounts, "59000")), "1=750 2=-90 3=0 計=660");
    // The same line of the engine's run over the whole journal.
    totals::JournalLineList all = test::journal({
        {.sNo = 1, .date = "2015-05-01", .l = "11101", .r = "41101", .amount = 1000},
        {.sNo = 2, .date = "2015-05-02", .l = "51101", .r = "11101", .amount = 250},
        {.sNo = 3, .date = "2015-05-03", .l = "51101", .r = "11101", .amount = 90},
    });
    const totals::ActivityTotals engine = totals::computeActivityTotals(chart, all, kYear, {});
    EXPECT_EQ(test::byCode(engine.accounts, "59000").amounts[totals::Col::Closing].yen(), 660);
}

struct PeriodCase {
    const char* name;
    const char* from;
    int adjusting;
    int unsettled;
    const char* cash;    // 11101
    const char* expense; // 51101
};

// Unit 1: a line before 自期日 (04-10), an adjusting line and an unsettled line; opening cash
// 10,000.
class BreakdownPeriod : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(BreakdownPeriod, LinesBeforeTheStartCountFromTheFiscalYearStartAndTheOptionsLeaveLinesOut) {
    const PeriodCase& p = GetParam();
    const totals::ChartRows chart = smallChart();
    const TotalLayout layout = layoutOf({{1, "本部", 1}});
    ListColumnJournal journal;
    journal.add(1, {{.sNo = 1, .date = "2015-04-10", .l = "51101", .r = "11101", .amount = 200},
                    {.sNo = 2, .date = "2015-06-01", .l = "51101", .r = "11101", .amount = 30, .flgU = 1},
                    {.sNo = 3, .date = "2015-07-01", .l = "51101", .r = "11101", .amount = 5, .flgV = 1}});
    std::vector<ColumnValues> values(2);
    values[0].openings.assign(chart.accounts.size(), Money());
    values[0].openings[static_cast<size_t>(accountAt(chart, "11101"))] = Money::fromYen(10000);
    const totals::Period period = totals::Period::of(
        QDate(2015, 4, 1), QDate::fromString(QString::fromUtf8(p.from), Qt::ISODate), QDate(2016, 3, 31));
    const Breakdown b = computeBreakdown(chart, layout, values, journal, period, {p.adjusting, p.unsettled});
    EXPECT_EQ(figures(row(b.accounts, "11101")), p.cash);
    EXPECT_EQ(figures(row(b.accounts, "51101")), p.expense);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BreakdownPeriod,
    ::testing::Values(PeriodCase{"Year", "2015-04-01", 0, 0, "1=9765 2=0 計=9765", "1=235 2=0 計=235"},
                      PeriodCase{"StartMoved", "2015-05-01", 0, 0, "1=9765 2=0 計=9765", "1=235 2=0 計=235"},
                      PeriodCase{"NoAdjusting", "2015-05-01", 1, 0, "1=9795 2=0 計=9795", "1=205 2=0 計=205"},
                      PeriodCase{"NoUnsettled", "2015-04-01", 0, 1, "1=9770 2=0 計=9770",
                                 "1=230 2=0 計=230"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BreakdownColumns, AnInvalidTransferSubAccountStopsTheRunNamingTheVoucher) {
    totals::ChartRows chart = smallChart();
    chart.accounts.push_back(test::line({.code = "71101", .a = 0, .b = 1, .c = 0, .g = 11}));
    chart.subAccounts = {test::sub("71101", "999")};
    const TotalLayout layout = layoutOf({{1, "本部", 1}});
    ListColumnJournal journal;
    journal.add(1, {{.sNo = 7, .date = "2015-05-01", .l = "71101", .r = "11101", .amount = 1, .lh = "999"}});
    try {
        computeBreakdown(chart, layout, std::vector<ColumnValues>(2), journal, kYear, {});
        FAIL() << "no error";
    } catch (const InvalidSubAccountError& e) {
        EXPECT_EQ(e.vouchers(), std::vector<long long>{7});
    }
}

// ---------------------------------------------------------------- pages of the printed sheet

struct PagesCase {
    const char* name;
    std::vector<int> hidden; // 非表示 of units 1, 2, 3
    int columns;
    bool elimination;
    const char* pages; // the columns of each page: 0 a blank slot, T the total
};

std::string pagesText(const std::vector<BreakdownPage>& pages) {
    QStringList out;
    for (const BreakdownPage& p : pages) {
        QStringList places;
        for (int c : p.places)
            places << (c == -1 ? QStringLiteral("T") : QString::number(c));
        out << places.join(u',');
    }
    return out.join(QStringLiteral(" | ")).toStdString();
}

class BreakdownPages : public ::testing::TestWithParam<PagesCase> {};

TEST_P(BreakdownPages, ColumnsGoToTheirSlotsAndTheTotalToTheLastSlotOfTheLastPage) {
    const PagesCase& p = GetParam();
    Breakdown b;
    b.layout = layoutOf({{1, "本部", 1}, {2, "事業", 1}, {3, "収益", 1}});
    b.layout.hidden = p.hidden;
    b.layout.visibleCount = 2 + static_cast<int>(std::count(p.hidden.begin(), p.hidden.end(), 0));
    EXPECT_EQ(pagesText(breakdownPages(b, p.columns, p.elimination)), p.pages);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BreakdownPages,
    ::testing::Values(
        PagesCase{"OnePage", {0, 0, 0}, 5, true, "1,2,3,4,T"},
        PagesCase{"EliminationLeftOut", {0, 0, 0}, 5, false, "1,2,3,0,T"},
        PagesCase{"TwoColumnsThreePages", {0, 0, 0}, 2, true, "1,2 | 3,4 | 0,T"},
        PagesCase{"HiddenUnitMovesTheNextUp", {0, 1, 0}, 2, true, "1,3 | 4,T"},
        PagesCase{"OneColumnAPage", {0, 0, 0}, 1, true, "1 | 2 | 3 | 4 | T"},
        PagesCase{"TwentyOneColumns", {0, 0, 0}, 21, true, "1,2,3,4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,T"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BreakdownPrint, RefusesAColumnCountOutsideOneToTwentyOne) {
    Breakdown b;
    b.layout = layoutOf({{1, "本部", 1}});
    b.layout.visibleCount = 3;
    for (int columns : {0, -1, 22, 99})
        EXPECT_THROW(breakdownPages(b, columns, true), K9Error) << columns;
    EXPECT_TRUE(checkPrintColumns(21).isEmpty());
    EXPECT_FALSE(checkPrintColumns(0).isEmpty());
}

TEST(BreakdownPrint, SettingsAreKeptInRegistRow205) {
    test::SessionFixture fx;
    EXPECT_EQ(loadBreakdownPrintSettings(fx.session.hm), BreakdownPrintSettings{});
    BreakdownPrintSettings s;
    s.zeroLines = 0;
    s.smallAccounts = 1;
    s.pageBreak = 0;
    s.pageNumbers = 1;
    s.shading = 3;
    s.interUnit = 1;
    s.corporation = 1;
    s.orientation = 1;
    s.paper = 1;
    s.rowHeight = 20;
    s.nameFontSize = 11;
    s.firstPage = 7;
    s.columns = 4;
    s.amountFontSize = 8;
    saveBreakdownPrintSettings(fx.session.hm, s);
    BreakdownPrintSettings read = loadBreakdownPrintSettings(fx.session.hm);
    EXPECT_EQ(read.columns, BreakdownPrintSettings{}.columns); // 列数 is the screen's, never read back
    read.columns = s.columns;
    EXPECT_EQ(read, s);
}

// ---------------------------------------------------------------- the identities on the books

// The breakdown's column (or its row total when column is 0) against the statements of the
// selected unit as the last totals run left them: "code: breakdown ≠ statement" for every line
// that differs, compared by code (balance sheet, net assets) and by SNo (receipts and payments).
QStringList identityMismatches(Session& s, const Breakdown& b, int column) {
    const Statements st = loadStatements(s.www);
    auto value = [&](const BreakdownLine& l) {
        return column == 0 ? l.total : l.figures[static_cast<size_t>(column - 1)];
    };
    // The budget of the column, or of the total: the unit columns and the elimination column,
    // which carries minus the units' budgets of the inter-unit accounts.
    auto budget = [&](const BreakdownLine& l) {
        if (column != 0)
            return l.budgets[static_cast<size_t>(column - 1)];
        Money sum = Money::zero();
        for (int c = 0; c < b.columnCount(); ++c)
            if (b.layout.columns[static_cast<size_t>(c)].kind == 1)
                sum = sum + l.budgets[static_cast<size_t>(c)].orZero();
        return sum;
    };
    QStringList out;
    int compared = 0;
    auto compare = [&](const QString& key, Money breakdown, Money statement) {
        ++compared;
        if (breakdown.orZero() != statement.orZero())
            out << QStringLiteral("%1: %2 ≠ %3").arg(key, breakdown.format(), statement.format());
    };
    for (StatementKind kind : {StatementKind::BalanceSheet, StatementKind::NetAssets})
        for (const StatementLine& line : st.of(kind)) {
            if (!line.flgA || *line.flgA == 9)
                continue;
            for (const BreakdownLine& l : b.accounts)
                if (l.code == line.code) {
                    compare(line.code, value(l), line.closing);
                    compare(line.code + QStringLiteral(" 予算"), budget(l), line.budget);
                }
        }
    for (const StatementLine& line : st.of(StatementKind::Funds)) {
        if (!line.flgA || *line.flgA == 9)
            continue;
        for (const BreakdownLine& l : b.fundLines)
            if (l.sNo == line.sNo && l.code == line.code) {
                compare(QStringLiteral("SNo %1 %2").arg(line.sNo).arg(line.code), value(l), line.closing);
                compare(QStringLiteral("SNo %1 %2 予算").arg(line.sNo).arg(line.code), budget(l),
                        line.budget);
            }
    }
    if (compared < 20)
        out << QStringLiteral("only %1 lines compared").arg(compared);
    return out;
}

// The breakdown of the total for `choice`, then the consolidated statements against its row
// total and, with `units`, every unit's own statements against its column. `select` selects a
// unit as the main menu does (unit 0 builds the total).
void expectIdentities(Session& s, const PeriodChoice& choice, const std::function<void(int)>& select,
                      bool units = true) {
    select(0);
    runBreakdown(s, choice);
    const Breakdown b = loadBreakdown(s);
    runTotals(s, choice);
    QStringList wrong = identityMismatches(s, b, 0);
    EXPECT_TRUE(wrong.isEmpty()) << "total\n" << wrong.join(u'\n').toStdString();
    if (!units)
        return;
    int compared = 0;
    for (int c = 1; c < b.columnCount(); ++c) {
        const TotalColumn& column = b.layout.columns[static_cast<size_t>(c - 1)];
        if (column.kind != 1)
            continue;
        ++compared;
        select(column.unit);
        runTotals(s, choice);
        wrong = identityMismatches(s, b, c);
        EXPECT_TRUE(wrong.isEmpty()) << "unit " << column.unit << "\n" << wrong.join(u'\n').toStdString();
    }
    EXPECT_GE(compared, 2);
}

TEST(BreakdownIdentity, DemoTotalIsTheConsolidatedStatementsAndEachColumnTheUnitsOwn) {
    test::DemoBooks books;
    Session& s = books.session;
    const PeriodChoice year = books.fiscalYear();
    const PeriodChoice cases[] = {
        year,
        {year.from.addMonths(3), year.from.addMonths(9).addDays(-1), 1, 0},
        {year.from, year.to, 0, 1},
    };
    for (const PeriodChoice& choice : cases) {
        SCOPED_TRACE(choice.from.toString(Qt::ISODate).toStdString() + " " +
                     std::to_string(choice.adjustingMode));
        expectIdentities(s, choice, [&](int unit) { selectBatchUnit(s, unit); });
    }
    // The demo's inter-unit transfer shows in the elimination column.
    selectBatchUnit(s, 0);
    runBreakdown(s, year);
    const Breakdown b = loadBreakdown(s);
    const size_t elimination = static_cast<size_t>(b.columnCount() - 1);
    int moved = 0;
    for (const BreakdownLine& l : b.accounts)
        if (l.flgA == 0 && !l.figures[elimination].orZero().isZero())
            ++moved;
    EXPECT_GT(moved, 0);
}

// A unit's own view keeps a common line on no apportioned account whole, where the total leaves
// it out: the units' columns are compared on books whose common lines are all apportioned (none),
// the row total on books with every kind of common line.
TEST(BreakdownIdentity, GeneratedTotalIsTheConsolidatedStatementsAndEachColumnTheUnitsOwn) {
    struct Case {
        int commonPercent;
        bool units;
    };
    for (const Case c : {Case{20, false}, Case{0, true}}) {
        SCOPED_TRACE(c.commonPercent);
        bench::Corporation corporation(
            {.journalLines = 3000, .unit1Percent = 40, .commonPercent = c.commonPercent, .units = 4});
        Session& s = corporation.session();
        const auto select = [&](int unit) {
            s.setCurrentUnit(unit, QStringLiteral("会計%1").arg(unit));
            if (unit == 0)
                consolidateFromRegister(s);
        };
        expectIdentities(s, {QDate(2015, 4, 1), QDate(2016, 3, 31), 0, 0}, select, c.units);
        expectIdentities(s, {QDate(2015, 7, 1), QDate(2015, 12, 31), 1, 1}, select, c.units);
    }
}

TEST(BreakdownRun, RefusesAnotherUnitAPeriodOutsideTheYearAndKeepsTheOptionsOnFailure) {
    test::DemoBooks books;
    Session& s = books.session;
    selectBatchUnit(s, 1);
    EXPECT_THROW(runBreakdown(s, books.fiscalYear()), K9Error);
    selectBatchUnit(s, 0);
    PeriodChoice outside = books.fiscalYear();
    outside.to = outside.to.addDays(1);
    outside.adjustingMode = 1;
    EXPECT_THROW(runBreakdown(s, outside), PeriodError);
    EXPECT_EQ(s.adjustingVoucherMode, 0);
}

} // namespace
} // namespace k9
