// SPDX-License-Identifier: GPL-3.0-or-later
// The statements' printouts: Regist row 201, the lines each "印刷範囲" and zero-line choice
// prints, layout A's titles, columns, groups, header and footnote band, page numbers from
// the first page number, and the CSV file of batch mode.
#include "output/reportrenderers.h"
#include "statements/statementsprint.h"
#include "statementsfixture.h"
#include "store/cp932.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace k9::test {
namespace {

struct StatementsPrintUnit : ::testing::Test, StatementsUnit {};

// Runs `printedStatementLines` over the lines of one kind and joins, with commas, the codes of the
// lines it marks printed. The loop reads `printed[i]` for every index of `lines`, so the result
// must hold one entry per input line, in the same order.
QString printedCodes(const Statements& st, StatementKind kind, const StatementPrintSettings& s) {
    QStringList out;
    const auto& lines = st.of(kind);
    const auto printed = printedStatementLines(lines, kind, s);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (printed[i].printed)
            out << lines[i].code;
    return out.join(',');
}

// First cell of each row, or an empty string for a row without cells, so an index into the list is
// always the index of the same row in `doc.rows`.
QStringList names(const ReportDocument& doc) {
    QStringList out;
    for (const auto& r : doc.rows)
        out << (r.cells.isEmpty() ? QString() : r.cells.front());
    return out;
}

// One row of the parameterised range test: `range`, `zeroLines` and `majorZero` go straight into
// `StatementPrintSettings`, and `codes` is the expected comma-joined list of printed codes in
// chart order.
struct RangeCase {
    const char* what;
    StatementKind kind;
    int range;
    int zeroLines;
    int majorZero;
    const char* codes;
};

// Lets googletest label each instantiated case by its `what` text instead of a byte dump of the
// struct.
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.what;
}

struct PrintedLines : ::testing::TestWithParam<RangeCase>, StatementsUnit {};

TEST_P(PrintedLines, FollowRangeAndZeroChoices) {
    const RangeCase& c = GetParam();
    // The year has to be totalled first, since `loadStatements` reads the figures that `runYear`
    // leaves in `session.www`.
    runYear();
    StatementPrintSettings s;
    s.range = c.range;
    s.zeroLines = c.zeroLines;
    s.majorZero = c.majorZero;
    EXPECT_EQ(printedCodes(loadStatements(session.www), c.kind, s), QString::fromUtf8(c.codes));
}

INSTANTIATE_TEST_SUITE_P(
    StatementsPrint, PrintedLines,
    ::testing::Values(RangeCase{"balance sheet, every line", StatementKind::BalanceSheet, 0, 0, 1,
                                "10000,10100,10200,10300,10400,10500,10990,20100,20990,30300,30900,30990"},
                      RangeCase{"balance sheet without zero lines", StatementKind::BalanceSheet, 0, 1, 1,
                                "10000,10100,10200,10400,10990,20100,20990,30300,30900,30990"},
                      RangeCase{"balance sheet 中区分以上 drops the small account",
                                StatementKind::BalanceSheet, 1, 0, 1,
                                "10000,10100,10200,10300,10400,10990,20100,20990,30300,30900,30990"},
                      RangeCase{"balance sheet 大区分以上 keeps level 2 and above",
                                StatementKind::BalanceSheet, 2, 0, 1, "10000,10990,20990,30900,30990"},
                      RangeCase{"net assets without zero lines", StatementKind::NetAssets, 0, 1, 1,
                                "40000,41000,41100,41990,51000,51990,62900,62910,62920,70000,79900"},
                      RangeCase{"net assets 中区分以上 keeps the brought-forward line",
                                StatementKind::NetAssets, 1, 0, 1,
                                "40000,41000,41100,41990,51000,51990,62900,62910,62920,70000,79900"},
                      RangeCase{"net assets 大区分以上", StatementKind::NetAssets, 2, 0, 1,
                                "40000,41990,51990,62900,62910,62920,70000,79900"},
                      RangeCase{"receipts and payments 大区分以上", StatementKind::Funds, 2, 0, 1,
                                "*****,*****,*****,#1020,#0020"}));

// A statement line for the zero-line table: name (its indentation is the depth), level,
// nature, role and the two compared figures (the current one and the one beside it).
StatementLine line(const char* name, std::optional<int> flgA, int flgC = 1, int flgG = 0, long long now = 0,
                   long long other = 0) {
    // `code` is the trimmed name, so the test cases can find a line by its text. `flgB` is fixed
    // at 2 here; tests that need another value set it afterwards. `closing` and `before` both take
    // `now`, and `budget` takes `other`. `variance` is `closing` less `budget`, so 受取会費 (100, 80)
    // has a variance of 20.
    StatementLine l;
    l.name = QString::fromUtf8(name);
    l.code = l.name.trimmed();
    l.flgA = flgA;
    l.flgB = 2;
    l.flgC = flgC;
    l.flgG = flgG;
    l.closing = l.before = Money::fromYen(now);
    l.budget = Money::fromYen(other);
    l.variance = l.closing - l.budget;
    return l;
}

// The net-assets statement of the zero-line table: a section with figures, a section whose
// lines are all zero, a heading with no line at all, the inter-unit transfers and the result
// and balance lines.
std::vector<StatementLine> zeroLineChart() {
    // Levels as used here: 9 for headings, 0 for details, 3 for totals, 7 for results. The
    // transfer lines carry `flgG` 30; 他会計への繰出額 alone has `flgC` 0, which is the one subtracted
    // when the transfers are merged. （３）基金 has no line of its own before the next top-level line,
    // and Ⅴ's only line is zero.
    return {line("Ⅰ　一般正味財産増減の部", 9),
            line("　（１）経常収益", 9),
            line("　　　受取会費", 0, 1, 0, 100, 80),
            line("　　　雑収益", 0),
            line("　　経常収益計", 3, 1, 0, 100, 80),
            line("　（２）経常外収益", 9),
            line("　　　固定資産売却益", 0),
            line("　　経常外収益計", 3),
            line("　　他会計振替額", 9),
            line("　　　他会計からの繰入額", 0, 1, 30, 2000, 500),
            line("　　　他会計への繰出額", 0, 0, 30, 300),
            line("　　　当期一般正味財産増減額", 7, 1, 114, 1800, 580),
            line("　　　一般正味財産期首残高", 0, 1, 112),
            line("　（３）基金", 9),
            line("Ⅳ　予備費支出", 0),
            line("Ⅴ　他会計振替額", 9),
            line("　　他会計からの繰入金収入", 0, 1, 30),
            line("　　　当期収支差額", 7, 1, 0, 1800, 580)};
}

// Joins the printed names with "|". A printed line whose `standsFor` is not empty, which is a line
// merged from others, also gets "=" plus its first two amounts, so the expected strings show the
// merged figures.
QString printedNames(const std::vector<StatementLine>& lines, StatementKind kind, int zeroLines) {
    StatementPrintSettings s;
    s.zeroLines = zeroLines;
    QStringList out;
    const auto printed = printedStatementLines(lines, kind, s);
    for (const auto& p : printed)
        if (p.printed)
            out << p.name + (p.standsFor.empty() ? QString()
                                                 : QStringLiteral("=") + p.amounts[0].format() +
                                                       QStringLiteral("/") + p.amounts[1].format());
    return out.join(QChar(u'|'));
}

// Detail lines go when zero; totals, result and balance lines and top-level lines always
// print; a heading prints only with a line of its section; the transfers print as one signed
// line on the net-assets statement.
TEST(StatementsPrint, ZeroLineRuleKeepsSectionsWhole) {
    // Each case gives a statement kind, a zero-line choice and the expected output of
    // `printedNames` for the same chart.
    struct Case {
        const char* what;
        StatementKind kind;
        int zeroLines;
        const char* printed;
    };
    // The merged transfer line reads 1,700/500: 2,000 received less 300 paid out in the first
    // figure, and 500 less 0 in the second. Ⅴ's merged line is 0/0 because 繰入金収入 is zero. On the
    // net-assets statement the lines after the transfers print with one leading full-width space
    // fewer than in the chart. On receipts and payments they keep their chart names, and 他会計振替額
    // prints without figures. 雑収益 and 固定資産売却益 go when zero, but 経常外収益計 stays as a total and keeps
    // its heading in. （３）基金 goes in both zero-line cases.
    const Case cases[] = {
        {"net assets, zero lines left out", StatementKind::NetAssets, 1,
         "Ⅰ　一般正味財産増減の部|　（１）経常収益|　　　受取会費|　　経常収益計|　（２）経常外収益|"
         "　　経常外収益計|　　他会計振替額=1,700/500|　　当期一般正味財産増減額|　　一般正味財産期首残高|"
         "Ⅳ　予備費支出|Ⅴ　他会計振替額=0/0|　　当期収支差額"},
        {"net assets, every line", StatementKind::NetAssets, 0,
         "Ⅰ　一般正味財産増減の部|　（１）経常収益|　　　受取会費|　　　雑収益|　　経常収益計|"
         "　（２）経常外収益|　　　固定資産売却益|　　経常外収益計|　　他会計振替額=1,700/500|"
         "　　当期一般正味財産増減額|　　一般正味財産期首残高|Ⅳ　予備費支出|Ⅴ　他会計振替額=0/0|"
         "　　当期収支差額"},
        {"receipts and payments keep the transfer lines; an empty section goes", StatementKind::Funds, 1,
         "Ⅰ　一般正味財産増減の部|　（１）経常収益|　　　受取会費|　　経常収益計|　（２）経常外収益|"
         "　　経常外収益計|　　他会計振替額|　　　他会計からの繰入額|　　　他会計への繰出額|"
         "　　　当期一般正味財産増減額|　　　一般正味財産期首残高|Ⅳ　予備費支出|　　　当期収支差額"},
    };
    const std::vector<StatementLine> chart = zeroLineChart();
    for (const Case& c : cases)
        EXPECT_EQ(printedNames(chart, c.kind, c.zeroLines).toStdString(), c.printed) << c.what;
}

// The balance sheet numbers its parts and brackets the うち lines; the receipts-and-payments
// statement prints 差異 as budget less result.
TEST(StatementsPrint, BalanceSheetPartsAndFundsVariance) {
    // Balance-sheet parts are the `flgA` 9 lines; the `flgA` 10 line is the one expected to be
    // bracketed.
    std::vector<StatementLine> sheet = {line("資産の部", 9),
                                        line("　　現金", 0, 0, 1, 50),
                                        line("資産合計", 4, 0, 0, 50),
                                        line("Ⅱ　負債の部", 9),
                                        line("負債合計", 4, 1),
                                        line("正味財産の部", 9),
                                        line("　（うち基本財産への充当額）", 10, 1, 921, 20)};
    // Every line gets `flgB` 1, unlike the 2 set by `line()`.
    for (auto& l : sheet)
        l.flgB = 1;
    const auto printed = printedStatementLines(sheet, StatementKind::BalanceSheet, StatementPrintSettings{});
    // Part numbers go by position among the three parts: Ⅰ, then Ⅲ for the third part, whether or
    // not the chart already numbered the part in between.
    EXPECT_EQ(printed[0].name, "Ⅰ　資産の部");
    EXPECT_EQ(printed[3].name, "Ⅱ　負債の部"); // numbered by the chart already
    EXPECT_EQ(printed[5].name, "Ⅲ　正味財産の部");
    EXPECT_TRUE(printed[6].bracketed);
    EXPECT_FALSE(printed[1].bracketed);

    // Budget 600 and result 500 print as 600, 500 and 100. The stored variance is result less
    // budget, 500 − 600 = −100, and is left unchanged.
    const StatementLine funds = line("　　会費収入", 0, 1, 0, 500, 600);
    const auto f = printedStatementLines({funds}, StatementKind::Funds, StatementPrintSettings{});
    EXPECT_EQ(f[0].amounts[0].format(), "600"); // 予算額 (A)
    EXPECT_EQ(f[0].amounts[1].format(), "500"); // 決算額 (B)
    EXPECT_EQ(f[0].amounts[2].format(), "100"); // 差異 (A-B)
    EXPECT_EQ(funds.variance.format(), "-100"); // the stored 差異 keeps its sign
}

// Paper marks a negative amount with △ (or "-" when chosen) and brackets the うち lines; the
// CSV keeps plain signed numbers so a spreadsheet can add them up.
TEST(StatementsPrint, NegativesAndBracketsOnPaperOnly) {
    Statements st;
    // A bracketed balance-sheet line with current 20, previous 30 and change −10, alongside a
    // net-assets detail at −50 against 0.
    StatementLine share = line("　（うち基本財産への充当額）", 10, 1, 921, 20);
    share.flgB = 1;
    share.before = Money::fromYen(30); // 前年度
    share.variance = Money::fromYen(-10);
    st.lines[static_cast<std::size_t>(StatementKind::BalanceSheet)] = {share};
    st.lines[static_cast<std::size_t>(StatementKind::NetAssets)] = {line("　　雑収益", 0, 1, 0, -50, 0)};
    // Both `negatives` choices are run, and the CSV line is checked to be the same for each. Only
    // the paper cells change between △ and "-".
    for (int negatives : {0, 1}) {
        StatementPrintSettings s;
        s.negatives = negatives;
        const ReportTable na = statementTable(st, StatementKind::NetAssets, {.print = s});
        const ReportDocument doc = reportAsPages(na);
        ASSERT_EQ(doc.rows.size(), 1u);
        // Both the current and the difference cells are −50, because the difference is −50 − 0.
        EXPECT_EQ(doc.rows[0].cells[1], negatives == 0 ? "△50" : "-50");
        EXPECT_EQ(doc.rows[0].cells[3], negatives == 0 ? "△50" : "-50");
        const QString csv = cp932::decode(reportAsCsv({na}).bytes());
        EXPECT_TRUE(csv.contains(QStringLiteral("\"　　雑収益\",-50,0,-50"))) << csv.toStdString();
    }
    const ReportTable bs =
        statementTable(st, StatementKind::BalanceSheet, {.print = StatementPrintSettings{}});
    const ReportDocument doc = reportAsPages(bs);
    ASSERT_EQ(doc.rows.size(), 1u);
    // The bracketed line wraps every amount, the sign mark included, while its CSV row stays 20,
    // 30, −10.
    EXPECT_EQ(doc.rows[0].cells.mid(1), (QStringList{"(20)", "(30)", "(△10)"}));
    EXPECT_TRUE(cp932::decode(reportAsCsv({bs}).bytes()).contains(QStringLiteral(",20,30,-10")));
}

// The three statements of one printout number their pages through; the page header names
// the accounting unit as 会計区分 (the whole corporation for the total) and carries the seal
// boxes only where "決裁欄" asks for them.
TEST_F(StatementsPrintUnit, OnePrintoutOfTheThreeStatements) {
    runYear();
    const Statements st = loadStatements(session.www);
    StatementPrintSettings s;
    // Page numbering should start at 3 on the first table and continue through the other two.
    s.firstPage = 3;
    std::vector<ReportTable> tables = statementTables(session, st, s);
    ASSERT_EQ(tables.size(), 3u);
    // Each table's first page number is the previous one plus the page count of the previous
    // table, as laid out by `paginate`.
    int next = 3;
    for (const ReportTable& t : tables) {
        EXPECT_EQ(t.page.firstPageNumber, next) << t.caption.toStdString();
        next += paginate(reportAsPages(t)).count();
        EXPECT_EQ(t.header.unitLabel, "会計区分");
        EXPECT_EQ(t.header.unitName, "本部");
    }
    // With default settings only the third table carries a seal box.
    EXPECT_TRUE(tables[0].header.seals[0].isEmpty());
    EXPECT_TRUE(tables[1].header.seals[0].isEmpty());
    EXPECT_EQ(tables[2].header.seals[0], "理事長");

    // With these two values the box moves from the third table to the first.
    s.sealsOnFiled = 0;
    s.sealsOnFunds = 1;
    tables = statementTables(session, st, s);
    EXPECT_EQ(tables[0].header.seals[0], "理事長");
    EXPECT_TRUE(tables[2].header.seals[0].isEmpty());

    // Selecting unit 0 under the total's name makes the header name the whole corporation.
    session.setCurrentUnit(0, QStringLiteral("合　計"));
    EXPECT_EQ(statementReportHeader(session, st, StatementKind::NetAssets).unitName, "法人全体");
}

TEST_F(StatementsPrintUnit, SettingsRoundTripThroughRegist201) {
    // With no saved row, loading gives the default settings.
    EXPECT_EQ(loadStatementPrintSettings(session.hm), StatementPrintSettings{});
    StatementPrintSettings s;
    s.zeroLines = 0;
    s.range = 2;
    s.pageBreak = 0;
    s.pageNumbers = 1;
    s.majorZero = 0;
    s.shading = 3;
    s.rowHeight = 20;
    s.nameFontSize = 11;
    s.firstPage = 5;
    s.amountFontSize = 8;
    s.negatives = 1;
    s.sealsOnFiled = 0;
    s.sealsOnFunds = 1;
    saveStatementPrintSettings(session.hm, s);
    EXPECT_EQ(loadStatementPrintSettings(session.hm), s);
    // `firstPage` is stored as text in column S3 of the Regist row with ID 201.
    EXPECT_EQ(session.hm.scalar(QStringLiteral("SELECT \"S3\" FROM \"Regist\" WHERE \"ID\"=201")).toString(),
              "5");
    s.firstPage = 2;
    saveStatementPrintSettings(session.hm, s);
    // Saving again updates that row rather than adding a second one.
    EXPECT_EQ(session.hm.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Regist\" WHERE \"ID\"=201")).toInt(),
              1);
    EXPECT_EQ(loadStatementPrintSettings(session.hm).firstPage, 2);
    // Applying the settings copies them to the session: `zeroLines` 0 becomes `zeroHideLevel` 3,
    // `range` 2 becomes `printSmallAccounts` 2, and `shading` 3 is passed through.
    applyStatementPrintSettings(session, s);
    EXPECT_EQ(session.zeroHideLevel, 3);
    EXPECT_EQ(session.printSmallAccounts, 2);
    EXPECT_EQ(session.printShading, 3);

    // Unreadable stored values fall back to defaults: text "x" in S3 gives page 1, and 7 in P2
    // gives range 0. `shading`, stored elsewhere, stays 3.
    session.hm.run(QStringLiteral("UPDATE \"Regist\" SET \"S3\"='x', \"P2\"=7 WHERE \"ID\"=201"));
    const StatementPrintSettings bad = loadStatementPrintSettings(session.hm);
    EXPECT_EQ(bad.firstPage, 1);
    EXPECT_EQ(bad.range, 0);
    EXPECT_EQ(bad.shading, 3);
}

TEST_F(StatementsPrintUnit, LayoutABalanceSheetGroupsSidesAndPrintsTheFootnote) {
    runYear();
    const Statements st = loadStatements(session.www);
    StatementPrintSettings s;
    s.shading = 1;
    ReportDocument doc = reportAsPages(statementTable(
        st, StatementKind::BalanceSheet,
        {.print = s, .header = statementReportHeader(session, st, StatementKind::BalanceSheet)}));
    // Layout A's balance-sheet header has only an "as at" date and no period start.
    EXPECT_EQ(doc.header.title, "貸  借  対  照  表");
    EXPECT_EQ(doc.header.periodFrom, "");
    EXPECT_EQ(doc.header.periodTo, "平成28年3月31日現在");
    EXPECT_TRUE(doc.header.subtitle.endsWith("（単位　　円）")) << doc.header.subtitle.toStdString();
    EXPECT_EQ(doc.header.unitName, "本部");
    QStringList captions;
    for (const auto& c : doc.columns)
        captions << c.caption;
    EXPECT_EQ(captions.join('|'), "科　　　目|当　年　度|前　年　度|増　　　　減");
    // The default page-break choice keeps both sides on the same page.
    EXPECT_FALSE(doc.newPageOnGroup);
    // Ten rows are printed, the lines left after zero lines are dropped. The assets rows are group
    // "0", the rest group "1", and the last row is bold. Shading 1 does not shade the first row.
    ASSERT_EQ(doc.rows.size(), 10u);
    EXPECT_EQ(doc.rows[1].cells, (QStringList{"　現金", "1,300", "1,000", "300"}));
    EXPECT_EQ(doc.rows[0].group, "0");
    EXPECT_EQ(doc.rows.back().group, "1");
    EXPECT_TRUE(doc.rows.back().bold);
    EXPECT_FALSE(doc.rows[0].shaded);
    // The footer keeps a page-number placeholder that is filled in per page when rendering.
    EXPECT_EQ(doc.footer, "- [PAGE#] -");

    // `pageBreak` 0 starts a new page at each group.
    s.pageBreak = 0;
    QFile f(footnoteFile(session));
    EXPECT_EQ(QFileInfo(f).fileName(), "cyuki1.txt");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(f).absolutePath()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The footnote file is written in CP932 with CRLF endings and a trailing blank line.
    f.write(cp932::encode(QStringLiteral("１．重要な会計方針\r\n（１）有価証券の評価基準\r\n\r\n")));
    f.close();
    doc = reportAsPages(
        statementTable(st, StatementKind::BalanceSheet,
                       {.print = s, .header = ReportHeader{}, .footnotes = footnoteLines(session)}));
    EXPECT_TRUE(doc.newPageOnGroup);
    const QStringList printed = names(doc);
    // 10 statement rows, then （注） and the two note lines. The trailing blank line is not printed.
    ASSERT_EQ(printed.size(), 13);
    EXPECT_EQ(printed.mid(10), (QStringList{"（注）", "１．重要な会計方針", "（１）有価証券の評価基準"}));
    // The notes join group "1", and no rule is drawn between note lines.
    EXPECT_EQ(doc.rows[10].group, "1");
    EXPECT_FALSE(doc.rows[11].ruleAbove);
}

TEST_F(StatementsPrintUnit, LayoutAOfTheOtherStatements) {
    runYear();
    const Statements st = loadStatements(session.www);
    const StatementPrintSettings s;
    const ReportDocument na = reportAsPages(
        statementTable(st, StatementKind::NetAssets,
                       {.print = s, .header = statementReportHeader(session, st, StatementKind::NetAssets)}));
    EXPECT_EQ(na.header.title, "正 味 財 産 増 減 計 算 書");
    // Single-digit months and days are padded with a space to line the dates up.
    EXPECT_EQ(na.header.periodFrom, "平成27年 4月 1日から");
    EXPECT_EQ(na.header.periodTo, "平成28年 3月31日まで");
    EXPECT_EQ(na.columns[1].caption, "当年度");
    EXPECT_EQ(na.columns[2].caption, "前年度");
    EXPECT_TRUE(names(na).contains("　　消耗品費")) << names(na).join('|').toStdString();
    const ReportDocument funds =
        reportAsPages(statementTable(st, StatementKind::Funds, {.print = s, .header = ReportHeader{}}));
    EXPECT_EQ(funds.header.title, "収　支　計　算　書");
    EXPECT_FALSE(funds.newPageOnGroup);
    // The receipts-and-payments first row has an empty 摘要 cell after the three amounts.
    EXPECT_EQ(funds.rows.front().cells, (QStringList{"会費収入", "600", "500", "100", ""}));
    for (const auto& r : funds.rows)
        EXPECT_TRUE(r.group.isEmpty());
}

TEST(StatementsPrint, PageNumbersStartAtTheFirstPageNumber) {
    StatementPrintSettings s;
    s.firstPage = 5;
    // `setStatementPageNumbers` is applied to a default page setup.
    ReportTable::PageSetup doc;
    setStatementPageNumbers(doc, s);
    // Page index 0 plus the first page number 5 prints as "- 5 -", and index 2 as "- 7 -".
    EXPECT_EQ(pageFooterText(doc.footer, 0 + doc.firstPageNumber, 3), "- 5 -");
    EXPECT_EQ(pageFooterText(doc.footer, 2 + doc.firstPageNumber, 3), "- 7 -");
    // `pageNumbers` 1 turns page numbers off by clearing the footer.
    s.pageNumbers = 1;
    setStatementPageNumbers(doc, s);
    EXPECT_EQ(doc.footer, "");
}

TEST_F(StatementsPrintUnit, CsvHoldsThePrintedLinesOfTheThreeStatements) {
    runYear();
    const Statements st = loadStatements(session.www);
    const StatementPrintSettings s;
    // The CSV is CP932 with CRLF line ends: each statement starts with its caption line, then a
    // header whose first column is the line code.
    const QStringList lines =
        cp932::decode(reportAsCsv(statementTables(session, st, s)).bytes()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[0], "\"貸借対照表\"");
    EXPECT_EQ(lines[1], "\"code\",\"科　　　目\",\"当　年　度\",\"前　年　度\",\"増　　　　減\"");
    // Amounts are plain numbers without thousands separators. The zero 10500 line, which the paper
    // leaves out under default settings, is absent too.
    EXPECT_TRUE(lines.contains("\"10100\",\"　現金\",1300,1000,300")) << lines.join('\n').toStdString();
    EXPECT_FALSE(lines.contains("\"10500\",\"　敷金\",0,0,0"));
    EXPECT_TRUE(lines.contains("\"51000\",\"　　消耗品費\",100,0,100"));
    EXPECT_TRUE(lines.contains("\"正味財産増減計算書\""));
    EXPECT_TRUE(lines.contains("\"41000\",\"会費収入\",600,500,100,\"\"")) << lines.join('\n').toStdString();

    const QString file = folders.path(QStringLiteral("statements.csv"));
    RecordingPrompter prompter;
    // `statementsReport` uses the settings saved for the session, here the defaults, so the file
    // must match the CSV built from default settings.
    ASSERT_TRUE(writeReportAsked(statementsReport(session), ReportFormat::Csv, file, prompter));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), reportAsCsv(statementTables(session, st, s)).bytes());
    f.close();
    // Writing to the same name again asks before overwriting; answering No returns false and
    // writes nothing.
    prompter.answers.push_back(Answer::No);
    EXPECT_FALSE(writeReportAsked(statementsReport(session), ReportFormat::Csv, file, prompter));
    EXPECT_EQ(prompter.last(), "同名のファイルがあります。上書をしてもよいですか？");
}

TEST_F(StatementsPrintUnit, PdfNeedsAGraphicsEnvironment) {
    runYear();
    RecordingPrompter prompter;
    // This binary is expected to throw `K9Error` when asked for PDF output.
    EXPECT_THROW(writeReportAsked(statementsReport(session), ReportFormat::Pdf,
                                  folders.path(QStringLiteral("s.pdf")), prompter),
                 K9Error);
}

} // namespace
} // namespace k9::test
