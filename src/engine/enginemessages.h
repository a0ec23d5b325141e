// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed Japanese texts of the period dialogs and the totals engine.
#pragma once

#include <QString>

namespace k9::engine_text {

// Tells the user that a sub-account code was invalid, so the run stops and the vouchers should be
// checked with 伝票点検 on the voucher-entry screen.
inline QString invalidSubAccount() {
    return QStringLiteral(
        "補助科目コードに不正がありましたので、この処理を終了して伝票入力画面に入って\"伝票点検\""
        "で確認してください。");
}
inline QString faultyVouchers() {
    return QStringLiteral("伝票番号：");
}
inline QString moreVouchers() {
    // %1 takes the count of further vouchers not listed after the 伝票番号： list.
    return QStringLiteral(" ほか%1件");
}
inline QString fromAfterTo() {
    return QStringLiteral("開始日が終了日より後になっています。期間を確かめてください。");
}
inline QString impossibleDate() {
    // %1 takes fromLabel() or toLabel(); %2, %3 and %4 take the year, month and day of the
    // impossible date.
    return QStringLiteral("%1の日付（%2年%3月%4日）はありません。日付を確かめてください。");
}
// %1 takes fromLabel() or toLabel().
inline QString missingDate() {
    return QStringLiteral("%1が正しくありません。日付を確かめてください。");
}
inline QString fromLabel() {
    return QStringLiteral("開始日");
}
inline QString toLabel() {
    return QStringLiteral("終了日");
}
inline QString toBeforeFiscalStart() {
    return QStringLiteral("終了日が会計期首より前になっています。期間を確かめてください。");
}
inline QString outsideFiscalYear() {
    // %1 and %2 take the first and last day of the fiscal year.
    return QStringLiteral("期間は会計年度（%1～%2）の中で指定してください。");
}
inline QString noFiscalYearStart() {
    return QStringLiteral("会計期首が設定されていません。");
}
// Same text as the one consolidation.h gives for a total that no unit is chosen for.
inline QString unitNotSelected() {
    return QStringLiteral("会計が「選択」されていないか、会計の登録がされていません。");
}
inline QString invalidOption() {
    return QStringLiteral("伝票の扱いの指定が正しくありません。");
}

// Dialog texts.
inline QString fiscalStartLabel() {
    return QStringLiteral("会計期首　");
}
inline QString runButton() {
    // The spaces inside the caption are part of the text and widen the button label.
    return QStringLiteral("実    行");
}
inline QString cancelButton() {
    return QStringLiteral("キャンセル");
}
inline QString dialogTitle() {
    return QStringLiteral("期間の指定");
}
inline QString fromCaption() {
    return QStringLiteral("自");
}
inline QString toCaption() {
    return QStringLiteral("至");
}
inline QString adjustingGroup() {
    return QStringLiteral("整理伝票の扱い");
}
inline QString unsettledGroup() {
    return QStringLiteral("未決済伝票の扱い");
}
inline QString include() {
    return QStringLiteral("含める");
}
inline QString excludeAdjusting() {
    return QStringLiteral("整理伝票は除く");
}
// Differs from excludeAdjusting() only in its particle (を instead of は); the two are kept as
// separate texts.
inline QString excludeAdjustingLedgers() {
    return QStringLiteral("整理伝票を除く");
}
inline QString adjustingOnly() {
    return QStringLiteral("整理伝票のみ");
}
inline QString excludeUnsettled() {
    return QStringLiteral("未決済伝票は除く");
}

} // namespace k9::engine_text
