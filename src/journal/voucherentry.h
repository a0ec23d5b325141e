// SPDX-License-Identifier: GPL-3.0-or-later
// The state of transfer voucher entry without its window: the voucher's unit, number, date
// and flags, the twenty lines, new mode and edit mode, the checks and the saving, browsing,
// copying and deleting of vouchers, and what a field's text and Enter do to a line (the
// pickers Enter opens, the learning lists, where the cursor goes next). The screen TInput3
// draws this state and turns keys into these calls (journal/voucherkeyflow.h says which);
// the tests drive it directly. Messages and questions go through the Prompter.
#pragma once

#include "journal/entrychart.h"
#include "journal/voucherbuffer.h"
#include "journal/voucherkeyflow.h"
#include "journal/voucherstore.h"
#include "store/prompter.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace k9 {

struct VoucherError;
struct Session;

// What a full account code typed into a code field names.
enum class AccountCodeCheck {
    Accepted,    // an account that takes entries
    Unknown,     // no account of the unit's chart has this code
    NotPostable, // a heading, a total line or an account that takes no entries
};

// The picker Enter in a field asks the screen to open before the cursor moves on.
enum class EntryPicker {
    None,
    Account,        // the account picker, on the code `near`
    DebitLearning,  // the learning list of debit accounts
    CreditLearning, // the learning list of the credit accounts used with the picked debit account
    SubAccount,     // the sub-accounts of `account`, on the code `near`
    Description,    // the description picker of the line's accounts
};

// What Enter in a field, or the choice of the picker it opened, does.
struct EnterStep {
    // A picker to open first; its choice goes to accountChosen (account pickers and learning
    // lists), subAccountChosen or descriptionChosen, which give the next step.
    EntryPicker picker = EntryPicker::None;
    QString near;
    QString account;
    // Without a picker: the field the cursor goes to. Nullopt: the cursor stays in the field,
    // its text as typed and all of it selected (a refused text, a picker closed by Esc).
    std::optional<FieldPos> next;
    // The text the field shows when the cursor stays (a chosen code that was refused).
    std::optional<QString> fieldText;
    // The account just chosen in a code field (the budget popup shows it when ticked).
    QString chosenAccount;
};

// A message about a typed value, and the box it is shown in.
struct FieldMessage {
    QString text;
    MessageIcon icon = MessageIcon::Warning;
    bool operator==(const FieldMessage&) const = default;
};

// One item of the unit drop-down.
struct EntryUnitItem {
    int unit = 0;
    QString name;
};

class VoucherEntry {
public:
    VoucherEntry(Session& session, Prompter& prompter);

    // Opening: the voucher's unit from the session (unit 0 for a voucher above 990000 handed
    // in, unit 1 when none is selected), the unit's working chart reloaded in new mode, the
    // unit list, the work table wkdenpyo, the unit change applied, then the voucher handed in
    // (edit mode) or a new one. False when the journal cannot be read ("問題が発生！！" shown):
    // the screen closes.
    bool open(std::optional<int> voucherToOpen = std::nullopt);

    // --- state shown on screen
    bool isNewMode() const { return m_newMode; }
    // A voucher of more than twenty lines: shown, never corrected or copied.
    bool isReadOnly() const { return m_readOnly; }
    int voucherNo() const { return m_voucherNo; }
    int voucherCount() const { return m_voucherCount; }
    int entryUnit() const { return m_unit; }
    QString entryUnitText() const { return QString::number(m_unit); }
    QString entryUnitName() const { return m_unitName; }
    const std::vector<EntryUnitItem>& units() const { return m_units; }
    int scheme() const;

    // The date fields as typed, and the two ticks.
    QString year, month, day;
    bool adjusting = false;
    bool unsettled = false;
    // Typing into a date field, and ticking 整理伝票 / 未決済伝票: the voucher is changed (a tick
    // set to what it was changes nothing). A typed date shows each side's class at its rate
    // on the new date.
    void typeDate(DateField f, const QString& text);
    void setMarks(bool adjustingTick, bool unsettledTick);

    const VoucherBuffer& buffer() const { return m_buffer; }
    const VoucherLine& line(int row) const { return m_buffer.line(row); }
    VoucherTotals totals() const { return m_buffer.totals(); }
    const EntryChart& chart() const { return m_chart; }

    // Lines changed since the voucher was loaded or saved.
    bool isModified() const { return m_modified; }
    void setModified() { m_modified = true; }
    // Whether leaving now would lose typed lines.
    bool hasUnsavedChanges() const;

    // --- header checks (on leaving the fields): the message, or nullopt when the value is fine
    static std::optional<QString> checkYear(const QString& text);
    static std::optional<QString> checkMonth(const QString& text);
    // The year or month as typed, checked on Enter, Down or leaving the field: the message
    // (the year's in an information box, the month's in a warning) when it is refused, and
    // the field is then emptied; nullopt when the value is fine. The day is checked on saving.
    std::optional<FieldMessage> checkDateField(DateField f, const QString& text);

    // "会計" drop-down. Refuses a subtotal column ("ここは[小計]であるので、選択できません。") and,
    // in edit mode, asks before dropping changed lines. New mode keeps the lines (the copy of
    // a voucher to another unit) and shows the unit's next number. Edit mode with per-unit
    // numbering shows the chosen unit's last voucher; with one serial numbering the voucher
    // is loaded again and keeps its own unit (the drop-down shows it again; the user is told
    // so). Otherwise the session's selected unit, the unit's sub-account names and the
    // accounts' unit marks (FlgJ) follow the choice. False when nothing changed.
    bool changeUnit(int unit);

    // --- typing a line, field by field
    // The cursor entered a field: code fields watch for a change of code from now on; an
    // amount field shows the plain amount for typing. Returns the text the field is to show
    // now (`shown` is its text), or nullopt to keep it.
    std::optional<QString> fieldEntered(int row, EntryField f, const QString& shown);
    // A field's text into the line when the cursor leaves it (an arrow, Tab, a click, a
    // button). A code: empty clears the side; a code of AccountCodeLength characters of an
    // account that takes entries is set; any other text is refused with its message (a partial
    // code is chosen with Enter, through the picker). The code field's account then moves to
    // the top of the learning lists. A sub-account, a tax class (taxClassOfText) and the
    // descriptions are taken as typed (a tax class typed anew that entry no longer uses on
    // the voucher's date is offered its dated class: typedTaxClass); an amount that is not
    // whole yen is refused (journaltext::kInvalidAmount). False when refused: the message was
    // shown and the line keeps its value. A voucher that is only shown takes nothing and
    // refuses nothing.
    bool commitText(int row, EntryField f, const QString& text);
    // Enter in a field with the text `typed`:
    // - a code: a full code is taken as chosen; a partial one opens the account picker on it;
    //   an empty one opens the side's learning list, or the account picker on the side's code
    //   when the list is empty;
    // - a sub-account: a code of fewer than three characters opens the account's sub-account
    //   picker on it (an account with no code takes the text as it is); then the amount;
    // - a debit amount: the debit tax class when the account has a default class, otherwise
    //   the credit code (amountEnter); a credit amount: creditAmountEnter, then the credit tax
    //   class or the first description; an amount that is not one stays with its message;
    // - a tax class: the credit code, or the first description;
    // - the first description: the description picker when it is empty and the line has a
    //   code (the session's picked codes are the line's), then the second description;
    // - the second description: the next line's debit code.
    // A voucher that is only shown takes nothing: the cursor goes to the next field.
    EnterStep enterField(int row, EntryField f, const QString& typed);
    // The code an account picker or a learning list chose (nullopt or empty: closed without a
    // choice, the cursor stays). An account that takes no entries is refused with its message
    // and the field shows the code; otherwise the account is set, the learning lists remember
    // it, and the cursor goes to the sub-account (an account with sub-accounts) or the amount.
    EnterStep accountChosen(int row, Side side, const std::optional<QString>& code);
    // The account a learning list chose (the session's picked debit or credit code).
    QString learnedAccount(Side side) const;
    // The sub-account code chosen or typed; then the side's amount.
    EnterStep subAccountChosen(int row, Side side, const QString& code);
    // The description picker's choice (empty: none, the first description stays as it is);
    // then the second description.
    EnterStep descriptionChosen(int row, const QString& text);

    // --- typing a line, value by value
    // The cursor entered a code field (the default tax class is applied again only after the
    // code changed since).
    void codeFieldEntered(int row, Side side);
    // Whether a code typed in full can be posted to, and the message that says why not
    // (empty when it can). The screen shows it and keeps the cursor in the field.
    AccountCodeCheck checkAccountCode(const QString& code) const;
    QString accountCodeMessage(const QString& code) const;
    // A chosen account code (typed in full, or picked). Unknown codes and codes that do not
    // take entries leave the side's code and name empty. Sets the picked code and name of the
    // side (a debit also empties the picked credit code). Returns true when the cursor goes to
    // the sub-account code (the account has sub-accounts).
    bool setAccount(int row, Side side, const QString& code);
    // Leaving an empty code: the rest of the side is cleared.
    void clearSide(int row, Side side);
    // A sub-account code; the name is the unit's, empty when the code is unknown.
    void setSubAccount(int row, Side side, const QString& code);
    void setAmount(int row, Side side, Money amount);
    // Enter in the credit amount: an empty credit amount on a line with a debit code takes the
    // debit amount. In unit 0 a credit amount different from the debit amount is refused
    // ("自動按分仕訳では複合仕訳は出来ません。…") and false returned: the cursor stays.
    bool creditAmountEnter(int row);
    // Enter in an amount: true when the cursor goes to the side's tax class (the account has
    // a default class — 0 非課税 included — which fills an empty class after the code
    // changed, as the class used for it on the voucher's date: defaultTaxClass); otherwise
    // the class is cleared and the cursor moves on.
    bool amountEnter(int row, Side side);
    void setTaxClass(int row, Side side, std::optional<int> taxClass);
    void setDescription(int row, int which, const QString& text);
    // "*" in a debit code: the line above. False on the first line.
    bool copyLineAbove(int row);
    // "行挿入" ("これ以上の挿入は出来ません。" when refused) and "行削除".
    bool insertLine(int row);
    void deleteLine(int row);

    // --- voucher operations
    // "書込（F7)": checks, numbers and writes the voucher. A date after the fiscal year's end
    // is asked about once per voucher (vouchers of the next year may be typed before the
    // roll-over); No saves nothing. True when written; then a new voucher starts (keeping the
    // date) or the corrected voucher is shown again.
    bool save();
    // "新規登録(F5)": asks first when changed lines would be lost.
    bool startNew();
    // "編集前に戻す": the voucher as stored (or an empty new voucher), dropping changes.
    void revert();
    // "伝票削除": asks, deletes every line of the voucher and shows the voucher now at its
    // place in the list (a new voucher when none is left).
    bool deleteCurrent();
    // "伝票複写": asks, then the lines on screen become a new voucher of the entry's unit.
    bool copyCurrent();

    enum class Move { First, Prior, Next, Last };
    // Navigator and PageUp / PageDown, asking first when changed lines would be lost. In new
    // mode "previous" and "last" go to the last voucher. False when nothing changed.
    bool browse(Move move);
    // "伝票番号検索": the voucher with the number, in edit mode; false (nothing changes) when it
    // is not in the list.
    bool openNumber(int sNo);
    // A voucher chosen on the list, search or check tab: its unit is chosen first when it is
    // not the entry's (changeUnit, which may ask), then the voucher is opened (openNumber).
    void openChosen(int sNo, int unit);
    // The date fields take a date (the list tab's chosen voucher, so that "当日絞込" finds the
    // day again); an invalid date changes nothing.
    void setDate(const QDate& date);
    // The question before an action that reloads or closes the screen:
    // "入力されたデータはまだ保存されていませんので、保存します。" (Yes saves, No drops the lines,
    // Cancel stays). True when the action may go on.
    bool confirmLeave();

    // The message saving shows for a broken rule: the entry's own text for the rule, and
    // beneath it the line, the field and what is wrong.
    static QString entryMessage(const VoucherError& e);

    // A voucher template read into a new voucher ("雛型読出"): its twenty lines replace the
    // lines on screen; each side takes its account's flags from the unit's chart, and its
    // default tax class becomes its class when the account has one; the number and the date
    // stay. Only in new mode; false otherwise.
    bool loadTemplateLines(const VoucherBuffer& lines);

private:
    void loadNew();
    void loadVoucher(int sNo);
    // The voucher when it still exists, else the one after it in the list, the one before
    // it, or a new voucher.
    void loadVoucherOrNeighbour(int sNo);
    void setUnit(int unit);
    void afterUnitChange();
    void fillWorkTable();
    std::optional<QDate> voucherDate();
    // The date the tax classes are named and offered for: the voucher's date, or while its
    // fields hold no date the date entry remembers (today at first).
    QDate taxDate() const;
    // Every side's class shown again at its rate on taxDate().
    void refreshTaxNames();
    bool checkAndWrite();
    // The question before saving a date after the fiscal year's end; true when the save may go on.
    bool confirmDateAfterYearEnd(const QDate& date);
    void resetVoucherQuestions();
    VoucherList list() const { return VoucherList::forScheme(scheme(), m_unit); }
    // Leaving a code field: its account moves to the top of the side's learning list.
    void recordCodeUse(Side side);
    QString unitName(int unit) const;

    Session& m_session;
    Prompter& m_prompter;
    EntryChart m_chart;
    VoucherBuffer m_buffer;
    std::vector<EntryUnitItem> m_units;
    bool m_newMode = true;
    bool m_readOnly = false;
    bool m_modified = false;
    int m_voucherNo = 0;
    int m_voucherCount = 0;
    int m_unit = 1;
    QString m_unitName;
    std::optional<QDate> m_rememberedDate;
    StoredVoucher m_loaded;           // the voucher's lines as read when it was shown (edit mode)
    bool m_lateDateConfirmed = false; // asked and answered Yes for the voucher on screen
    bool m_codeChanged[kVoucherLines][2] = {};
};

} // namespace k9
