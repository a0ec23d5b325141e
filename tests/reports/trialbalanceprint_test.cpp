// SPDX-License-Identifier: GPL-3.0-or-later
// The trial-balance printouts: the zero-line, 大科目 and small-account rules, shading, the
// titles, Regist row 202, layout A (groups, new pages per part, columns) and layout B (one
// row per sub-account, the account's figures once), and the CSV of batch mode.
#include "output/reportrenderers.h"
#include "reports/trialbalanceexport.h"
#include "reports/trialbalanceprint.h"
#include "store/cp932.h"
#include "store/database.h"
#include "store/prompter.h"
#include "trialbalancefixture.h"

#include <QFile>

namespace k9::test {
namespace {

// A line whose every amount is zero, so only its level FlgA and its small-account flag FlgE decide
// printing.
TrialLine zeroLine(std::optional<int> flgA, int flgE = 0) {
    TrialLine l;
    l.flgA = flgA;
    l.flgE = flgE;
    l.before = l.debit = l.credit = l.closing = l.budget = Money::zero();
    return l;
}

// One row of the zero-line table: the line's flags, the three print settings, and whether the line
// is printed.
struct PrintCase {
    const char* what;
    std::optional<int> flgA;
    int flgE;
    int zeroLines;
    int majorZero;
    int smallAccounts;
    bool printed;
};

// Lets gtest name a failing parameter by its label instead of dumping raw bytes.
void PrintTo(const PrintCase& c, std::ostream* os) {
    *os << c.what;
}

struct ZeroLineRule : ::testing::TestWithParam<PrintCase> {};

TEST_P(ZeroLineRule, DecidesWhetherAnAllZeroLineIsPrinted) {
    const PrintCase& c = GetParam();
    TrialPrintSettings s;
    s.zeroLines = c.zeroLines;
    s.majorZero = c.majorZero;
    s.smallAccounts = c.smallAccounts;
    for (TrialTab tab : {TrialTab::BalanceSheet, TrialTab::NetAssets})
        EXPECT_EQ(printedLine(zeroLine(c.flgA, c.flgE), tab, s), c.printed);
}

INSTANTIATE_TEST_SUITE_P(
    TrialPrint, ZeroLineRule,
    ::testing::Values(PrintCase{"zero lines printed", 0, 0, 0, 1, 0, true},
                      PrintCase{"input line left out", 0, 0, 1, 1, 0, false},
                      PrintCase{"大科目 kept when asked", 3, 0, 1, 0, 0, true},
                      PrintCase{"中科目 left out although 大科目 kept", 2, 0, 1, 0, 0, false},
                      PrintCase{"大科目 left out by default", 3, 0, 1, 1, 0, false},
                      PrintCase{"block total always printed", 4, 0, 1, 1, 0, true},
                      PrintCase{"section total always printed", 5, 0, 1, 1, 0, true},
                      PrintCase{"heading always printed", 9, 0, 1, 1, 0, true},
                      PrintCase{"blank heading always printed", std::nullopt, 0, 1, 1, 0, true},
                      PrintCase{"small account left out", 0, 1, 0, 1, 1, false},
                      PrintCase{"small account printed", 0, 1, 0, 1, 0, true}));

TEST(TrialPrint, PreviousYearFigureKeepsAnActivityLine) {
    TrialPrintSettings s;
    TrialLine l = zeroLine(0);
    // A budget counts as a previous-year figure on the net-assets tab only.
    l.budget = Money::fromYen(10);
    EXPECT_TRUE(printedLine(l, TrialTab::NetAssets, s));
    EXPECT_FALSE(printedLine(l, TrialTab::BalanceSheet, s)) << "the balance sheet does not look at 予算";
    l = zeroLine(0);
    // A debit of 5 and a credit of 5 net to zero, but the movement still keeps the line.
    l.debit = Money::fromYen(5);
    l.credit = Money::fromYen(5);
    EXPECT_TRUE(printedLine(l, TrialTab::BalanceSheet, s)) << "movements keep a line that nets to 0";
}

TEST(TrialPrint, ShadingByLevel) {
    // Indexed as expected[shading][FlgA]: shading k shades levels above 3 − k. FlgA 4 is never
    // shaded, even at shading 3.
    const int expected[4][4] = {
        // FlgA 0, 1, 2, 3
        {0, 0, 0, 0},
        {0, 0, 0, 1},
        {0, 0, 1, 1},
        {0, 1, 1, 1},
    };
    for (int shading = 0; shading < 4; ++shading)
        for (int a = 0; a < 4; ++a)
            EXPECT_EQ(shadedLine(zeroLine(a), shading), expected[shading][a] == 1) << shading << " " << a;
    EXPECT_FALSE(shadedLine(zeroLine(4), 3));
}

TEST(TrialPrint, Titles) {
    EXPECT_EQ(trialPrintTitle(TrialTab::BalanceSheet, 0), " 試算表（貸借対照表）");
    EXPECT_EQ(trialPrintTitle(TrialTab::NetAssets, 1), " 試算表（正味財産増減計算書） 【整理伝票を除く】");
    EXPECT_EQ(trialPrintTitle(TrialTab::Funds, 2), " 試算表（収支計算書） 【整理伝票のみ】");
}

struct TrialPrintUnit : ::testing::Test, TrialBalanceUnit {};

TEST_F(TrialPrintUnit, SettingsRoundTripThroughRegist202) {
    // With no saved row, loading gives the default settings.
    EXPECT_EQ(loadTrialPrintSettings(session.hm), TrialPrintSettings{});
    TrialPrintSettings s;
    s.zeroLines = 0;
    s.smallAccounts = 1;
    s.majorZero = 0;
    s.shading = 2;
    s.rowHeight = 20;
    s.nameFontSize = 11;
    s.amountFontSize = 8;
    saveTrialPrintSettings(session.hm, s);
    EXPECT_EQ(loadTrialPrintSettings(session.hm), s);
    // Row height is stored as text in column S1 of Regist row 202.
    EXPECT_EQ(session.hm.scalar(QStringLiteral("SELECT \"S1\" FROM \"Regist\" WHERE \"ID\"=202")).toString(),
              "20");
    s.rowHeight = 18;
    saveTrialPrintSettings(session.hm, s);
    // Saving again updates the one row instead of adding another.
    EXPECT_EQ(session.hm.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Regist\" WHERE \"ID\"=202")).toInt(),
              1);
    applyTrialPrintSettings(session, s);
    // These settings map to hide level 3, and the row height and shading are copied into the
    // session unchanged.
    EXPECT_EQ(session.zeroHideLevel, 3);
    EXPECT_EQ(session.printRowHeight, 18);
    EXPECT_EQ(session.printShading, 2);

    // A non-numeric S1 and a P8 of 9 make loading fall back to row height 16 and shading 0.
    session.hm.run(QStringLiteral("UPDATE \"Regist\" SET \"S1\"='abc', \"P8\"=9 WHERE \"ID\"=202"));
    const TrialPrintSettings bad = loadTrialPrintSettings(session.hm);
    EXPECT_EQ(bad.rowHeight, 16);
    EXPECT_EQ(bad.shading, 0);
}

TEST_F(TrialPrintUnit, LayoutAGroupsAndLeavesOutZeroLines) {
    runYear();
    const TrialBalance tb = loadTrialBalance(session.www);
    TrialPrintSettings s;
    s.shading = 1;
    ReportHeader header;
    const ReportDocument sheet = reportAsPages(
        trialBalanceTable(tb, TrialTab::BalanceSheet, {.print = s, .header = header, .adjustingMode = 0}));
    EXPECT_EQ(sheet.header.title, " 試算表（貸借対照表）");
    ASSERT_EQ(sheet.columns.size(), 6u);
    EXPECT_EQ(sheet.columns[5].caption, "増　　減");
    QStringList names;
    for (const auto& r : sheet.rows)
        names << r.cells[0].trimmed();
    EXPECT_TRUE(names.contains("仮払金")) << "movements in the period keep the line";
    EXPECT_FALSE(names.contains("敷金")) << names.join(',').toStdString();
    EXPECT_TRUE(names.contains("資産の部"));
    // Rows are grouped by part, "0" first and "1" last. newPageOnGroup is false, so the balance
    // sheet fits on one page.
    EXPECT_EQ(sheet.rows.front().group, "0");
    EXPECT_EQ(sheet.rows.back().group, "1");
    EXPECT_FALSE(sheet.newPageOnGroup);
    EXPECT_EQ(paginate(sheet).count(), 1);

    const ReportDocument activity = reportAsPages(
        trialBalanceTable(tb, TrialTab::NetAssets, {.print = s, .header = header, .adjustingMode = 0}));
    ASSERT_EQ(activity.columns.size(), 8u);
    EXPECT_EQ(activity.columns[1].caption, "前年実績(B)");
    // The net-assets tab sets a new page per part, so its two parts give two pages.
    EXPECT_EQ(paginate(activity).count(), 2) << "each part starts a new page";
    bool shortName = false;
    bool shadedTotal = false;
    for (const auto& r : activity.rows) {
        shortName = shortName || r.cells[0] == "　　消耗品費";
        if (r.cells[0].trimmed() == "経常収益計")
            shadedTotal = r.shaded;
    }
    EXPECT_TRUE(shortName) << "the net-assets statement prints the part after ／ with its indentation";
    EXPECT_TRUE(shadedTotal);

    const ReportDocument funds = reportAsPages(
        trialBalanceTable(tb, TrialTab::Funds, {.print = s, .header = header, .adjustingMode = 2}));
    EXPECT_EQ(funds.columns[6].caption, "差異(A-B)") << "paper prints 予算 − 当残高";
    for (const auto& r : funds.rows) {
        if (r.cells[0].trimmed() == "会費収入") {
            // The cells run budget 600, two zero columns, 500, closing 500, and the difference 600
            // − 500 = 100.
            EXPECT_EQ(r.cells.mid(1, 6).join('|'), "600|0|0|500|500|100") << "予算 600, 当残高 500";
        }
    }
    EXPECT_EQ(funds.header.title, " 試算表（収支計算書） 【整理伝票のみ】");
}

TEST_F(TrialPrintUnit, LayoutBPrintsOneRowPerSubAccount) {
    runYear();
    const TrialBalance tb = loadTrialBalance(session.www);
    TrialPrintSettings s;
    s.amountFontSize = 10;
    const ReportDocument doc = reportAsPages(trialBalanceLayoutBTable(
        tb, TrialTab::BalanceSheet, {.print = s, .header = ReportHeader{}, .adjustingMode = 0}));
    ASSERT_EQ(doc.columns.size(), 8u);
    EXPECT_EQ(doc.columns[6].caption, "補助科目");
    // Layout B prints amounts at 9 although the settings ask for 10.
    EXPECT_EQ(doc.amountFontSize, 9);
    std::vector<const ReportRow*> bank;
    const ReportRow* cash = nullptr;
    for (std::size_t i = 0; i < doc.rows.size(); ++i) {
        const auto& r = doc.rows[i];
        if (r.cells[0].trimmed() == "普通預金") {
            bank.push_back(&r);
            ASSERT_LT(i + 1, doc.rows.size());
            // A sub-account's second row follows its account row directly, so the next row is
            // taken along.
            bank.push_back(&doc.rows[i + 1]);
        }
        if (r.cells[0].trimmed() == "現金")
            cash = &r;
    }
    ASSERT_EQ(bank.size(), 2u);
    EXPECT_EQ(bank[0]->cells[4], "680");
    EXPECT_EQ(bank[0]->cells[6], "第一銀行");
    EXPECT_EQ(bank[0]->cells[7], "700");
    // The continuation row blanks the account's name and figures and carries only the sub-account.
    EXPECT_EQ(bank[1]->cells[0], "") << "the account prints once";
    EXPECT_EQ(bank[1]->cells[4], "");
    EXPECT_EQ(bank[1]->cells[6], "第二銀行");
    EXPECT_EQ(bank[1]->cells[7], "-20");
    EXPECT_FALSE(bank[1]->ruleAbove);
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->cells[6], "");
    // An account without sub-accounts still fills all 8 cells, with an empty sub-account cell.
    EXPECT_EQ(cash->cells.size(), 8);

    const ReportDocument activity = reportAsPages(trialBalanceLayoutBTable(
        tb, TrialTab::NetAssets, {.print = s, .header = ReportHeader{}, .adjustingMode = 0}));
    // In layout B the net-assets tab turns landscape and has 10 columns.
    EXPECT_EQ(activity.orientation, QPageLayout::Landscape);
    EXPECT_EQ(activity.columns.size(), 10u);
}

TEST_F(TrialPrintUnit, CsvHoldsTheThreeTabsAndTheirCheckPairs) {
    runYear();
    const TrialBalance tb = loadTrialBalance(session.www);
    // The CSV bytes are CP932, so they are decoded before being split on CRLF.
    const QString text = cp932::decode(reportAsCsv(trialBalanceTables(tb, {})).bytes());
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[0], "\"貸借対照表（試算表）\"");
    EXPECT_EQ(lines[1], "\"科目ｺｰﾄﾞ\",\"科目名\",\"前 残 高\",\"借    方\",\"貸    方\",\"当 残 高\"");
    EXPECT_TRUE(lines.contains("\"10100\",\"　現金\",1000,400,100,1300")) << text.toStdString();
    // A check-pair row reads: label, amount, label, amount, then 一致 when the two agree.
    EXPECT_TRUE(lines.contains("\"借方合計\",2250,\"貸方合計\",2250,\"一致\""));
    EXPECT_TRUE(lines.contains("\"正味財産合計（B/S）\",2200,\"正味財産合計（P/L）\",2200,\"一致\""));
    EXPECT_TRUE(
        lines.contains("\"流動資産－流動負債（B/S）\",1930,\"次期繰越収支差額（C/F）\",1930,\"一致\""));
    // The CSV prints the ratio as 50.0, where the screen shows "50".
    EXPECT_TRUE(lines.contains("\"41000\",\"　　受取会費\",1000,0,0,500,500,-500,50.0"));
    EXPECT_TRUE(lines.contains("\"収支計算書(試算表）\""));

    const QString file = folders.path(QStringLiteral("tb.csv"));
    // The batch-mode writer must produce exactly the bytes built directly from the tables.
    writeReport(trialBalanceReport(session), ReportFormat::Csv, file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), reportAsCsv(trialBalanceTables(tb, {})).bytes());
}

} // namespace
} // namespace k9::test
