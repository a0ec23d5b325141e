// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's button rules without a window: which buttons check for a selected unit,
// which a view-only login locks, and when a button can be pressed at all.
#include "app/menubuttons.h"
#include "appfixture.h"

#include <gtest/gtest.h>
#include <set>

namespace k9 {
namespace {

// Takes a plain function pointer, which the captureless lambdas below convert to; the result is
// sorted so the comparison ignores the order of menuButtonRules().
QStringList captionsWhere(bool (*pick)(const MenuButtonRule&)) {
    QStringList out;
    for (const auto& r : menuButtonRules())
        if (pick(r))
            out << r.caption;
    out.sort();
    return out;
}

// Sorts the expected list the same way as captionsWhere, so both sides compare in one order.
QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

// Every id and every caption may occur only once, menuButtonRule(id) must return the rule listed
// under that id, and there are 25 buttons in all.
TEST(MenuButtons, EveryButtonOnceWithItsOwnRule) {
    std::set<MenuButtonId> ids;
    std::set<QString> captions;
    for (const auto& r : menuButtonRules()) {
        EXPECT_TRUE(ids.insert(r.id).second) << r.caption.toStdString();
        EXPECT_TRUE(captions.insert(r.caption).second) << r.caption.toStdString();
        EXPECT_EQ(menuButtonRule(r.id).caption, r.caption);
    }
    EXPECT_EQ(ids.size(), 25u);
}

// Eleven buttons need a selected unit. Captions must match exactly, including their inner
// half-width and full-width blanks.
TEST(MenuButtons, UnitBoundButtons) {
    EXPECT_EQ(captionsWhere([](const MenuButtonRule& r) { return r.needsUnit; }),
              sorted({"振替仕訳入力", "現金・預金入力", "合計処理", "総勘定元帳", "資金収支元帳",
                      "試  算  表", "月別集計", "決  算  書", "四半期報告書", "総　括　表", "消費税計算"}));
}

// Fourteen buttons are locked for a view-only login: the entry screens, the settings and the
// maintenance tasks.
TEST(MenuButtons, ViewOnlyLocksEntryAndSettingsButtons) {
    EXPECT_EQ(captionsWhere([](const MenuButtonRule& r) { return r.lockedWhenViewOnly; }),
              sorted({"振替仕訳入力", "現金・預金入力", "会計期首", "繰越金設定", "予算設定", "前年度実績",
                      "新年度更新処理", "バックアップコピー", "部門データの入力・出力", "部門登録",
                      "勘定科目設定", "按 分 割 合", "破損ファイルの修復", "Z8変換CSV出力"}));
}

// A button is enabled only when its screen exists and, if its rule locks it for view-only, the
// login is not view-only. The entry button goes off in view-only; the report button stays on.
TEST(MenuButtons, EnabledOnlyWithAScreenAndNotLockedForViewOnly) {
    const MenuButtonRule& entry = menuButtonRule(MenuButtonId::TransferEntry);
    const MenuButtonRule& report = menuButtonRule(MenuButtonId::TrialBalance);
    const struct {
        const MenuButtonRule* rule;
        bool screen;
        bool viewOnly;
        bool enabled;
    } cases[] = {
        {&entry, true, false, true},   {&entry, true, true, false}, {&entry, false, false, false},
        {&report, true, false, true},  {&report, true, true, true}, {&report, false, false, false},
        {&report, false, true, false},
    };
    // The failure text names the caption and both flags, so a failing row can be found.
    for (const auto& c : cases)
        EXPECT_EQ(menuButtonEnabled(*c.rule, c.screen, c.viewOnly), c.enabled)
            << c.rule->caption.toStdString() << " screen " << c.screen << " viewOnly " << c.viewOnly;
}

} // namespace
} // namespace k9
