// SPDX-License-Identifier: GPL-3.0-or-later
// The printouts of the three statements (TkessansyoPForm, "印　刷　Ａ"): the print settings
// kept in Regist row 201, the range, zero-line and shading rules, page numbering from the
// first page number, the unit's footnote file printed under the balance sheet, and the
// statements as files for batch mode (CSV, or layout A as PDF).
#pragma once

#include "output/printlook.h"
#include "output/reportpages.h"
#include "output/reporttable.h"
#include "statements/statements.h"

#include <array>
#include <optional>
#include <vector>

namespace k9 {

class Database;
class Prompter;
struct Session;

inline constexpr int kStatementPrintRegistId = 201;

// "印刷範囲": 0 "小区分以上", 1 "中区分以上", 2 "大区分以上".
enum class PrintLevel { Small = 0, Middle = 1, Major = 2 };

// The dialog's choices, stored as the radio indexes: for the two zero choices 0 is
// "印刷する" and 1 "印刷しない"; for "改ページ", "ページ数の印刷" and the two "決裁欄" 0 is
// "す　る" and 1 "しない".
struct StatementPrintSettings : PrintLook {
    int range = 0;        // P2 "印刷範囲"
    int pageBreak = 1;    // P4 "改ページ": 0 starts the balance sheet's credit side on a new page
    int pageNumbers = 0;  // P5 "ページ数の印刷"
    int firstPage = 1;    // S3 "開始ページ番号"
    int negatives = 0;    // P11 "負数の表示": 0 "△", 1 "－"
    int sealsOnFiled = 1; // P12 "決裁欄" on the balance sheet and the net-assets statement
    int sealsOnFunds = 0; // P13 "決裁欄" on the receipts-and-payments statement
    bool operator==(const StatementPrintSettings&) const = default;
};

// Regist row 201 of the program folder; the defaults when the row is missing. Values out of
// range fall back to the defaults.
StatementPrintSettings loadStatementPrintSettings(Database& hm);
// Writes row 201 in one transaction, creating it when missing.
void saveStatementPrintSettings(Database& hm, const StatementPrintSettings& settings);
// Sets the session's shared print values (PrintZeroLines, PrintSmallAccounts as the range,
// PrintShading, ZeroHideLevel, row height and font sizes).
void applyStatementPrintSettings(Session& session, const StatementPrintSettings& settings);

// Whether a line falls within "印刷範囲": 小区分以上 every line; 中区分以上 no small account
// (FlgE 1); 大区分以上 only lines of level 2 and above. On the net-assets statement the
// brought-forward net assets (FlgG 112) stay in every range.
bool inPrintRange(const StatementLine& line, StatementKind kind, PrintLevel range);
// Amounts a layout also requires to be 0 before it counts a line as all-zero: the
// receipts-and-payments layouts Ｂ and Ｃ add 差異, Ｂ also 当初予算.
struct ZeroLineAmounts {
    bool variance = false;      // 差異
    bool initialBudget = false; // 当初予算
};

// What the printouts make of one line of a statement.
struct PrintedStatementLine {
    bool printed = false;
    QString name;                 // as printed (layout A)
    std::array<Money, 3> amounts; // layout A's three figures as printed
    bool bracketed = false;       // a うち line: its amounts print in parentheses
    // A line printed in place of others (the signed 他会計振替額): their indexes. Its amounts
    // are their figures signed by nature, receipts less payments.
    std::vector<std::size_t> standsFor;
};

// The lines a statement's printouts print, index for index with `lines`, by the rule of the
// filed formats:
//  - "印刷範囲" first (inPrintRange);
//  - a detail line (an input account or a 中科目, FlgA 0 or 1) with "０円の科目" "印刷しない"
//    is left out when its compared figures are all 0 (balance sheet 残高合計 and 前残高, the
//    others 残高合計 and 予算, plus the amounts in `also`);
//  - subtotals, totals, difference and result lines (FlgA 2 to 8), the うち lines (FlgA 10),
//    the net-asset lines (一般正味財産, the 期首残高 lines) and the statement's top-level
//    lines (a name without indentation, such as Ⅳ 予備費支出) always print, zero or not;
//  - a heading (FlgA 9) prints when a line of its section prints (the section ends at the
//    next heading after its own lines or at a running result, FlgA 7, 8 or 10); a section none
//    of whose lines prints is left out whole, so a heading never stands alone;
//  - on the net-assets statement the inter-unit transfer heading (a heading whose lines are
//    all FlgG 30) prints as one signed 他会計振替額 line (receipts less payments) in place of
//    its lines, and result lines and the 期首/期末残高 lines print at the depth of the 計
//    line above them;
//  - on the balance sheet the top-level headings are numbered Ⅰ, Ⅱ, Ⅲ when the chart does
//    not number them, and the うち lines are bracketed;
//  - on the receipts-and-payments statement 差異 prints as 予算額 − 決算額 (the stored 差異 is
//    決算 − 予算).
// Lines without a level always print.
// `allZero`, when given, says for each line whether it counts as all-zero (a report with
// columns of its own, the breakdown); the compared figures decide otherwise.
std::vector<PrintedStatementLine> printedStatementLines(const std::vector<StatementLine>& lines,
                                                        StatementKind kind, const StatementPrintSettings& s,
                                                        ZeroLineAmounts also = {},
                                                        const std::vector<bool>* allZero = nullptr);

// "貸  借  対  照  表", "正 味 財 産 増 減 計 算 書", "収　支　計　算　書".
QString statementPrintTitle(StatementKind kind);
// The page header of a statement for the selected unit: the title, "（単位　　円）" with the
// fiscal year, the period — the end date alone ("…現在") on the balance sheet, from and to on
// the others — the corporation, "会計区分：" and the unit's name ("法人全体" for the total),
// and the seal boxes when the statement's "決裁欄" is "す　る".
ReportHeader statementReportHeader(Session& session, const Statements& st, StatementKind kind,
                                   const StatementPrintSettings& s = {});
// The unit caption of the statements: "会計区分" (printed "会計区分：").
QString statementUnitLabel();
// The unit name the statements of the total print: "法人全体".
QString wholeCorporationName();

// The page setup every statement printout shares: the look, the page numbers and the
// negative mark of "負数の表示".
ReportTable::PageSetup statementPage(const StatementPrintSettings& s);
// Numbers the pages of several printed tables as one printout: each table's first page
// number follows the last page of the one before.
void continuePageNumbers(std::vector<ReportTable>& tables);

// The unit's footnote file: "cyuki" + CurrentUnitText + ".txt" in the data folder.
QString footnoteFile(const Session& session);
// Its lines (stored in CP932); empty when the file does not exist.
QStringList footnoteLines(const Session& session);
// The text the footnote editor opens with: the unit's file, else the template "cyuki.txt" in
// the program folder, else empty. Line ends are "\n".
QString loadFootnoteText(const Session& session);
// Writes the text to the unit's footnote file in CP932 with CRLF line ends, replacing the
// file only once the new one is complete. K9Error (with the message to show) when a
// character has no CP932 form or the file cannot be written; the old file then stays.
void saveFootnoteText(const Session& session, const QString& text);

// What a statement's table takes besides the lines: the grid's "０円科目の表示", the print
// dialog's choices, the printed page header (statementReportHeader) and the footnote lines.
struct StatementTableOptions {
    bool showZeroLines = true; // the grid (and xlsx) show every line; false: shownWhenZeroLinesHidden
    StatementPrintSettings print{};
    ReportHeader header{};   // the title is the statement's printed title
    QStringList footnotes{}; // printed under the balance sheet
};

// One statement: the grid's columns (name and the statement's figures with 比) for the
// screen and xlsx, and the columns of layout "印　刷　Ａ" (code in CSV only, the printed name,
// three figures) for paper and CSV; rows as the grid and the print rules take them. The
// balance sheet is grouped by FlgC (debit side, then credit side; the credit side on a new
// page when "改ページ" is "す　る") and ends with the band "（注）" and the footnote lines
// when there are any.
ReportTable statementTable(const Statements& st, StatementKind kind, const StatementTableOptions& options);

// The page numbers of a statement printout: "- " + (page + first page number − 1) + " -" on
// each page with "ページ数の印刷" "す　る", none with "しない".
void setStatementPageNumbers(ReportTable::PageSetup& page, const StatementPrintSettings& s);

// The three statements of the selected unit with its page headers and footnotes, their pages
// numbered as one printout.
std::vector<ReportTable> statementTables(Session& session, const Statements& st,
                                         const StatementPrintSettings& s, bool showZeroLines = true);

// The print settings of the program folder (Regist 201; the defaults when it has none).
StatementPrintSettings storedStatementPrintSettings(Session& session);

// The statements of the work folder (after runTotals) as batch mode writes them: layout A
// as PDF, its printed lines (with the code) as CSV, the grid's columns as xlsx, with the
// stored print settings ("０円の科目" as `zeroLines` when given). StoreError when the work
// tables cannot be read.
std::vector<ReportTable> statementsReport(Session& session, std::optional<int> zeroLines = std::nullopt);

} // namespace k9
