// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/menubuttons.h"

#include <stdexcept>

namespace k9 {

// The table is a function-local static, built once on its first call. Each row reads id, tab,
// caption, hint, needsUnit, lockedWhenViewOnly.
const std::vector<MenuButtonRule>& menuButtonRules() {
    using enum MenuButtonId;
    // Each of the 25 ids has exactly one row, and the rows are grouped by tab in layout order. The
    // Main tab's report buttons need a unit and stay usable for view-only logins, while the
    // Settings and Tools buttons (except データパス名) are locked.
    static const std::vector<MenuButtonRule> rules = {
        {Settings, MenuTab::Settings, QStringLiteral("会計期首"), {}, false, true},
        {OpeningBalances, MenuTab::Settings, QStringLiteral("繰越金設定"), {}, false, true},
        {Budget, MenuTab::Settings, QStringLiteral("予算設定"), {}, false, true},
        {ChartOfAccounts, MenuTab::Settings, QStringLiteral("勘定科目設定"),
         QStringLiteral("勘定科目のカスタマイズが出来ます。"), false, true},
        {Allocation, MenuTab::Settings, QStringLiteral("按 分 割 合"),
         QStringLiteral("不要の場合は、何もしないでください。"), false, true},
        {UnitRegister, MenuTab::Settings, QStringLiteral("部門登録"),
         QStringLiteral("会計部門（経理区分）等を設定します。"), false, true},
        {DataPath, MenuTab::Settings, QStringLiteral("データパス名"),
         QStringLiteral("データの保存先を設定します。"), false, false},
        {PreviousYear, MenuTab::Settings, QStringLiteral("前年度実績"), {}, false, true},

        {TransferEntry, MenuTab::Main, QStringLiteral("振替仕訳入力"), {}, true, true},
        {CashEntry, MenuTab::Main, QStringLiteral("現金・預金入力"), {}, true, true},
        {Consolidation, MenuTab::Main, QStringLiteral("合計処理"), {}, true, false},
        {GeneralLedger, MenuTab::Main, QStringLiteral("総勘定元帳"), {}, true, false},
        {FundLedger, MenuTab::Main, QStringLiteral("資金収支元帳"), {}, true, false},
        {TrialBalance, MenuTab::Main, QStringLiteral("試  算  表"), {}, true, false},
        {MonthlyTotals, MenuTab::Main, QStringLiteral("月別集計"), {}, true, false},
        {Statements, MenuTab::Main, QStringLiteral("決  算  書"), {}, true, false},
        {QuarterlyReport, MenuTab::Main, QStringLiteral("四半期報告書"), {}, true, false},
        {Summary, MenuTab::Main, QStringLiteral("総　括　表"), {}, true, false},
        {ConsumptionTax, MenuTab::Main, QStringLiteral("消費税計算"), {}, true, false},
        {Backup, MenuTab::Main, QStringLiteral("バックアップコピー"), {}, false, true},
        {FiscalYearList, MenuTab::Main, QStringLiteral("会計の登録＆変更"), {}, false, false},

        {NewFiscalYear, MenuTab::Tools, QStringLiteral("新年度更新処理"), {}, false, true},
        {Repair, MenuTab::Tools, QStringLiteral("破損ファイルの修復"), {}, false, true},
        {UnitDataExchange, MenuTab::Tools, QStringLiteral("部門データの入力・出力"), {}, false, true},
        {ConversionCsv, MenuTab::Tools, QStringLiteral("Z8変換CSV出力"), {}, false, true},
    };
    return rules;
}

// A linear search over the table. Because every id has a row, the throw is reached only for a
// value outside the enumerators.
const MenuButtonRule& menuButtonRule(MenuButtonId id) {
    for (const auto& r : menuButtonRules())
        if (r.id == id)
            return r;
    throw std::out_of_range("menu button without a rule");
}

bool menuButtonEnabled(const MenuButtonRule& rule, bool screenAvailable, bool viewOnly) {
    // needsUnit plays no part here. For example, バックアップコピー after a view-only login is disabled,
    // while 総勘定元帳 stays enabled if its screen exists.
    return screenAvailable && !(viewOnly && rule.lockedWhenViewOnly);
}

} // namespace k9
