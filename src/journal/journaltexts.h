// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed Japanese texts of transfer voucher entry: captions, buttons, hints, messages and
// questions, in one place.
#pragma once

#include <QDate>
#include <QString>

namespace k9::journaltext {

// Screen and tabs.
inline const QString kCaption = QStringLiteral("伝票入力");
// The four tab captions of the screen. The list and search tabs carry the same words as the titles
// of the reports the search code builds ("仕訳一覧表", and "仕訳検索" inside "仕訳検索一覧表").
inline const QString kEntryTab = QStringLiteral("仕訳入力");
inline const QString kListTab = QStringLiteral("仕訳一覧表");
inline const QString kSearchTab = QStringLiteral("仕訳検索");
inline const QString kCheckTab = QStringLiteral("仕訳点検");

// Modes.
inline const QString kNewMode = QStringLiteral("新規登録モード");
// The correction caption, the counterpart of kNewMode above; kSaved says that a write is complete.
inline const QString kEditMode = QStringLiteral("訂正モード");
inline const QString kSaved = QStringLiteral("書込完了");
// The name given to unit 0, whose lines are the common lines. The journal tools print the same
// unit as "部門 0（自動按分）".
inline const QString kAllocationUnitName = QStringLiteral("自動按分");

// Buttons and their hints.
inline const QString kNewButton = QStringLiteral("新規登録(F5)");
inline const QString kNewHint = QStringLiteral("新規登録のモードになります。");
inline const QString kSaveButton = QStringLiteral("書込（F7)");
inline const QString kSaveHint = QStringLiteral("画面のデータを書き込みます。");
inline const QString kInsertLine = QStringLiteral("行挿入");
inline const QString kDeleteLine = QStringLiteral("行削除");
inline const QString kRevert = QStringLiteral("編集前に戻す");
inline const QString kCopyVoucher = QStringLiteral("伝票複写");
inline const QString kCopyHint = QStringLiteral("部門間の伝票移動をします。");
inline const QString kDeleteVoucher = QStringLiteral("伝票削除");
inline const QString kPrintOne = QStringLiteral("単票印刷");
inline const QString kPrintOneHint = QStringLiteral("表示されている伝票を印刷します。");
inline const QString kPrintVouchers = QStringLiteral("伝票印刷");
inline const QString kPrintJournal = QStringLiteral("日記帳印刷");
inline const QString kTemplateRead = QStringLiteral("雛型読出");
inline const QString kTemplateReadHint = QStringLiteral("登録した振替仕訳の雛型を読み込みます。");
inline const QString kTemplateStore = QStringLiteral("雛型登録");
inline const QString kTemplateStoreHint = QStringLiteral("画面の振替伝票を雛型として登録します。");
inline const QString kSideWork = QStringLiteral("補助作業");
inline const QString kSideWorkHint = QStringLiteral("伝票番号のﾘﾅﾝﾊﾞﾘﾝｸﾞなど");
inline const QString kStatements = QStringLiteral("調　書");
inline const QString kAdjusting = QStringLiteral("整理伝票");
inline const QString kUnsettled = QStringLiteral("未決済伝票");
inline const QString kBudgetPopup = QStringLiteral("予算差異等のポップアップ");
inline const QString kNumberSearch = QStringLiteral("伝票番号検索");
inline const QString kNumberSearchHint = QStringLiteral("伝票番号を入れてEnterを押してください。");
// A hint spread over two lines by "\r\n": leaving the credit amount empty and pressing Enter fills
// the amount in automatically.
inline const QString kCreditAmountHint =
    QStringLiteral("空白のまま、\r\nエンターキーを押すと、金額が自動的に入ります。");

// Line headings.
inline const QString kDebitCode = QStringLiteral("借方科目コード");
inline const QString kCreditCode = QStringLiteral("貸方科目コード");
inline const QString kSubAccountCode = QStringLiteral("補助科目コード");
inline const QString kDebitAmount = QStringLiteral("借方金額");
inline const QString kCreditAmount = QStringLiteral("貸方金額");
inline const QString kTaxClass = QStringLiteral("消費税区分");
inline const QString kDescription1 = QStringLiteral("摘要名1");
inline const QString kDescription2 = QStringLiteral("摘要名２");

// Header checks.
inline const QString kYearTooLarge =
    QStringLiteral("このシステムでは入力できませんのでバージョンアップして下さい。");
inline const QString kMonthInvalid = QStringLiteral("もう一度,入れ直してください。");
inline const QString kSubtotalUnit = QStringLiteral("ここは[小計]であるので、選択できません。");

// Saving.
inline const QString kBeforeFiscalYear =
    QStringLiteral("会計期首よりも古い年月日になっていますので、訂正してください。");
// The account code is placed inside 【】 as given, so pass it already trimmed.
inline QString noSubAccount(const QString& code) {
    return QStringLiteral("【") + code + QStringLiteral("】に補助科目がありませんので登録できません。");
}
inline const QString kIncomplete = QStringLiteral("伝票が不備ですから登録できません。");
// The number is the line's number on the screen, shown inside 【】. The same form is used by
// compoundInAllocation below.
inline QString notAllocationAccount(int line) {
    return QStringLiteral("番号【%1】の仕訳は、按分科目ではありませんので、伝票登録は出来ません。").arg(line);
}
inline QString compoundInAllocation(int line) {
    return QStringLiteral("番号【%1】の仕訳は複合仕訳になっていますので、伝票登録は出来ません。").arg(line);
}
// The refusal given while a line is being typed into an allocation voucher, as opposed to the
// check made on saving just above.
inline const QString kCompoundWhileTyping =
    QStringLiteral("自動按分仕訳では複合仕訳は出来ません。単一仕訳にしてください。");
// Two write failures that differ only by their letter, B or D, so that the message shows which of
// the two happened.
inline const QString kWriteErrorB = QStringLiteral("書込み時のエラーB　　アオバ情報工房にご連絡ください。");
inline const QString kWriteErrorD = QStringLiteral("書込み時のエラーD　　アオバ情報工房にご連絡ください。");
// Takes the year, month and day as typed text rather than a QDate, so a day that does not exist
// (say 30 in month 2) can still be shown back as it was typed.
inline QString invalidDate(const QString& year, const QString& month, const QString& day) {
    return QStringLiteral("「%1年%2月%3日」は正しい日付ではありません。").arg(year, month, day);
}
// A voucher number block of the per-unit scheme with no number left.
inline QString numberBlockFull(int unit) {
    // Used when no number is left in the unit's block, for example by the period load in the
    // journal tools, which then writes nothing.
    return QStringLiteral("会計【%1】の伝票番号に空きがありませんので、登録できません。").arg(unit);
}

// Typing a line.
inline QString unknownAccount(const QString& code) {
    // Two sentences split by "\r\n": the code is unknown, and either correct it or type part of it
    // and press Enter to choose from the account list.
    return QStringLiteral("科目コード【%1】は登録されていません。\r\n正しいコードを入れるか、"
                          "コードの一部を入れてEnterキーで科目一覧から選んでください。")
        .arg(code);
}
// Names the account by both its code and its name. It refuses a summary or heading account as a
// line's account.
inline QString notPostableAccount(const QString& code, const QString& name) {
    return QStringLiteral("科目コード【%1】（%2）は集計・見出し用の科目ですので、仕訳には使えません。")
        .arg(code, name);
}
// A tax class typed that new entries no longer use on the line's date (the old 5 % and 8 %
// codes; 1–4 once the dated codes 21–24 exist): the class to use instead is offered.
inline QString replaceTaxClass(int typed, const QString& typedName, const QDate& date, int dated,
                               const QString& datedName) {
    // A question, not a refusal. The multi-argument arg() fills %1 to %5 in one pass, so a class
    // name that itself contains "%2" is not replaced again. The date is shown as yyyy/MM/dd.
    return QStringLiteral("消費税区分 %1（%2）は、%3 の新しい仕訳には使わない区分です。\r\n"
                          "%4（%5）に置き換えますか？")
        .arg(QString::number(typed), typedName, date.toString(QStringLiteral("yyyy/MM/dd")),
             QString::number(dated), datedName);
}
// Explains the amount input: yen digits, "-" for a minus and "/" standing for 000.
inline const QString kInvalidAmount =
    QStringLiteral("金額は円単位の数字で入れてください（「-」でマイナス、「/」で000）。");
// A question rather than a refusal: a date after the fiscal year end may still be saved if the
// user agrees.
inline QString afterFiscalYearEnd(const QDate& end) {
    return QStringLiteral("会計期末（%1）を過ぎた日付です。このまま登録しますか？")
        .arg(end.toString(QStringLiteral("yyyy/MM/dd")));
}
// The arg() calls are chained because one argument is an int and the other a QString: the first
// call fills %1 and the second fills the lowest marker left, %2.
inline QString unitKeptWhileCorrecting(int sNo, const QString& unitName) {
    return QStringLiteral("訂正中の伝票【%1】は会計「%2」のまま表示し直しました。\r\n"
                          "伝票を別の会計へ移すときは「伝票複写」をお使いください。")
        .arg(sNo)
        .arg(unitName);
}

// Line editing and voucher operations.
inline const QString kNoMoreInsert = QStringLiteral("これ以上の挿入は出来ません。");
inline const QString kDeleteQuestion = QStringLiteral("画面の仕訳を削除します。\r削除してもよろしいですか。");
inline const QString kCopyQuestion = QStringLiteral("この伝票を新規データとして複写します。");
inline const QString kUnsavedQuestion =
    QStringLiteral("入力されたデータはまだ保存されていませんので、保存します。");
inline const QString kUnsavedCorrectionQuestion =
    QStringLiteral("訂正されたデータはまだ保存されていませんので、保存します。");
// A general trouble title with no detail of its own.
inline const QString kJournalTrouble = QStringLiteral("問題が発生！！");

// A voucher of more than twenty lines (brought in by an import) is shown without correction:
// the screen holds twenty lines, and saving it would drop the others.
inline QString tooManyLines(int sNo, int lines) {
    // %2 is the voucher's full line count, so for a voucher of 23 lines the message says 23 while
    // only the first twenty appear.
    return QStringLiteral("伝票番号【%1】は%2行ありますので、この画面では訂正できません。\r\n"
                          "先頭の２０行を表示のみ行います（訂正・複写はできません）。")
        .arg(sNo)
        .arg(lines);
}
// The shorter message for later attempts to change a voucher that tooManyLines has already marked
// read-only.
inline const QString kReadOnlyVoucher =
    QStringLiteral("この伝票は２０行を超えていますので、この画面では訂正できません。");

// Tabs and buttons whose screens are not available yet.
inline const QString kNotAvailable = QStringLiteral("この機能はまだ使用できません。");

} // namespace k9::journaltext
