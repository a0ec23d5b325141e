// SPDX-License-Identifier: GPL-3.0-or-later
// The values of the chart's classification flags that the program compares: the level of a
// line (FlgA), the statement it belongs to (FlgB) and the roles of lines the reports look
// for (FlgG). kamoku and kamoku2 store them as small integers.
#pragma once

namespace k9 {

// FlgA: the level of a line. Blank (no level) counts as a heading.
enum class LineLevel : int {
    Input = 0,       // an account vouchers are posted to (入力科目)
    SmallTotal = 1,  // 小科目 total
    MiddleTotal = 2, // 準大科目 total
    MajorTotal = 3,  // 大科目 total
    Heading = 9,     // a heading line without figures
};

// FlgA as stored compared with a level.
constexpr bool isLevel(int flgA, LineLevel level) {
    return flgA == static_cast<int>(level);
}
// Subtotals and totals: FlgA 1 to 8.
constexpr bool isTotalLevel(int flgA) {
    return flgA >= static_cast<int>(LineLevel::SmallTotal) && flgA < static_cast<int>(LineLevel::Heading);
}

// FlgB: which statement a line belongs to.
enum class StatementPart : int {
    BalanceSheet = 1, // 貸借対照表
    Activity = 2,     // 正味財産増減計算書 (kamoku) or 収支計算書 (kamoku2)
    EndMark = 3,      // the chart's end mark, never printed
};

// FlgG: roles of lines.
namespace role {
inline constexpr int kFundAccount = 1;               // 資金 (cash and deposits)
inline constexpr int kNetAssetsBroughtForward = 112; // 正味財産期首残高
inline constexpr int kNetAssetsOnBalanceSheet = 140; // 正味財産合計（B/S）
inline constexpr int kNetAssetsOnActivity = 141;     // 正味財産合計（P/L）
inline constexpr int kActivityEndBalance = 150;      // lines layout B of the trial balance leaves out
inline constexpr int kSpecialFundLine = 999;         // kept for the budget and breakdown statements
} // namespace role

} // namespace k9
