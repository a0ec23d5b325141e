// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed Japanese texts of the sub-account editors, the pickers, the learning lists and
// the standard-description picker: captions, notes, buttons and messages, in one place.
#pragma once

#include <QString>

namespace k9::pickertext {

// Notes keep their stored line breaks ("\r\n", "\r"); screens show them through
// displayLines().
inline QString displayLines(const QString& text) {
    // "\r\n" must be replaced before a lone "\r", or each CRLF would become two breaks;
    // "a\r\nb\rc" becomes "a\nb\nc".
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// Sub-account editor (THojokamoku).
inline const QString kSubAccountCaption = QStringLiteral("補助科目の設定");
// Column headers of the sub-account grid.
inline const QString kSubAccountCodeHeader = QStringLiteral("コード");
inline const QString kSubAccountNameHeader = QStringLiteral("補助科目名");
inline const QString kSubAccountAddNote = QStringLiteral("追加は最下段で［↓］キーを押してください。");
// The spaces inside the button text are part of the label and spread its two characters.
inline const QString kSubAccountDelete = QStringLiteral("削    除");
// Code hints the chart editor hands over.
inline const QString kBorrowingCodeHint = QStringLiteral(
    "コード　　　科目名\r\n101～  　　公的金融機関\r\n201～　　　市中金融機関\r\n301～　　　その他");
// Rows are split by "\r\n" and padded with a mix of full-width and half-width spaces, so they must
// pass through displayLines before they are shown.
inline const QString kSampleCodeHint =
    QStringLiteral("コード　科目名\r\n001  　　○○○\r\n002　　　□□□\r\n003　　　◇◇◇");
// Deleting or recoding a sub-account that is in use.
inline QString subAccountUsedInJournal(const QString& code, const QString& name, int lines) {
    // arg(code, name) fills %1 and %2 first, then arg(lines) fills %3, the lowest marker left.
    // Example: code "001", name "A" and 3 lines give 「001 A」は仕訳 3 行.
    return QStringLiteral("補助科目「%1 %2」は仕訳 %3 行で使われていますので、削除できません。\r\n"
                          "先に仕訳の補助科目コードを付け替えてください。")
        .arg(code, name)
        .arg(lines);
}
// Same form as the deletion refusal, used when the code is changed instead of deleted.
inline QString subAccountRecodeUsedInJournal(const QString& code, const QString& name, int lines) {
    return QStringLiteral("補助科目「%1 %2」は仕訳 %3 行で使われていますので、コードを変更できません。\r\n"
                          "先に仕訳の補助科目コードを付け替えてください。")
        .arg(code, name)
        .arg(lines);
}
// A question, not a refusal: units is the number of units holding amounts, and the text warns that
// those amounts go when the chart editor closes.
inline QString subAccountHasUnitAmounts(const QString& code, const QString& name, int units) {
    return QStringLiteral("補助科目「%1 %2」には %3 会計分の予算・期首繰越などの金額が登録されています。\r\n"
                          "削除すると、勘定科目の設定を閉じるときにこれらの金額も失われます。\r\n"
                          "削除してもよろしいですか？")
        .arg(code, name)
        .arg(units);
}
// The recoding counterpart of the question above, with the same argument order.
inline QString subAccountRecodeHasUnitAmounts(const QString& code, const QString& name, int units) {
    return QStringLiteral("補助科目「%1 %2」には %3 会計分の予算・期首繰越などの金額が登録されています。\r\n"
                          "コードを変更すると、勘定科目の設定を閉じるときにこれらの金額は失われます。\r\n"
                          "変更してもよろしいですか？")
        .arg(code, name)
        .arg(units);
}
// The plain confirmation asked before any deletion.
inline QString subAccountDeleteQuestion(const QString& code, const QString& name) {
    return QStringLiteral("補助科目「%1 %2」を削除します。\r\nよろしいですか？").arg(code, name);
}
// Shown when a typed code is already registered.
inline QString subAccountDuplicate(const QString& code) {
    return QStringLiteral("補助科目コード「%1」はすでに登録されています。").arg(code);
}

// Per-unit name editor (Tkamoku_hojo).
inline const QString kUnitNamesCaption = QStringLiteral("会計別名称変更");
// Column headers of the per-unit name editor.
inline const QString kUnitNamesCodeHeader = QStringLiteral("補助科目コード");
inline const QString kUnitNamesNameHeader = QStringLiteral("補助科目名");
// A multi-line note whose blank lines are made of full-width or half-width spaces between "\r\n"
// breaks; it is shown through displayLines.
inline const QString kUnitNamesNote =
    QStringLiteral("補助科目名の変更しか出来ません。\r\n　\r\n補助科目の追加をしたい場合は、\r\n勘定科目の設"
                   "定画面で追加してから\r\n"
                   "この画面に再度入ってください。\r\n  "
                   "\r\n補助科目名を空白にすると、共通の\r\n補助科目名になります。\r\n　\r\n"
                   "補助科目名を表示させたくない場合は\r\n空白のスペースを一文字入れてください。");

// Account picker (Tkamoku_SEL).
inline const QString kAccountPickerCaption = QStringLiteral("科目選択");
// Column headers of the account picker.
inline const QString kAccountCodeHeader = QStringLiteral("コード");
inline const QString kAccountNameHeader = QStringLiteral("科目名");
inline const QString kAccountPickerEnter = QStringLiteral("科目の選択はエンターキーを押してください。");
// Keeps the half-width katakana of the stored wording.
inline const QString kAccountPickerJump =
    QStringLiteral("科目ｺｰﾄﾞの一部を入れてエンターキーを押すと直近の科目にジャンプできます。");
// The picker's display choice, whose marked-only option is what the display selection's B00 to B20
// marks feed.
inline const QString kDisplayChoice = QStringLiteral("表示選択");
inline const QString kDisplayAll = QStringLiteral("すべて表示");
inline const QString kDisplayMarked = QStringLiteral("選択した科目のみ");
// Where the accounts a unit shows (kamoku B00…B20) are marked: the display selection, item 9
// of voucher entry's 補助作業.
inline const QString kDisplayHint =
    QStringLiteral("表示科目の設定は\r\n伝票入力　⇒　補助作業　⇒　９．表示科目の設定\r\nで行って下さい。");

// Sub-account pickers (Thojo_SEL, Thojo_SEL2).
inline const QString kSubAccountPickerCaption = QStringLiteral("補助科目選択");
// Prompt of the single-account sub-account picker.
inline const QString kSubAccountPickerEnter = QStringLiteral("エンターキーまたはダブルクリックで選択選択");
inline const QString kAllSubAccountPickerEnter =
    QStringLiteral("エンターキーまたはダブルクリックすると選択できます。");
// Headers of the picker listing every sub-account with its account.
inline const QString kAllSubAccountAccountCodeHeader = QStringLiteral("科目code");
inline const QString kAllSubAccountAccountNameHeader = QStringLiteral("科目名");
inline const QString kAllSubAccountCodeHeader = QStringLiteral("補助code");

// Fund-line picker (Tkamoku2_SEL).
inline const QString kFundLinePickerCaption = QStringLiteral("科目選択");
// Column headers of the fund-line picker, in SNo order.
inline const QString kFundLineSNoHeader = QStringLiteral("科目連番");
inline const QString kFundLineNameHeader = QStringLiteral("科目名");
inline const QString kFundLineCodeHeader = QStringLiteral("科目コード");
inline const QString kFundLinePickerNote =
    QStringLiteral("資金科目は、連番順になっています。\r\n資金科目の選択はエンターキーまたはダブルクリックを"
                   "押してください。");
// Label of the button that drives FundLinePickerState::jumpToTypedNumber.
inline const QString kFundLineJump = QStringLiteral("連番ジャンプ");

// Learning lists (TWKTBL0, TWKTBL1).
inline const QString kDebitLearningCaption = QStringLiteral("借方科目の自動学習テーブル");
// Debit and credit learning lists share the name header, the prompts and the buttons; only the
// captions and the code headers differ.
inline const QString kCreditLearningCaption = QStringLiteral("貸方科目の自動学習テーブル");
inline const QString kDebitLearningCodeHeader = QStringLiteral("科目ｺｰﾄﾞ");
inline const QString kCreditLearningCodeHeader = QStringLiteral("科目コード");
inline const QString kLearningNameHeader = QStringLiteral("科目名");
inline const QString kLearningEnter = QStringLiteral("科目の選択はエンターキーを押してください。");
inline const QString kLearningHint = QStringLiteral(
    "必要な科目がない場合は、[科目一覧] を押すか、科目コードの一部を入れてエンターキーを押してください。");
inline const QString kLearningDelete = QStringLiteral("不要科目の削除");
// The button that kLearningHint points to when the needed account is missing.
inline const QString kLearningAccountList = QStringLiteral("科目一覧");
inline const QString kLearningCancel = QStringLiteral("キャンセル");

// Standard-description picker (Ttekiyou).
inline const QString kDescriptionCaption = QStringLiteral("tekiyou");
// Header of the standard-description list.
inline const QString kDescriptionHeader = QStringLiteral("摘要名");
inline const QString kDescriptionEnter = QStringLiteral("摘要の選択はエンターキーを押してください。");
// The note states the rules shown to the user: how to insert, that text up to the slash is kept,
// and the 30 half-width or 15 full-width character limit.
inline const QString kDescriptionNote = QStringLiteral(
    "○　新しい摘要名の登録は空白欄までカーソルを移動するか、[挿入]を\r\n　　押して挿入してください。\r\n"
    "○　水道代／６月分と登録すると、[／] までが記憶されます。\r\n"
    "○　摘要名は半角３０文字（全角15文字）以内です。");
inline const QString kDescriptionDelete = QStringLiteral("不要な摘要名の削除");
inline const QString kDescriptionInsert = QStringLiteral("挿　　入");
inline const QString kDescriptionSearch = QStringLiteral("検索");
inline const QString kDescriptionPressEnter = QStringLiteral("エンターキーを押してください。");

} // namespace k9::pickertext
