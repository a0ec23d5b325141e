// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor's way through transfer voucher entry, without a window: for a key pressed in
// a field of a line or of the date, whether the field keeps the key, whether the field's text
// is committed first, and which field the cursor goes to. The screen TInput3 turns its key
// events into these calls and moves the focus where the answer says; what Enter does to a
// line (and which picker it opens) is VoucherEntry's enterField.
#pragma once

#include "journal/voucherbuffer.h"

#include <QString>
#include <optional>

namespace k9 {

// The entry fields of a line, in the order Enter walks them.
enum class EntryField {
    DebitCode,
    DebitSub,
    DebitAmount,
    DebitTax,
    CreditCode,
    CreditSub,
    CreditAmount,
    CreditTax,
    Description1,
    Description2,
};
inline constexpr int kEntryFieldCount = 10;

Side sideOf(EntryField f);
bool isCodeField(EntryField f);
bool isSubField(EntryField f);
bool isAmountField(EntryField f);
bool isTaxField(EntryField f);
bool isDescriptionField(EntryField f);
// The side's field of each kind.
EntryField codeField(Side side);
EntryField subField(Side side);
EntryField amountField(Side side);
EntryField taxField(Side side);

// A place of the cursor on the lines: row 0..19 and the field.
struct FieldPos {
    int row = 0;
    EntryField field = EntryField::DebitCode;
    bool operator==(const FieldPos&) const = default;
};

// The field after `at` in Enter's order; after the second description, the next line's
// debit code (the last line stays the last).
FieldPos nextInEnterOrder(FieldPos at);

// The keys the voucher's fields treat apart from typing.
enum class EntryKey { Enter, Tab, Backtab, Up, Down, Left, Right, Other };
// The entry key of a Qt key code (Qt::Key_Return and Qt::Key_Enter are both Enter).
EntryKey entryKeyOf(int qtKey);

// A key pressed in a line field.
struct LineKey {
    EntryKey key = EntryKey::Other;
    QString text;      // what the key types ("*", "/", "5"…), empty for keys that type nothing
    bool ctrl = false; // Ctrl held
    // Amount fields: the field's text with its selected part taken out (what the key types
    // replaces the selection).
    QString textBefore;
};

// What a key in a line field does.
struct LineKeyStep {
    enum class Action {
        Pass,           // the field handles the key as usual (typing, moving inside the text)
        Swallow,        // the key does nothing (typing into a voucher that is only shown)
        Enter,          // Enter's own step: VoucherEntry::enterField
        CopyLineAbove,  // "*" in a debit code: the line above is copied, then the cursor goes to `to`
        SetText,        // an amount's "/" or ".": the field's text becomes `text`
        CommitThenPass, // Tab: the text is committed; when it is accepted the toolkit moves on
        CommitThenMove, // the text is committed; when it is accepted the cursor goes to `to`, or
                        // to the date's day field when `toDate`
    };
    Action action = Action::Pass;
    FieldPos to;
    bool toDate = false;
    QString text;
    bool operator==(const LineKeyStep&) const = default;
};

// The step for `key` in the field `at` of `line` (the line as the state holds it: the arrows
// go down into a sub-account or a tax class only when it holds one). `readOnly`: a voucher of
// more than twenty lines, shown and never changed.
LineKeyStep lineKeyStep(FieldPos at, const LineKey& key, const VoucherLine& line, bool readOnly);

// The three date fields above the lines.
enum class DateField { Year, Month, Day };

// What a key in a date field does. A key not handled is the field's own.
struct DateKeyStep {
    bool handled = false;
    // The field's value is checked first (VoucherEntry::checkDateField); a refused value
    // keeps the cursor in the field.
    bool check = false;
    std::optional<DateField> to; // the date field the cursor goes to
    bool toLines = false;        // the cursor goes to the debit code of the current line
    bool operator==(const DateKeyStep&) const = default;
};

// Enter and Down go on to the month, the day and the lines; Enter in an empty year or month
// stays. Up goes back from the day to the month and from the month to the year.
DateKeyStep dateKeyStep(DateField at, EntryKey key, const QString& text);

} // namespace k9
