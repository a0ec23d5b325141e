// SPDX-License-Identifier: GPL-3.0-or-later
// The trial-balance printouts (Tshisanhyou1PForm): the print settings kept in Regist row 202
// and shared with the other statements through the session, the zero-line, small-account
// and shading rules, and the two layouts — A, one statement in trial-balance form, and B,
// the balance sheet or the net-assets statement with a line per sub-account.
#pragma once

#include "output/printlook.h"
#include "output/reportpages.h"
#include "output/reporttable.h"
#include "reports/trialbalance.h"

namespace k9 {

class Database;
struct Session;

inline constexpr int kTrialPrintRegistId = 202;

// The dialog's choices. The radio indexes are stored as they are: for the two zero choices
// and the small accounts 0 is "印刷する" and 1 "印刷しない".
struct TrialPrintSettings : PrintLook {
    int smallAccounts = 0; // P2 "小科目の印刷": 1 leaves small accounts (FlgE 1) out
    bool operator==(const TrialPrintSettings&) const = default;
};

// Regist row 202 of the program folder; the defaults when the row is missing. Values out of
// range fall back to the defaults.
TrialPrintSettings loadTrialPrintSettings(Database& hm);
// Writes row 202, creating it when missing.
void saveTrialPrintSettings(Database& hm, const TrialPrintSettings& settings);
// Sets PrintZeroLines, PrintSmallAccounts, PrintShading, ZeroHideLevel, PrintRowHeight,
// PrintNameFontSize and PrintAmountFontSize of the session.
void applyTrialPrintSettings(Session& session, const TrialPrintSettings& settings);

// " 試算表（貸借対照表）" etc., followed by " 【整理伝票を除く】" (adjusting mode 1) or
// " 【整理伝票のみ】" (mode 2).
QString trialPrintTitle(TrialTab tab, int adjustingMode);

// Whether a line is printed: small accounts (FlgE 1) are left out when asked; with
// zeroLines 1 a line whose 前残高, 借方, 貸方 and 残高合計 (and 予算 outside the balance
// sheet) are all 0 and whose FlgA is below ZeroHideLevel is left out. Heading lines (FlgA
// blank or 9) always print.
bool printedLine(const TrialLine& line, TrialTab tab, const TrialPrintSettings& settings);

// What a trial-balance tab's table takes besides the lines: the grid's "０円科目の表示", the
// print dialog's choices and the printed page header.
struct TrialTableOptions {
    bool showZeroLines = true; // the grid (and its files) show every line; false: shownWhenZeroLinesHidden
    TrialPrintSettings print{};
    ReportHeader header{}; // the title is set from the tab and the adjusting mode
    int adjustingMode = 0;
};

// One tab of the trial balance: the grid's columns (code, name, the tab's figures) and the
// printed columns of layout A (the printed name, the same figures, the balance sheet's 増減),
// every line the grid or the printout takes (printedLine decides the printout), and the
// check pair as the summary the screen shows under the grid and the CSV file writes after
// the rows ("label", amount, "label", amount, "一致" or "不一致"). Layout A groups the
// balance sheet by FlgC (debit side, then credit side); in the net-assets statement each part
// (a heading line without indentation, "Ⅰ　…の部") starts a new page.
ReportTable trialBalanceTable(const TrialBalance& tb, TrialTab tab, const TrialTableOptions& options);
// The three tabs in order.
std::vector<ReportTable> trialBalanceTables(const TrialBalance& tb, const TrialTableOptions& options);

// Layout B of the balance sheet or the net-assets statement (printed only; the funds tab
// gives its layout A): an account with sub-accounts prints one row per sub-account, its own
// name and amounts on the first row only and no rule between its rows; net-assets lines with
// FlgG 150 are left out; amounts one point smaller.
ReportTable trialBalanceLayoutBTable(const TrialBalance& tb, TrialTab tab, const TrialTableOptions& options);

// 補助科目による金額集計 (Tshisanhyou2): the grid's account and sub-account codes and names, the
// printed joined code, and the total row printed where the screen has its five boxes.
ReportTable subAccountTotalsTable(const SubAccountTotals& totals, const ReportHeader& header);
// "<account>の摘要名による金額集計" (Tshisanhyou3).
ReportTable descriptionTotalsTable(const QString& accountName, const DescriptionTotals& totals,
                                   const ReportHeader& header);
// "<group>の明細書印刷": the journal sides of one description group and their sums.
ReportTable descriptionDetailTable(const QString& group, const std::vector<DescriptionDetailLine>& lines,
                                   const ReportHeader& header);
// 損益科目(PL)と資金科目(CF)の金額チェック表 (Tshisanhyou_CHK): lines whose figures differ are red
// on screen.
ReportTable fundCheckTable(const std::vector<FundCheckLine>& lines, const ReportHeader& header);

} // namespace k9
