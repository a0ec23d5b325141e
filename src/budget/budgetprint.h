// SPDX-License-Identifier: GPL-3.0-or-later
// The budget statements as report tables: 収支予算書 of the current year (TPyosan1) and of the
// next year, optionally marked (案) (TPyosan1B), the statement with the correction columns
// (TPyosan2), and the n-th correction statement " １次補正予算書" … " ４次補正予算書"
// (TPyosansyo2, from the work table WKTBL). Also the print options of their two dialogs, kept
// in Regist rows 203 and 204, and the grids of the budget screen as tables for "エクセル出力".
// Every figure comes from the budget lines as the roll-up left them; these functions only
// choose lines and columns.
#pragma once

#include "budget/budget.h"
#include "output/printlook.h"
#include "output/reporttable.h"

#include <QDate>
#include <QString>
#include <vector>

namespace k9 {
class Database;
struct Session;
} // namespace k9

namespace k9::budget {

inline constexpr int kBudgetPrintRegistId = 203;
inline constexpr int kCorrectionPrintRegistId = 204;

// The options of TyosanPForm (Regist 203). Radio indexes as stored: 0 is the first choice.
struct BudgetPrintSettings {
    PrintLook look;      // P1 ０円の科目, P5 大科目の0円, P8 網掛け; S1, S2, S5
    int smallLines = 1;  // P2 小科目の印刷: 0 印刷する, 1 印刷しない
    int remarks = 1;     // P4 注記欄の印刷: 0 あり, 1 なし
    int pageNumbers = 0; // P6 ページ数の印刷: 0 す　る, 1 しない
    int firstPage = 1;   // S3 開始ページ番号
    int draft = 1;       // P9 (案)の表示: 0 す　る, 1 しない
    int fiscalYear = 1;  // P10 年度の表示: 0 す　る, 1 しない
    bool operator==(const BudgetPrintSettings&) const = default;
};
BudgetPrintSettings readBudgetPrintSettings(Database& hm);
// Adds the row when missing. Raises StoreError (ViewOnlyError in view-only mode).
void writeBudgetPrintSettings(Database& hm, const BudgetPrintSettings& s);

// The options of Tyosansyo2 (Regist 204).
struct CorrectionPrintSettings {
    int correction = 1; // 選　　択: the n-th correction, 1..4 (not stored)
    QDate printDate;    // 印刷年月日 (not stored; today when the dialog opens)
    PrintLook look; // P1 0円金額の科目, P6 大科目の0円, P8 網掛け; S1 行間隔, S2 金額, S3 科目名
    int smallLines = 1;  // P2
    int remarks = 1;     // P4
    int pageBreak = 1;   // P5 改ページ: kept, changes nothing in the printout
    int pageNumbers = 0; // P7
    int firstPage = 1;   // S4
    bool operator==(const CorrectionPrintSettings&) const = default;
};
CorrectionPrintSettings readCorrectionPrintSettings(Database& hm);
void writeCorrectionPrintSettings(Database& hm, const CorrectionPrintSettings& s);

// Whose budget and which year: the captions of the page header.
struct BudgetHeading {
    QString corporationLabel = QStringLiteral("法人名");
    QString corporationName;
    QString unitLabel = QStringLiteral("会計名");
    QString unitName;
    QDate fiscalYearStart; // 会計期首
    int datePrintStyle = 0;
};
// The heading of `unit` in the session's corporation and year (the unit's BUMON name).
BudgetHeading budgetHeading(Session& session, int unit);

enum class BudgetYear { Current, Next };

// "印　刷　Ａ": 収支予算書 of the year (TPyosan1 / TPyosan1B).
ReportTable budgetStatement(const std::vector<BudgetLine>& lines, BudgetYear year,
                            const BudgetPrintSettings& s, const BudgetHeading& heading);
// "印　刷　Ｂ": the current year with 当初予算, 補正額１…４ and 予算額 (TPyosan2); a switched-off
// correction prints no figures.
ReportTable budgetCorrectionColumns(const std::vector<BudgetLine>& lines, const CorrectionSwitches& switches,
                                    const BudgetPrintSettings& s, const BudgetHeading& heading);

// One row of WKTBL: a line of the n-th correction statement.
struct CorrectionRow {
    long long sNo = 0;
    QString name;
    std::optional<int> flgA;
    int flgB = 0;
    int flgC = 0;
    int flgE = 0;
    int flgG = 0;
    Money before;     // kin1: 当初予算 and the corrections before the n-th
    Money correction; // kin2: the n-th correction
    Money after;      // kin3 = kin1 + kin2
    QString memo;     // 注記
};
// Recreates the work table WKTBL with every Mkamoku2 row of the unit (all levels) for the
// n-th correction (1..4); headings (FlgA empty or 9) carry no figures. One transaction.
void fillCorrectionTable(Database& aaa, Database& www, int unit, int correction);
// The FlgB 2 rows of WKTBL in SNo order.
std::vector<CorrectionRow> loadCorrectionTable(Database& www);
// " １次補正予算書" … " ４次補正予算書" (TPyosansyo2).
ReportTable correctionStatement(const std::vector<CorrectionRow>& rows, const CorrectionPrintSettings& s,
                                const BudgetHeading& heading);
// " １次補正予算書" for 1, and so on.
QString correctionTitle(int correction);

// The two tabs of the budget screen and their grids.
enum class BudgetTab { CurrentYear, NextYear };
// 全科目 / 収　入 / 支　出.
enum class BudgetFilter { All, Receipts, Payments };
bool inFilter(const BudgetLine& line, BudgetFilter filter);

// One column of a budget grid: its caption, the line's budget column (or a remark, or the
// code and name) and whether it is keyed.
struct BudgetGridColumn {
    enum class Kind { Code, Name, Amount, Note, Note2 };
    QString caption;
    Kind kind = Kind::Amount;
    BCol column = BCol::Initial; // for Amount
    bool keyed = false;          // keyed on input lines (remarks: on every line)
};
const std::vector<BudgetGridColumn>& budgetGridColumns(BudgetTab tab);
// The grid of the tab as a table (エクセル出力), with the two totals under it.
ReportTable budgetGridTable(const std::vector<BudgetLine>& lines, BudgetTab tab, BudgetFilter filter,
                            const BudgetTotals& totals, const QString& unitName);

} // namespace k9::budget
