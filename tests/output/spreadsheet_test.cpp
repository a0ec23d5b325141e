// SPDX-License-Identifier: GPL-3.0-or-later
// The spreadsheet writer: a report table of plain columns written to .xlsx and read back from
// the file's XML parts (texts, amounts as numbers with the #,##0 format, dates, emphasis), its
// failure message, and where export files go.
#include "output/reportrenderers.h"
#include "output/spreadsheet.h"
#include "support/fixture.h"
#include "support/xlsxread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace k9;
using namespace k9::test;

namespace {

// Turns QStrings into std::string so gtest can print them when a comparison fails.
std::string s(const QString& q) {
    return q.toStdString();
}

using Cell = ReportCell;

// A table of text columns with the given headers: the cells carry their own types.
ReportTable plainTable(const QString& title, const QStringList& headers) {
    ReportTable t;
    t.caption = title;
    // Each column keeps the default kind, so the type written to the sheet comes from each cell.
    for (const QString& h : headers)
        t.columns.push_back({.caption = h});
    return t;
}

// Rows may have fewer cells than the table has columns; the total row below has three cells for
// five columns.
void addRow(ReportTable& t, std::vector<ReportCell> cells, ReportEmphasis emphasis) {
    ReportTable::Row row;
    row.cells = std::move(cells);
    row.emphasis = emphasis;
    t.rows.push_back(std::move(row));
}

// Three rows, one for each emphasis: Item, Subtotal and Total. The Subtotal row holds an empty
// cell and a zero Money, and the Total row leaves its first cell empty.
ReportTable sampleSheet() {
    ReportTable sheet = plainTable(QStringLiteral("勘定科目の一覧"),
                                   {QStringLiteral("科目ｺｰﾄﾞ"), QStringLiteral("科目名"),
                                    QStringLiteral("金額"), QStringLiteral("FlgA"), QStringLiteral("日付")});
    addRow(sheet,
           {Cell::ofText("10100"), Cell::ofText(QStringLiteral("　現金預金")),
            Cell::ofAmount(Money::fromYen(1234567)), Cell::ofInteger(0LL), Cell::ofDate(QDate(2015, 4, 1))},
           ReportEmphasis::Item);
    // D4 (empty) and E4 (a zero amount) are the cells checked below as not written.
    addRow(sheet,
           {Cell::ofText("20100"), Cell::ofText(QStringLiteral("①未払金")),
            Cell::ofAmount(Money::fromYen(-500)), Cell::empty(), Cell::ofAmount(Money())},
           ReportEmphasis::Subtotal);
    // The empty first cell still has to appear as A5, carrying the total's style.
    addRow(sheet,
           {Cell::empty(), Cell::ofText(QStringLiteral("合　計")), Cell::ofAmount(Money::fromYen(1234067))},
           ReportEmphasis::Total);
    return sheet;
}

} // namespace

TEST(Spreadsheet, WrittenFileIsAWorkbook) {
    test::TempFolders dir;
    const QString file = dir.path("out.xlsx");
    // reportAsSheet takes a list of tables; this test passes a single one.
    reportAsSheet({sampleSheet()}, file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_GT(f.size(), 1000);
    // An .xlsx file is a zip archive, so it begins with the zip signature "PK". The size check
    // guards against an empty archive.
    EXPECT_EQ(f.read(2), QByteArray("PK"));
}

TEST(Spreadsheet, CellsReadBackWithTheirTypes) {
    test::TempFolders dir;
    const QString file = dir.path("out.xlsx");
    reportAsSheet({sampleSheet()}, file);
    // readCells maps cell references to value, number flag and style index. readStyles gives each
    // style's number format and boldness.
    const auto cells = readCells(file);
    const Styles styles = readStyles(file);

    struct Expect {
        const char* ref;
        QString value;
        bool number;
    };
    // The caption fills row 1, the headers row 2 and the data starts at row 3. The date 2015-04-01
    // becomes the serial number 42095, and the integer 0 is written as the number 0, not as text.
    const Expect expected[] = {
        {"A1", QStringLiteral("勘定科目の一覧"), false}, {"A2", QStringLiteral("科目ｺｰﾄﾞ"), false},
        {"B2", QStringLiteral("科目名"), false},         {"E2", QStringLiteral("日付"), false},
        {"A3", QStringLiteral("10100"), false},          {"B3", QStringLiteral("　現金預金"), false},
        {"C3", QStringLiteral("1234567"), true},         {"D3", QStringLiteral("0"), true},
        {"E3", QStringLiteral("42095"), true}, // 2015-04-01 as a spreadsheet date
        {"B4", QStringLiteral("①未払金"), false},        {"C4", QStringLiteral("-500"), true},
        {"B5", QStringLiteral("合　計"), false},         {"C5", QStringLiteral("1234067"), true},
    };
    // Each expected cell must exist, hold the given text and be stored as a number or a string as
    // listed.
    for (const auto& e : expected) {
        auto it = cells.find(QString::fromLatin1(e.ref));
        ASSERT_NE(it, cells.end()) << e.ref;
        EXPECT_EQ(s(it->second.value), s(e.value)) << e.ref;
        EXPECT_EQ(it->second.number, e.number) << e.ref;
    }
    // Empty amounts and empty cells are not written on item lines.
    EXPECT_EQ(cells.count(QStringLiteral("D4")), 0u);
    EXPECT_EQ(cells.count(QStringLiteral("E4")), 0u);

    // Amounts carry the format #,##0 (built in as id 3, or written out); the date its own
    // yyyy/mm/dd format; whole numbers the general format.
    auto format = [&](const char* ref) {
        // Goes from the cell's style to its number format id. Id 3 is the built-in #,##0, and an
        // id with no written-out code comes back as its number, so D3's "0" means format id 0.
        const int id = styles.numFmtOfXf.at(static_cast<size_t>(cells.at(QString::fromLatin1(ref)).style));
        if (id == 3)
            return std::string("#,##0");
        auto it = styles.formatCodes.find(id);
        return it == styles.formatCodes.end() ? std::to_string(id) : s(it->second);
    };
    EXPECT_EQ(format("C3"), "#,##0");
    EXPECT_EQ(format("C4"), "#,##0");
    EXPECT_EQ(format("C5"), "#,##0");
    EXPECT_EQ(format("E3"), "yyyy/mm/dd");
    EXPECT_EQ(format("D3"), "0");

    // Emphasis: item plain, subtotal and total bold; the total's rule runs over blank cells.
    auto bold = [&](const char* ref) {
        // Boldness comes from the cell's style, looked up like the number format above.
        return bool(styles.boldOfXf.at(static_cast<size_t>(cells.at(QString::fromLatin1(ref)).style)));
    };
    EXPECT_FALSE(bold("B3"));
    EXPECT_TRUE(bold("B4"));
    EXPECT_TRUE(bold("B5"));
    // The header row is bold as well.
    EXPECT_TRUE(bold("A2"));
    // A5 exists even though its cell was empty, so that the total's rule spans the whole row.
    EXPECT_EQ(cells.count(QStringLiteral("A5")), 1u);
}

TEST(Spreadsheet, SheetWithoutTitleStartsWithTheHeaders) {
    test::TempFolders dir;
    ReportTable sheet = sampleSheet();
    // With no caption, the headers move up to row 1 and the data to row 2, and the sheet keeps the
    // name Sheet1.
    sheet.caption.clear();
    const QString file = dir.path("plain.xlsx");
    reportAsSheet({sheet}, file);
    const auto cells = readCells(file);
    EXPECT_EQ(s(cells.at(QStringLiteral("A1")).value), "科目ｺｰﾄﾞ");
    EXPECT_EQ(s(cells.at(QStringLiteral("C2")).value), "1234567");
    // zipPart reads one part of the archive, here the workbook's list of sheets.
    const QByteArray workbook = zipPart(file, QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(workbook.contains("name=\"Sheet1\""));
}

TEST(Spreadsheet, SheetIsNamedAfterTheTitleWithoutForbiddenCharacters) {
    test::TempFolders dir;
    // The brackets, slash, colon, asterisk and question mark are dropped from the title, leaving
    // "収支計算書2015" as the sheet name.
    const ReportTable sheet = plainTable(QStringLiteral("収支[計算]書/2015:*?"), {QStringLiteral("A")});
    const QString file = dir.path("named.xlsx");
    reportAsSheet({sheet}, file);
    const QString workbook = QString::fromUtf8(zipPart(file, QStringLiteral("xl/workbook.xml")));
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"収支計算書2015\""))) << s(workbook);
}

TEST(Spreadsheet, UnwritableFileFailsWithTheExportMessage) {
    test::TempFolders dir;
    // The folders on this path do not exist, so the file cannot be created.
    const QString file = dir.path("missing-folder/sub/out.xlsx");
    try {
        reportAsSheet({sampleSheet()}, file);
        // Reaching this line means reportAsSheet returned without throwing.
        FAIL() << "no error raised";
    } catch (const SpreadsheetError& e) {
        // The export message, then the file and the cause, in Japanese.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Ｅｘｃｅｌ出力中にエラーが発生しました。\n")))
            << s(e.message());
        EXPECT_TRUE(e.message().contains(QStringLiteral("out.xlsx"))) << s(e.message());
        // The message names the file, and its cause mentions the folder; the detail must not be
        // empty.
        EXPECT_TRUE(e.message().contains(QStringLiteral("フォルダ"))) << s(e.message());
        EXPECT_FALSE(e.detail().isEmpty());
    }
    // A failed export leaves no file behind.
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(Spreadsheet, ExportFolderIsUnderTheWorkFolder) {
    test::TempFolders dir;
    const QString work = dir.path("WKData/");
    const QString folder = spreadsheetExportFolder(work);
    // The export folder is "xlsx" under the work folder, cleaned and ending in a slash, and the
    // call creates it.
    EXPECT_EQ(s(folder), s(QDir::cleanPath(work + "xlsx") + '/'));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // With no work folder, exports go to the system's temp folder.
    EXPECT_EQ(s(spreadsheetExportFolder(QString())), s(QDir::cleanPath(QDir::tempPath()) + '/'));
}

TEST(Spreadsheet, ExportFileNamesNeverCollide) {
    test::TempFolders dir;
    // The space and the slash in the base name become underscores, followed by "_", a suffix and
    // ".xlsx".
    const QString first = uniqueSpreadsheetPath(dir.path(""), QStringLiteral("勘定科目 (B/S)"));
    EXPECT_TRUE(first.endsWith(QStringLiteral(".xlsx")));
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QStringLiteral("勘定科目_(B_S)_"))) << s(first);
    QFile f(first);
    // Creating the first file on disk makes the next call for the same name pick a different path.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString second = uniqueSpreadsheetPath(dir.path(""), QStringLiteral("勘定科目 (B/S)"));
    EXPECT_NE(s(first), s(second));
    // An empty base name falls back to the prefix "k9_".
    EXPECT_TRUE(QFileInfo(uniqueSpreadsheetPath(dir.path(""), QString())).fileName().startsWith("k9_"));
}
