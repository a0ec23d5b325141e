// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor's way through voucher entry; see voucherkeyflow.h.
#include "journal/voucherkeyflow.h"

#include <QtCore/qnamespace.h>
#include <algorithm>

namespace k9 {

// The enum lists every debit field before CreditCode, so anything up to DebitTax is Debit.
// Everything after it is Credit, the two descriptions included.
Side sideOf(EntryField f) {
    return f <= EntryField::DebitTax ? Side::Debit : Side::Credit;
}
bool isCodeField(EntryField f) {
    return f == EntryField::DebitCode || f == EntryField::CreditCode;
}
bool isSubField(EntryField f) {
    return f == EntryField::DebitSub || f == EntryField::CreditSub;
}
bool isAmountField(EntryField f) {
    return f == EntryField::DebitAmount || f == EntryField::CreditAmount;
}
bool isTaxField(EntryField f) {
    return f == EntryField::DebitTax || f == EntryField::CreditTax;
}
bool isDescriptionField(EntryField f) {
    return f == EntryField::Description1 || f == EntryField::Description2;
}
EntryField codeField(Side side) {
    return side == Side::Debit ? EntryField::DebitCode : EntryField::CreditCode;
}
EntryField subField(Side side) {
    return side == Side::Debit ? EntryField::DebitSub : EntryField::CreditSub;
}
EntryField amountField(Side side) {
    return side == Side::Debit ? EntryField::DebitAmount : EntryField::CreditAmount;
}
EntryField taxField(Side side) {
    return side == Side::Debit ? EntryField::DebitTax : EntryField::CreditTax;
}

// Works by integer step through the enum order, e.g. {3, CreditTax} becomes {3, Description1}.
// Only Description2 wraps, to the next row's DebitCode. On the last row it stays on that row's
// DebitCode because of the clamp to kVoucherLines - 1.
FieldPos nextInEnterOrder(FieldPos at) {
    if (at.field == EntryField::Description2)
        return {std::min(at.row + 1, kVoucherLines - 1), EntryField::DebitCode};
    return {at.row, static_cast<EntryField>(static_cast<int>(at.field) + 1)};
}

// Anything not listed maps to Other, which lineKeyStep leaves as Pass unless the key's text
// triggers one of its text rules.
EntryKey entryKeyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return EntryKey::Enter;
    case Qt::Key_Tab:
        return EntryKey::Tab;
    case Qt::Key_Backtab:
        return EntryKey::Backtab;
    case Qt::Key_Up:
        return EntryKey::Up;
    case Qt::Key_Down:
        return EntryKey::Down;
    case Qt::Key_Left:
        return EntryKey::Left;
    case Qt::Key_Right:
        return EntryKey::Right;
    default:
        return EntryKey::Other;
    }
}

namespace {

using Action = LineKeyStep::Action;
using F = EntryField;

// The arrow keys: the field the cursor goes to from `at`, or nullopt when the field keeps
// the key (Left in the first field, Right in a description, Ctrl+Left inside a description).
// A row above the first is the date; a row below the last stays on the last.
std::optional<FieldPos> arrowTarget(FieldPos at, EntryKey key, bool ctrl, const VoucherLine& line) {
    // Rows are returned unclamped: row - 1 on row 0 gives -1, and row + 1 can pass the last row.
    // lineKeyStep turns -1 into the date and clamps the rest.
    const int row = at.row;
    const F f = at.field;
    switch (key) {
    case EntryKey::Up:
        switch (f) {
        case F::DebitSub:
            return FieldPos{row, F::DebitCode};
        case F::CreditSub:
            return FieldPos{row, F::CreditCode};
        case F::DebitTax:
            return FieldPos{row, F::DebitAmount};
        case F::CreditTax:
            return FieldPos{row, F::CreditAmount};
        case F::Description2:
            return FieldPos{row, F::Description1};
        default:
            // Codes, amounts and Description1 go to the same field one row up. On row 0 this
            // yields row -1, which the caller sends to the date.
            return FieldPos{row - 1, f};
        }
    case EntryKey::Down:
        switch (f) {
        case F::DebitCode:
        case F::CreditCode:
            // Down into the sub-account only when the line has one.
            if (!line.side(sideOf(f)).subCode.isEmpty())
                return FieldPos{row, subField(sideOf(f))};
            // With no sub-account, Down skips the sub field. For example, {2, DebitCode} with an
            // empty debit sub-code goes to {3, DebitCode}.
            return FieldPos{row + 1, f};
        case F::DebitSub:
        case F::CreditSub:
            // From a sub field, Down lands on the next row's code rather than its sub field. That
            // way Down from code or sub always reaches the next row's code first.
            return FieldPos{row + 1, codeField(sideOf(f))};
        case F::DebitAmount:
        case F::CreditAmount:
            // Down into the tax class only when the side has one.
            if (line.side(sideOf(f)).tax)
                return FieldPos{row, taxField(sideOf(f))};
            return FieldPos{row + 1, f};
        case F::DebitTax:
        case F::CreditTax:
            return FieldPos{row + 1, amountField(sideOf(f))};
        case F::Description1:
            return FieldPos{row, F::Description2};
        case F::Description2:
            return FieldPos{row + 1, F::Description1};
        }
        return std::nullopt;
    case EntryKey::Left:
        switch (f) {
        case F::DebitCode:
            return std::nullopt;
        case F::DebitSub:
        case F::DebitAmount:
            return FieldPos{row, F::DebitCode};
        case F::DebitTax:
            return FieldPos{row, F::DebitAmount};
        case F::CreditCode:
            // Left never lands on a tax field. From CreditCode it skips DebitTax and goes to
            // DebitAmount, so tax fields are reached only by Down from an amount.
            return FieldPos{row, F::DebitAmount};
        case F::CreditSub:
        case F::CreditAmount:
            return FieldPos{row, F::CreditCode};
        case F::CreditTax:
            return FieldPos{row, F::CreditAmount};
        case F::Description1:
        case F::Description2:
            // With Ctrl held, nullopt leaves the key to the description's own text editing. Plain
            // Left jumps to CreditAmount.
            if (ctrl)
                return std::nullopt;
            return FieldPos{row, F::CreditAmount};
        }
        return std::nullopt;
    case EntryKey::Right:
        switch (f) {
        case F::DebitCode:
        case F::DebitSub:
            return FieldPos{row, F::DebitAmount};
        case F::DebitAmount:
        case F::DebitTax:
            return FieldPos{row, F::CreditCode};
        case F::CreditCode:
        case F::CreditSub:
            return FieldPos{row, F::CreditAmount};
        case F::CreditAmount:
        case F::CreditTax:
            return FieldPos{row, F::Description1};
        case F::Description1:
        case F::Description2:
            return std::nullopt;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

// The checks run in a fixed order, and the first match wins. Enter comes before the read-only
// test, so Enter still works in a shown voucher. The read-only test comes before "*" and the
// amount keys, so those typed characters are swallowed there. Keys matching nothing return the
// default Pass.
LineKeyStep lineKeyStep(FieldPos at, const LineKey& key, const VoucherLine& line, bool readOnly) {
    LineKeyStep step;
    if (key.key == EntryKey::Enter) {
        step.action = Action::Enter;
        return step;
    }
    // Only keys whose first typed character is printable are swallowed. Arrows, Tab and other keys
    // with empty text go on to the later checks.
    if (readOnly && !key.text.isEmpty() && key.text.at(0).isPrint()) {
        step.action = Action::Swallow;
        return step;
    }
    if (at.field == F::DebitCode && key.text == QStringLiteral("*")) {
        step.action = Action::CopyLineAbove;
        step.to = {at.row, F::Description1};
        return step;
    }
    if (isAmountField(at.field) && key.text.size() == 1) {
        // When amountKey yields no text, the character falls through. Since it is neither Tab nor
        // an arrow, it ends as Pass and is typed normally.
        if (const auto t = amountKey(key.textBefore, key.text.at(0))) {
            step.action = Action::SetText;
            step.text = *t;
            return step;
        }
    }
    if (key.key == EntryKey::Tab || key.key == EntryKey::Backtab) {
        step.action = Action::CommitThenPass;
        return step;
    }
    const bool arrow = key.key == EntryKey::Up || key.key == EntryKey::Down || key.key == EntryKey::Left ||
                       key.key == EntryKey::Right;
    // Non-arrow keys, Other included, keep the default Pass.
    if (!arrow)
        return step;
    const auto target = arrowTarget(at, key.key, key.ctrl, line);
    if (!target)
        return step;
    step.action = Action::CommitThenMove;
    // A negative row can only come from Up on row 0, so it means the date's day field. Otherwise
    // the row is clamped: Down on the last row stays on that row.
    if (target->row < 0)
        step.toDate = true;
    else
        step.to = {std::min(target->row, kVoucherLines - 1), target->field};
    return step;
}

DateKeyStep dateKeyStep(DateField at, EntryKey key, const QString& text) {
    DateKeyStep step;
    const bool enter = key == EntryKey::Enter;
    if (enter || key == EntryKey::Down) {
        step.handled = true;
        // Enter in an empty year or month is handled, but with no check and no target, so the
        // cursor stays. Down in the same empty field still moves on, with the check.
        if (enter && at != DateField::Day && text.isEmpty())
            return step;
        // The day field is never checked here: Enter or Down on the day goes straight to the
        // lines.
        step.check = at != DateField::Day;
        if (at == DateField::Year)
            step.to = DateField::Month;
        else if (at == DateField::Month)
            step.to = DateField::Day;
        else
            step.toLines = true;
        return step;
    }
    if (key == EntryKey::Up) {
        step.handled = true;
        // Up in the year is handled but sets no target, so the key is used up and the cursor
        // stays.
        if (at == DateField::Day)
            step.to = DateField::Month;
        else if (at == DateField::Month)
            step.to = DateField::Year;
        return step;
    }
    // Every other key is left unhandled for the date field itself.
    return step;
}

} // namespace k9
