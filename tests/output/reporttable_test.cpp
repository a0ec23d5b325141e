// SPDX-License-Identifier: GPL-3.0-or-later
// The report table and its renderers: which columns and rows each output takes, the texts of
// typed cells per output, the CSV lines (one table, several tables, summary), the printed
// document (captions, widths, alignment, weights, page hints), the workbook with one sheet
// per table, and writeReport choosing the format.
#include "output/reportrenderers.h"
#include "output/spreadsheet.h"
#include "store/cp932.h"
#include "support/fixture.h"
#include "support/xlsxread.h"

#include <QFile>
#include <gtest/gtest.h>

namespace k9::test {
namespace {

// Converts to std::string so gtest prints the texts of a failing comparison readably.
std::string s(const QString& q) {
    return q.toStdString();
}

using Kind = ReportColumnKind;

// A small report: a code for the files only, a name with a printed caption of its own, an
// amount, a ratio, and a printed-only difference; three lines, a screen-only line, and a
// printed total row; a check pair in the summary.
ReportTable sample() {
    // Columns: 0 goes to files only, 1 has its own printed caption, 2 is an amount, 3 is a ratio,
    // and 4 is printed only, centred. Rows: two plain lines, a line for the grid outputs only, a
    // subtotal, and a printed-only total. The summary holds two amount items for every output and
    // one text item for CSV only.
    ReportTable t;
    t.caption = QStringLiteral("正味財産増減計算書");
    t.header.title = QStringLiteral("正 味 財 産 増 減 計 算 書");
    t.page.rowHeight = 18;
    t.page.amountFontSize = 8;
    t.columns = {
        {.caption = QStringLiteral("code"), .outputs = kFileOutputs},
        {.caption = QStringLiteral("科目名"), .printCaption = QStringLiteral("科　　　目"), .width = 200},
        {.caption = QStringLiteral("当年度"), .kind = Kind::Amount, .width = 100},
        {.caption = QStringLiteral("比"),
         .printCaption = QStringLiteral("率"),
         .kind = Kind::Ratio,
         .width = 40},
        {.caption = QStringLiteral("増減"),
         .kind = Kind::Amount,
         .width = 100,
         .printAlign = Qt::AlignHCenter,
         .outputs = ReportOutput::Print},
    };
    // Builds a row of five cells in column order: code, name, amount, ratio and difference.
    auto line = [](const char* code, const QString& name, Money amount, std::optional<double> ratio,
                   Money diff) {
        return ReportTable::Row{.cells = {ReportCell::ofText(QString::fromLatin1(code)),
                                          ReportCell::ofText(name), ReportCell::ofAmount(amount),
                                          ReportCell::ofRatio(ratio), ReportCell::ofAmount(diff)}};
    };
    t.rows.push_back(
        line("41000", QStringLiteral("　受取会費"), Money::fromYen(1234567), 50.0, Money::fromYen(5)));
    // Money() is an empty amount, which writes as nothing, unlike Money::zero(), which writes "0".
    // The quotes in the name exercise CSV quote doubling.
    t.rows.push_back(line("41100", QStringLiteral("　\"雑\"収益"), Money(), 33.33, Money::fromYen(-3)));
    ReportTable::Row hidden = line("41200", QStringLiteral("　寄付金"), Money::zero(), std::nullopt, Money());
    // Grid outputs take this row on screen, in CSV and in the sheet, but not on paper (rowsFor
    // Print skips index 2).
    hidden.outputs = kGridOutputs;
    t.rows.push_back(hidden);
    // A ratio of −0.04 shows as "0" on screen but as "-0.0" in CSV.
    ReportTable::Row subtotal =
        line("49000", QStringLiteral("経常収益計"), Money::fromYen(1234567), -0.04, Money());
    subtotal.emphasis = ReportEmphasis::Subtotal;
    subtotal.bold = true;
    subtotal.shading = reportShading();
    subtotal.gridText = Qt::red;
    subtotal.keepWithNext = true;
    subtotal.group = QStringLiteral("Ⅰ");
    t.rows.push_back(subtotal);
    // Only three cells are given. Cells 3 and 4 lie past the row's end and read as empty, both in
    // cell() and on the printed page.
    ReportTable::Row total{.cells = {ReportCell{}, ReportCell::ofText(QStringLiteral("合　　計")),
                                     ReportCell::ofAmount(Money::fromYen(1234567))}};
    total.emphasis = ReportEmphasis::Total;
    total.outputs = ReportOutput::Print;
    total.ruleAbove = false;
    total.keepWithPrevious = true;
    t.rows.push_back(total);
    // The third item has an empty label and reaches CSV only. In the CSV line it writes just its
    // value, "一致".
    t.summary = {{QStringLiteral("借方合計"), ReportCell::ofAmount(Money::fromYen(10)), kEveryOutput},
                 {QStringLiteral("貸方合計"), ReportCell::ofAmount(Money::fromYen(10)), kEveryOutput},
                 {QString(), ReportCell::ofText(QStringLiteral("一致")), ReportOutput::Csv}};
    return t;
}

// Decodes the CP932 bytes and splits on CRLF. The final CRLF leaves an empty last element, which
// the expected lists include.
QStringList csvLines(const std::vector<ReportTable>& tables) {
    return cp932::decode(reportAsCsv(tables).bytes()).split(QStringLiteral("\r\n"));
}

TEST(ReportTable, EachOutputTakesItsColumnsAndRows) {
    const ReportTable t = sample();
    // Screen drops column 0 (files only) and column 4 (print only). Print keeps 4 but drops 0, and
    // CSV keeps 0 but drops 4.
    EXPECT_EQ(t.columnsFor(ReportOutput::Screen), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(t.columnsFor(ReportOutput::Print), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(t.columnsFor(ReportOutput::Csv), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(t.rowsFor(ReportOutput::Screen), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(t.rowsFor(ReportOutput::Print), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_TRUE(t.cell(t.rows[4], 4).isEmpty()); // past the row's cells
}

// Amounts are grouped with commas on screen and on paper but written plain in CSV. A raw value of
// 12345 writes as 1.2345, so the CSV keeps four decimal places of a yen. On screen, ratios drop a
// trailing ".0" and round −0.04 to "0"; on paper and in CSV they always keep one decimal. An
// integer or text cell ignores an amount column's formatting.
TEST(ReportTable, CellTextsFollowKindAndOutput) {
    const ReportTable::Column amount{.kind = Kind::Amount};
    const ReportTable::Column ratio{.kind = Kind::Ratio};
    const ReportTable::Column date{.kind = Kind::Date};
    const ReportTable::Column shortDate{.kind = Kind::Date, .dateFormat = QStringLiteral("yy-MM-dd")};
    struct Case {
        ReportCell cell;
        const ReportTable::Column* column;
        ReportOutput output;
        const char* text;
    };
    const Case cases[] = {
        {ReportCell::ofAmount(Money::fromYen(-1234567)), &amount, ReportOutput::Screen, "-1,234,567"},
        {ReportCell::ofAmount(Money::fromYen(-1234567)), &amount, ReportOutput::Print, "-1,234,567"},
        {ReportCell::ofAmount(Money::fromYen(-1234567)), &amount, ReportOutput::Csv, "-1234567"},
        {ReportCell::ofAmount(Money::fromRaw(12345)), &amount, ReportOutput::Csv, "1.2345"},
        {ReportCell::ofAmount(Money::zero()), &amount, ReportOutput::Screen, "0"},
        {ReportCell::ofAmount(Money()), &amount, ReportOutput::Screen, ""},
        {ReportCell::ofRatio(50.0), &ratio, ReportOutput::Screen, "50"},
        {ReportCell::ofRatio(33.333), &ratio, ReportOutput::Screen, "33.3"},
        {ReportCell::ofRatio(-0.04), &ratio, ReportOutput::Screen, "0"},
        {ReportCell::ofRatio(50.0), &ratio, ReportOutput::Print, "50.0"},
        {ReportCell::ofRatio(50.0), &ratio, ReportOutput::Csv, "50.0"},
        {ReportCell::ofRatio(std::nullopt), &ratio, ReportOutput::Print, ""},
        {ReportCell::ofDate(QDate(2015, 4, 1)), &date, ReportOutput::Csv, "2015/04/01"},
        {ReportCell::ofDate(QDate(2015, 4, 1)), &shortDate, ReportOutput::Print, "15-04-01"},
        {ReportCell::ofDate(QDate()), &date, ReportOutput::Screen, ""},
        {ReportCell::ofInteger(std::optional<long long>(120001)), &amount, ReportOutput::Screen, "120001"},
        {ReportCell::ofInteger(std::optional<long long>()), &amount, ReportOutput::Screen, ""},
        {ReportCell::ofText(QStringLiteral("合　計")), &amount, ReportOutput::Print, "合　計"},
    };
    // Each failure is tagged with its expected text, so the failing case can be found in the
    // table.
    for (const Case& c : cases)
        EXPECT_EQ(s(reportCellText(c.cell, *c.column, c.output)), c.text) << c.text;
}

// On screen, text is left-aligned and amounts and ratios are right-aligned, all vertically
// centred. A column's printAlign changes only the Print alignment (column 4: right on screen,
// centred on paper).
TEST(ReportTable, AlignmentIsByKindOnScreenAndMayBeSetForPrint) {
    const ReportTable t = sample();
    EXPECT_EQ(reportAlignment(t.columns[1], ReportOutput::Screen), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(reportAlignment(t.columns[2], ReportOutput::Screen), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(reportAlignment(t.columns[3], ReportOutput::Screen), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(reportAlignment(t.columns[4], ReportOutput::Screen), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(reportAlignment(t.columns[4], ReportOutput::Print), Qt::AlignHCenter | Qt::AlignVCenter);
}

// A single table has no caption line, so its first line is the header. Headers use the screen
// captions, not the printed ones. Texts are quoted with inner quotes doubled and numbers are bare.
// The grid-only row is written; the printed-only total is not. The summary is a single line of
// label, value pairs.
TEST(ReportAsCsv, OneTableIsHeaderRowsAndSummary) {
    const QStringList lines = csvLines({sample()});
    const QStringList expected = {
        "\"code\",\"科目名\",\"当年度\",\"比\"",
        "\"41000\",\"　受取会費\",1234567,50.0",
        "\"41100\",\"　\"\"雑\"\"収益\",,33.3",
        "\"41200\",\"　寄付金\",0,",
        "\"49000\",\"経常収益計\",1234567,-0.0",
        "\"借方合計\",10,\"貸方合計\",10,\"一致\"",
        "",
    };
    EXPECT_EQ(s(lines.join('\n')), s(expected.join('\n')));
}

// With two or more tables, each starts with its quoted caption, and an empty line separates them.
// The gap is found as the first empty line.
TEST(ReportAsCsv, SeveralTablesAreNamedAndSeparated) {
    ReportTable second;
    second.caption = QStringLiteral("収支計算書");
    second.columns = {{.caption = QStringLiteral("日付"), .kind = Kind::Date},
                      {.caption = QStringLiteral("No"), .kind = Kind::Integer}};
    second.rows = {{.cells = {ReportCell::ofDate(QDate(2016, 3, 31)), ReportCell::ofInteger(7)}},
                   {.cells = {ReportCell{}, ReportCell{}}}};
    const QStringList lines = csvLines({sample(), second});
    EXPECT_EQ(s(lines[0]), "\"正味財産増減計算書\"");
    EXPECT_EQ(s(lines[1]), "\"code\",\"科目名\",\"当年度\",\"比\"");
    const int gap = static_cast<int>(lines.indexOf(QString()));
    ASSERT_GT(gap, 0);
    EXPECT_EQ(s(lines[gap + 1]), "\"収支計算書\"");
    EXPECT_EQ(s(lines[gap + 2]), "\"日付\",\"No\"");
    EXPECT_EQ(s(lines[gap + 3]), "\"2016/03/31\",7");
    EXPECT_EQ(s(lines[gap + 4]), "\"\","); // blank texts stay quoted, blank numbers bare
}

// A character that CP932 has no code for makes the whole export throw EncodingError rather than
// write a lossy file.
TEST(ReportAsCsv, TextCp932CannotCarryIsRefused) {
    ReportTable t;
    t.columns = {{.caption = QStringLiteral("名")}};
    t.rows = {{.cells = {ReportCell::ofText(QStringLiteral("🙂"))}}};
    EXPECT_THROW(reportAsCsv({t}), EncodingError);
}

// The printed document takes columns 1 to 4. It uses printCaption where one is set and caption
// otherwise, and keeps widths and the amount flag. The grid-only row is dropped, leaving four
// rows: two lines, the subtotal and the total.
TEST(ReportAsPages, PrintedColumnsRowsAndHints) {
    const ReportDocument doc = reportAsPages(sample());
    EXPECT_EQ(s(doc.header.title), "正 味 財 産 増 減 計 算 書");
    EXPECT_EQ(doc.rowHeight, 18);
    EXPECT_EQ(doc.amountFontSize, 8);
    ASSERT_EQ(doc.columns.size(), 4u);
    EXPECT_EQ(s(doc.columns[0].caption), "科　　　目");
    EXPECT_EQ(s(doc.columns[1].caption), "当年度");
    EXPECT_EQ(s(doc.columns[2].caption), "率");
    EXPECT_EQ(doc.columns[0].width, 200);
    EXPECT_FALSE(doc.columns[0].amount);
    EXPECT_TRUE(doc.columns[1].amount);
    EXPECT_EQ(doc.columns[1].align, Qt::AlignRight);
    EXPECT_EQ(doc.columns[3].align, Qt::AlignHCenter);

    ASSERT_EQ(doc.rows.size(), 4u);
    EXPECT_EQ(doc.rows[0].cells, (QStringList{"　受取会費", "1,234,567", "50.0", "5"}));
    EXPECT_EQ(doc.rows[1].cells, (QStringList{"　\"雑\"収益", "", "33.3", "-3"}));
    EXPECT_EQ(doc.rows[0].kind, ReportRow::Kind::Detail);
    EXPECT_FALSE(doc.rows[0].fill.isValid());
    // A heading keeps with the next row; shading, weight and group carry over.
    EXPECT_EQ(doc.rows[2].kind, ReportRow::Kind::GroupHeader);
    EXPECT_EQ(doc.rows[2].fill, reportShading());
    EXPECT_TRUE(doc.rows[2].bold);
    EXPECT_EQ(s(doc.rows[2].group), "Ⅰ");
    EXPECT_EQ(doc.rows[3].kind, ReportRow::Kind::Total);
    EXPECT_FALSE(doc.rows[3].ruleAbove);
    EXPECT_TRUE(doc.rows[3].keepWithPrevious);
    EXPECT_EQ(doc.rows[3].cells, (QStringList{"合　　計", "1,234,567", "", ""}));
}

// One row height is divided into the probe's body height to get the rows per page. Group a takes
// perPage + 3 rows, that is pages 1 and 2. Group b starts on page 3, which is odd. Group c would
// then start on page 4, so page 4 is left empty and c goes to page 5.
TEST(ReportAsPages, GroupsOnOddPagesLeaveTheBackSideEmpty) {
    ReportTable t;
    t.columns = {{.caption = QStringLiteral("科目")}};
    t.page.newPageOnGroup = true;
    t.page.groupsOnOddPages = true;
    // Group "a" fills one page and a half, group "b" one row, group "c" one row.
    const ReportDocument probe = reportAsPages(t);
    const int perPage = static_cast<int>(reportGeometry(probe).bodyHeight() / probe.rowHeight);
    for (int i = 0; i < perPage + 3; ++i)
        t.rows.push_back({.cells = {ReportCell::ofText(QStringLiteral("a"))}, .group = QStringLiteral("a")});
    t.rows.push_back({.cells = {ReportCell::ofText(QStringLiteral("b"))}, .group = QStringLiteral("b")});
    t.rows.push_back({.cells = {ReportCell::ofText(QStringLiteral("c"))}, .group = QStringLiteral("c")});
    const ReportPages pages = paginate(reportAsPages(t));
    // a a | b (empty back) | c: groups b and c start on pages 3 and 5.
    ASSERT_EQ(pages.count(), 5);
    EXPECT_EQ(pages.pages[2], (std::vector<int>{perPage + 3}));
    EXPECT_TRUE(pages.pages[3].empty());
    EXPECT_EQ(pages.pages[4], (std::vector<int>{perPage + 4}));
}

// The rows of a form: a row several lines high takes that many row heights of its page, a row
// taller than a page fills a page of its own, and the form's printed attributes reach the pages.
TEST(ReportAsPages, TallRowsAndSealRowsOfForms) {
    // With the column header turned off, perPage counts body rows only. Each form is 2 +
    // (formLines − 6) + 4 = formLines row heights. For perPage 30, formLines is 11, and three
    // forms need 33 > 30 heights, so they take two pages.
    ReportTable t;
    t.columns = {{.caption = QStringLiteral("項目")}, {.caption = QStringLiteral("内容")}};
    t.page.columnHeader = false;
    const ReportDocument probe = reportAsPages(t);
    EXPECT_FALSE(probe.columnHeader);
    const int perPage = static_cast<int>(reportGeometry(probe).bodyHeight() / probe.rowHeight);
    ASSERT_GT(perPage, 12);
    // Three forms of (perPage / 3 + 1) heights each do not fit one page.
    const int formLines = perPage / 3 + 1;
    for (int f = 0; f < 3; ++f) {
        t.rows.push_back({.cells = {ReportCell::ofText(QStringLiteral("支出調書"))},
                          .spansColumns = true,
                          .outputs = ReportOutput::Print,
                          .lines = 2,
                          .printText = QColor(Qt::red),
                          .printFontScale = 1.5,
                          .printAlign = Qt::AlignHCenter});
        t.rows.push_back({.cells = {ReportCell::ofText(QStringLiteral("備考")),
                                    ReportCell::ofText(QStringLiteral("一行目\n二行目"))},
                          .lines = formLines - 6});
        t.rows.push_back({.cells = {ReportCell::ofText(QStringLiteral("決裁"))},
                          .outputs = ReportOutput::Print,
                          .lines = 4,
                          .seals = {QStringLiteral("理事長"), QString(), QStringLiteral("会計")},
                          .sealDiagonals = true});
    }
    // The print keeps all nine rows, the printed-only ones included, and copies each row's line
    // count, colour, font scale, span alignment, seals and diagonals.
    const ReportDocument doc = reportAsPages(t);
    ASSERT_EQ(doc.rows.size(), 9u);
    EXPECT_EQ(doc.rows[0].lines, 2);
    EXPECT_EQ(doc.rows[0].text, QColor(Qt::red));
    EXPECT_DOUBLE_EQ(doc.rows[0].fontScale, 1.5);
    EXPECT_EQ(doc.rows[0].spanAlign, Qt::AlignHCenter);
    EXPECT_EQ(doc.rows[2].seals, (QStringList{"理事長", "", "会計"}));
    EXPECT_TRUE(doc.rows[2].sealDiagonals);
    const ReportPages pages = paginate(doc);
    // The pages hold whole rows only, and every height is printed once.
    int heights = 0;
    // No page may hold more heights than perPage, and the sum over the pages must equal the forms'
    // total. A row is never split or repeated.
    for (const auto& page : pages.pages) {
        int used = 0;
        for (int r : page)
            used += doc.rows[static_cast<std::size_t>(r)].lines;
        EXPECT_LE(used, perPage);
        heights += used;
    }
    EXPECT_EQ(heights, 3 * formLines);
    EXPECT_EQ(pages.count(), 2);
    // A row taller than a page stands alone on its page.
    ReportTable tall = t;
    tall.rows = {{.cells = {ReportCell::ofText(QStringLiteral("a"))}},
                 {.cells = {ReportCell::ofText(QStringLiteral("b"))}, .lines = perPage + 5},
                 {.cells = {ReportCell::ofText(QStringLiteral("c"))}}};
    EXPECT_EQ(paginate(reportAsPages(tall)).pages, (std::vector<std::vector<int>>{{0}, {1}, {2}}));
    // Files keep the text of a tall row and leave the paper-only rows out.
    const QString csv = cp932::decode(reportAsCsv({t}).bytes());
    EXPECT_TRUE(csv.contains(QStringLiteral("\"一行目\n二行目\""))) << s(csv);
    EXPECT_FALSE(csv.contains(QStringLiteral("決裁"))) << s(csv);
}

// Two tables with the same caption get distinct sheet names; the second gets "(2)". Each sheet has
// its caption in A1 and headers on row 2, then grid rows from row 3 in the file columns code,
// name, amount and ratio.
TEST(ReportAsSheet, OneWorksheetPerTableWithTypedCells) {
    TempFolders dir;
    ReportTable second = sample();
    const QString file = dir.path("report.xlsx");
    reportAsSheet({sample(), second}, file);
    const QString workbook = QString::fromUtf8(zipPart(file, QStringLiteral("xl/workbook.xml")));
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"正味財産増減計算書\""))) << s(workbook);
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"正味財産増減計算書(2)\""))) << s(workbook);

    const auto cells = readCells(file, 2);
    const auto value = [&](const char* ref) {
        auto it = cells.find(QString::fromLatin1(ref));
        return it == cells.end() ? std::string("<none>") : s(it->second.value);
    };
    EXPECT_EQ(value("A1"), "正味財産増減計算書");
    EXPECT_EQ(value("A2"), "code");
    EXPECT_EQ(value("D2"), "比");
    EXPECT_EQ(value("C3"), "1234567");
    // Amounts and ratios are stored as numbers, not text. A ratio keeps the one-decimal value
    // 33.3.
    EXPECT_TRUE(cells.at(QStringLiteral("C3")).number);
    EXPECT_EQ(value("D4"), "33.3");
    EXPECT_TRUE(cells.at(QStringLiteral("D4")).number);
    EXPECT_EQ(value("C4"), "<none>"); // an empty amount is no cell
    EXPECT_EQ(value("B6"), "経常収益計");
    // After the four grid rows (the printed total is not in the sheet) the summary line with
    // its Sheet items ("一致" is for CSV only).
    EXPECT_EQ(value("A7"), "借方合計");
    EXPECT_EQ(value("B7"), "10");
    EXPECT_EQ(value("D7"), "10");
    EXPECT_EQ(value("E7"), "<none>");
}

// Format names are trimmed and case-insensitive, and each format's own name maps back to it.
TEST(WriteReport, FormatNamesAndFiles) {
    EXPECT_EQ(reportFormatFromName(QStringLiteral(" XLSX ")), ReportFormat::Xlsx);
    EXPECT_EQ(reportFormatFromName(QStringLiteral("csv")), ReportFormat::Csv);
    EXPECT_EQ(reportFormatFromName(QStringLiteral("pdf")), ReportFormat::Pdf);
    EXPECT_EQ(reportFormatFromName(QStringLiteral("txt")), std::nullopt);
    for (ReportFormat f : {ReportFormat::Csv, ReportFormat::Pdf, ReportFormat::Xlsx})
        EXPECT_EQ(reportFormatFromName(reportFormatName(f)), f);

    TempFolders dir;
    const QString csv = dir.path("r.csv");
    writeReport({sample()}, ReportFormat::Csv, csv);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The CSV written to disk is byte for byte what reportAsCsv returns.
    EXPECT_EQ(f.readAll(), reportAsCsv({sample()}).bytes());

    const QString xlsx = dir.path("r.xlsx");
    writeReport({sample()}, ReportFormat::Xlsx, xlsx);
    QFile x(xlsx);
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    // An xlsx file is a zip archive, so its first two bytes are "PK".
    EXPECT_EQ(x.read(2), QByteArray("PK"));

    // Without a graphics environment PDF is refused with a message; a folder that does not
    // exist fails the spreadsheet with the export message.
    EXPECT_THROW(writeReport({sample()}, ReportFormat::Pdf, dir.path("r.pdf")), K9Error);
    EXPECT_THROW(writeReport({sample()}, ReportFormat::Xlsx, dir.path("none/r.xlsx")), SpreadsheetError);
    EXPECT_THROW(writeReport({sample()}, ReportFormat::Csv, dir.path("none/r.csv")), K9Error);
}

} // namespace
} // namespace k9::test
