// SPDX-License-Identifier: GPL-3.0-or-later
// The report table: the one shape every report of the program is computed into, and the one
// source of every way a report leaves the program.
//
//   compute once                       render many times (output/reportrenderers.h)
//   ───────────                        ──────────────────
//   ReportTable buildXxx(...)   ──►    ReportTableModel   the screen's grid (and its "エクセル出力")
//     columns: caption, kind,          reportAsPages      the banded printout: preview, printer, PDF, PNG
//              widths, outputs         reportAsCsv        CSV through the one CsvWriter
//     rows:    typed cells,            reportAsSheet      xlsx through the one spreadsheet writer
//              emphasis, hints         writeReport        csv | pdf | xlsx chosen in one place
//
// A report is one function that reads the books (usually the totals engine's work tables)
// and returns a ReportTable, or a list of them (one per tab, per statement, per account).
// That function decides every figure, every total row and which lines appear; renderers
// only format and lay out what they are given and never add amounts. Because the grid, the
// printout and the files come from the same table, they cannot disagree.
//
// A minimal report:
//
//     ReportTable t;
//     t.caption = QStringLiteral("補助科目集計");            // tab, sheet name, CSV title line
//     t.header = unitReportHeader(session, QStringLiteral("補助科目による金額集計"));
//     t.columns = {
//         {.caption = QStringLiteral("科目名"), .width = 150},
//         {.caption = QStringLiteral("残高合計"), .printCaption = QStringLiteral("当　残　高"),
//          .kind = ReportColumnKind::Amount, .width = 95},
//     };
//     for (const auto& l : lines)
//         t.rows.push_back({.cells = {ReportCell::ofText(l.name), ReportCell::ofAmount(l.closing)}});
//     ReportTable::Row total{.cells = {ReportCell::ofText(QStringLiteral("合　　計")),
//                                      ReportCell::ofAmount(sum)}};    // the builder adds, once
//     total.emphasis = ReportEmphasis::Total;
//     total.outputs = ReportOutput::Print;                      // the screen shows it in a box
//     t.rows.push_back(total);
//     t.summary.push_back({QStringLiteral("残高合計"), ReportCell::ofAmount(sum)});
//
// Where outputs differ (the printout shows fewer or other columns than the grid, a printed
// total row stands where the screen has a total box, print settings leave lines out that the
// grid shows), the table says so with `outputs` on the column, the row or the summary item.
// Never keep a second column list for another output.
#pragma once

#include "output/reportpages.h"
#include "store/money.h"

#include <QColor>
#include <QDate>
#include <QFlags>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace k9 {

// The outputs a column, a row or a summary item appears in.
enum class ReportOutput : unsigned {
    Screen = 0x1, // the report screen's grid (ReportTableModel)
    Print = 0x2,  // printed pages (reportAsPages): preview, printer, PDF, PNG
    Csv = 0x4,    // CSV files (reportAsCsv)
    Sheet = 0x8,  // xlsx files (reportAsSheet), the grid's "エクセル出力" included
};
Q_DECLARE_FLAGS(ReportOutputs, ReportOutput)
Q_DECLARE_OPERATORS_FOR_FLAGS(ReportOutputs)

// Every output.
inline constexpr ReportOutputs kEveryOutput = ReportOutputs(0xF);
// What the screen's grid shows and the files that copy the grid (CSV and xlsx).
inline constexpr ReportOutputs kGridOutputs = ReportOutputs(0x1 | 0x4 | 0x8);
// The two files.
inline constexpr ReportOutputs kFileOutputs = ReportOutputs(0x4 | 0x8);

// What a column holds; it decides the default alignment, the printed font and the format.
enum class ReportColumnKind {
    Text,    // left-aligned; the name font on paper; quoted in CSV
    Amount,  // yen: right-aligned "1,234,567" (CSV: plain "1234567"); the amount font
    Ratio,   // 比 in percent: right-aligned; the grid shows at most one decimal ("50", "33.3"),
             // printed pages and CSV exactly one ("50.0"); the amount font
    Date,    // "yyyy/MM/dd" (or the column's dateFormat); left-aligned; quoted in CSV
    Integer, // whole numbers (counts, voucher numbers): right-aligned; the amount font
};

// One typed cell. An amount stays a Money until a renderer formats it; an empty cell prints
// nothing (and writes an empty CSV item). A cell's kind normally matches its column's kind,
// but a cell may carry another kind (a caption in an amount column of a total row).
struct ReportCell {
    enum class Kind { Empty, Text, Amount, Ratio, Date, Integer };
    Kind kind = Kind::Empty;
    QString text;
    Money amount;
    double ratio = 0;
    QDate date;
    long long integer = 0;
    // An amount printed in parentheses, "(20,000,000)": a figure shown beside the addends
    // (a balance sheet's うち lines), not one of them. Grids and files show the plain amount.
    bool bracketed = false;

    static ReportCell empty() { return {}; }
    // An empty text gives an empty cell.
    static ReportCell ofText(const QString& text);
    // An empty Money gives an empty cell; 0 is a cell showing "0".
    static ReportCell ofAmount(Money amount);
    // nullopt gives an empty cell.
    static ReportCell ofRatio(std::optional<double> percent);
    // An invalid date gives an empty cell.
    static ReportCell ofDate(const QDate& date);
    static ReportCell ofInteger(long long value);
    static ReportCell ofInteger(std::optional<long long> value);

    bool isEmpty() const { return kind == Kind::Empty; }
    bool operator==(const ReportCell&) const = default;
};

// What a row is. The grid and the sheet show subtotals and totals in bold and the sheet
// draws a rule above a total; printed pages draw a total in bold under a heavy rule and
// leave the weight of other rows to Row::bold.
enum class ReportEmphasis { Item, Subtotal, Total };

struct ReportTable {
    struct Column {
        QString caption{};      // the grid's header, the CSV header and the sheet's header
        QString printCaption{}; // the printed column header; empty = caption
        ReportColumnKind kind = ReportColumnKind::Text;
        double width = 80;          // printed width, relative: the columns are fitted to the paper
        int gridWidth = 0;          // the grid's width in pixels; 0 = as wide as the content
        Qt::Alignment printAlign{}; // the printed alignment; empty = by kind (the grid always
                                    // aligns by kind: numbers right, the rest left)
        QString dateFormat{};       // for Date cells; empty = "yyyy/MM/dd"
        ReportOutputs outputs = kEveryOutput;
        QColor gridBackground{}; // the grid's background of the column's cells (a row's own
                                 // background wins); invalid = none
    };

    struct Row {
        std::vector<ReportCell> cells{}; // one per column, in column order; missing cells are empty
        ReportEmphasis emphasis = ReportEmphasis::Item;
        bool bold = false; // bold everywhere whatever the emphasis (a statement's major totals)
        // Printed background: reportShading() (output/reportpages.h) for the standard grey, any colour for a
        // layout's own; invalid = none. The grid does not show it.
        QColor shading{};
        QColor gridBackground{}; // the grid's background of the row; invalid = none
        QColor gridText{};       // the grid's text colour of the row (red: accounts with sub-accounts)
        // Page hints for the printout.
        QString group{};               // a change of group between two rows draws a heavy rule and,
                                       // with PageSetup::newPageOnGroup, starts a new page
        bool keepWithNext = false;     // a heading: never the last row of a page
        bool keepWithPrevious = false; // part of the block above: the block moves to the next
                                       // page whole when it would be cut and fits on a page
        bool ruleAbove = true;         // the thin rule between this row and the one above
        bool spansColumns = false;     // the first cell prints across the row (notes, headings)
        ReportOutputs outputs = kEveryOutput;
        // The printed form of a row of a form (voucher forms, receipt and payment statements);
        // the grid and the files ignore them. Seal rows, spacers and titles of a form are
        // usually paper only (outputs = ReportOutput::Print).
        int lines = 1;              // the printed height in row heights; texts wrap within it
        QStringList seals{};        // non-empty: a row of seal boxes, one per title (a blank
                                    // title still draws its box), at the right; the first
                                    // cell, when given, prints at the left as a label
        bool sealDiagonals = false; // a box whose title is blank is struck through diagonally
        QColor printText{};         // the printed text colour (a receipt's red title)
        double printFontScale = 1;  // the printed text size relative to the row's font
        Qt::Alignment printAlign{}; // a spanning row's horizontal alignment; empty = left
    };

    // A labelled figure beside the rows: the boxes under a grid ("借方合計", "累計合計"), and
    // in CSV one line after the rows (each label, when not empty, then its value). Printed
    // pages carry their totals as rows instead.
    struct SummaryItem {
        QString label{};
        ReportCell value{};
        ReportOutputs outputs = ReportOutput::Screen;
    };

    // The printed form beyond the rows: row height, fonts and page breaks.
    struct PageSetup {
        double rowHeight = 16;         // PrintRowHeight, in report pixels (1/96 inch)
        double nameFontSize = 9;       // PrintNameFontSize: text and date columns
        double amountFontSize = 9;     // PrintAmountFontSize: amount, ratio and integer columns
        bool newPageOnGroup = false;   // every group after the first starts a new page
        bool groupsOnOddPages = false; // with newPageOnGroup: a group starts on an odd page
                                       // (double-sided printing), an empty page put before it
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        QPageSize::PageSizeId pageSize = QPageSize::A4;             // the paper (A5 and B5 voucher forms)
        QString footer = QStringLiteral("[PAGE#] / [TOTALPAGES#]"); // empty: no page number
        int firstPageNumber = 1; // the number "[PAGE#]" gives on the first page
        // The space above the title, in report pixels (a print dialog's "上余白"); nullopt =
        // the standard margin.
        std::optional<double> topMargin{};
        // The printed table's width as a share (0–1) of the printable width, centred; nullopt =
        // the whole width (a list of two narrow columns is not stretched across the page).
        std::optional<double> tableShare{};
        // The sign a negative amount prints with on paper: "△" on statements that are filed;
        // empty = "-". Grids and files keep the minus sign, so spreadsheets can sum them.
        QString negativeMark{};
        // false: the printout has no column header band (a form whose rows carry their labels).
        bool columnHeader = true;
    };

    // The table's name on screen and in files: the tab caption, the sheet's name and title
    // line, and the title line of each table in a CSV file of several tables.
    QString caption{};
    // The name offered for the files the report is saved as (the preview's PDF, the
    // spreadsheet of "エクセル出力"), without extension; empty = the caption for the
    // spreadsheet and the printed title for the PDF.
    QString fileName{};
    // The printed page header: title, period, corporation and unit, seal boxes, subtitle
    // (output/reportheader.h fills it for the selected unit).
    ReportHeader header;
    PageSetup page;
    std::vector<Column> columns;
    std::vector<Row> rows;
    std::vector<SummaryItem> summary;

    // The indexes of the columns, and of the rows, that `output` takes, in table order.
    std::vector<int> columnsFor(ReportOutput output) const;
    std::vector<int> rowsFor(ReportOutput output) const;
    // The cell of a row in a column; an empty cell past the row's end.
    const ReportCell& cell(const Row& row, int column) const;
};

// The alignment of a column's cells on `output`, vertically centred: numbers (amounts,
// ratios, integers) right and the rest left, except that printed pages follow printAlign
// when it is set.
Qt::Alignment reportAlignment(const ReportTable::Column& column, ReportOutput output);

// The text of a cell as `output` shows it: amounts "1,234" (CSV: "1234", exact to the
// ten-thousandth when not whole yen), ratios as ReportColumnKind says, dates in the column's
// format, integers as digits, texts as they are; an empty cell gives "".
QString reportCellText(const ReportCell& cell, const ReportTable::Column& column, ReportOutput output);

// 比 as the grid shows it: at most one decimal ("50", "33.3", never "-0").
QString ratioText(double ratio);

// A column's caption on `output`: printCaption on printed pages when it is set.
QString reportColumnCaption(const ReportTable::Column& column, ReportOutput output);

} // namespace k9

Q_DECLARE_METATYPE(k9::ReportCell)
