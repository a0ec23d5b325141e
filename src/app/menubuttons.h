// SPDX-License-Identifier: GPL-3.0-or-later
// The buttons of the main menu as data: caption, hint, tab, whether the button works on the
// selected unit (and so first checks that one is selected), and whether a view-only login
// locks it. The window builds its buttons from this table and asks menuButtonEnabled which
// are usable; a button whose screen the program does not offer is disabled, never silent.
#pragma once

#include <QString>
#include <vector>

namespace k9 {

enum class MenuButtonId {
    // 初期設定メニュー
    Settings,        // 会計期首
    OpeningBalances, // 繰越金設定
    Budget,          // 予算設定
    ChartOfAccounts, // 勘定科目設定
    Allocation,      // 按 分 割 合
    UnitRegister,    // 部門登録
    DataPath,        // データパス名
    PreviousYear,    // 前年度実績
    // メインメニュー
    TransferEntry,   // 振替仕訳入力
    CashEntry,       // 現金・預金入力
    Consolidation,   // 合計処理
    GeneralLedger,   // 総勘定元帳
    FundLedger,      // 資金収支元帳
    TrialBalance,    // 試  算  表
    MonthlyTotals,   // 月別集計
    Statements,      // 決  算  書
    QuarterlyReport, // 四半期報告書
    Summary,         // 総　括　表
    ConsumptionTax,  // 消費税計算
    Backup,          // バックアップコピー
    FiscalYearList,  // 会計の登録＆変更
    // 補助作業メニュー
    NewFiscalYear,    // 新年度更新処理
    Repair,           // 破損ファイルの修復
    UnitDataExchange, // 部門データの入力・出力
    ConversionCsv,    // Z8変換CSV出力
};

enum class MenuTab { Settings, Main, Tools };

struct MenuButtonRule {
    MenuButtonId id;
    MenuTab tab;
    QString caption;
    QString hint;            // the tooltip; empty when none
    bool needsUnit;          // checks for a selected unit first
    bool lockedWhenViewOnly; // disabled after a view-only login
};

// Every button of the main menu, tab by tab in the order the window lays them out.
const std::vector<MenuButtonRule>& menuButtonRules();
const MenuButtonRule& menuButtonRule(MenuButtonId id);

// A button can be pressed when its screen exists and no view-only login locks it.
bool menuButtonEnabled(const MenuButtonRule& rule, bool screenAvailable, bool viewOnly);

} // namespace k9
