// SPDX-License-Identifier: GPL-3.0-or-later
// Typing the fields of a journal line, as voucher entry, the cash book and the journal search
// share it: the date forms, amounts of whole yen within twelve digits, descriptions, an
// account code typed in full or chosen in the account picker, a sub-account code chosen in
// its picker, the pair of accounts the description picker opens on, tax classes and other
// class or flag numbers, the unit lists and the subtotal columns that take no entries. The
// pickers are the screens' (EntryPickers); the rules are here, so that tests reach them
// without a window.
#pragma once

#include "store/money.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace k9 {

class Database;
struct Session;

// The pickers a typed field may open, as the screen opens them (tests answer for them).
struct EntryPickers {
    // The account picker "科目選択" opened near a code: the chosen account's code, nullopt when
    // it was closed without a choice (Esc).
    std::function<std::optional<QString>(const QString& near)> account;
    // The sub-account picker of an account opened near a code: the chosen code, nullopt when
    // it was closed without a choice.
    std::function<std::optional<QString>(const QString& account, const QString& near)> subAccount;
    // The description picker for the pair in the session's picked debit and credit codes, over
    // the descriptions of `unit` (nullopt: the session's unit): the chosen text, empty when none.
    std::function<QString(std::optional<int> unit)> description;
};

// A date typed as yyyy/MM/dd, yyyy/M/d, yyyy-MM-dd or yyyyMMdd; invalid when it is none of them.
QDate parseEntryDate(const QString& text);

// An amount of a journal line: whole yen (separators and a sign allowed) within twelve digits
// either way; empty text is no amount (an empty Money). nullopt when the text is no such amount.
std::optional<Money> parseLineAmount(const QString& text);

// The message for a description that cannot be stored ("摘要名: " and the reason), or nullopt.
std::optional<QString> descriptionMessage(const QString& text);

// An account code field on Enter: a code of the full length (`codeLength`) is taken as typed;
// a shorter one is chosen in the account picker opened near it (near `nearWhenEmpty` when
// nothing was typed). nullopt when the picker was closed without a choice.
std::optional<QString> chooseAccountCode(const QString& typed, int codeLength, const EntryPickers& pickers,
                                         const QString& nearWhenEmpty = QString());

// A sub-account code field on Enter: with an account given, a code shorter than a sub-account
// code is chosen in the account's sub-account picker opened near it; nullopt when the code is
// taken as typed (full length, no account) or the picker was closed without a choice.
std::optional<QString> chooseSubAccountCode(const QString& account, const QString& typed,
                                            const EntryPickers& pickers);

// The description picker for a line whose debit and credit accounts are `debit` and `credit`:
// the pair becomes the session's picked codes (the picked description emptied), then the
// picker opens over `unit`'s descriptions. The chosen text, empty when none.
QString pickLineDescription(Session& session, const QString& debit, const QString& credit,
                            std::optional<int> unit, const EntryPickers& pickers);

// The text with full-width digits (０–９) turned into ASCII digits; every other character
// stays as it is.
QString asciiDigits(const QString& text);

// What a class or flag field holds (a tax class, FlgU, FlgV): spaces around the text are
// ignored and full-width digits are read as digits.
struct ClassText {
    enum class Kind {
        Empty,   // nothing typed: no class
        Number,  // a number of 0 to 99, in `value`
        Invalid, // anything else (letters, a sign, three digits)
    };
    Kind kind = Kind::Empty;
    int value = 0;
    bool operator==(const ClassText&) const = default;
};
ClassText readClassText(const QString& text);

// The tax class a tax-class field's text names: the number, or none when the field is
// empty or holds no class number.
std::optional<int> taxClassOfText(const QString& text);
// The text a tax-class field shows: the class number, empty for none.
QString taxClassText(const std::optional<int>& taxClass);

// One item of a unit list: the unit and its name as the list shows it.
struct UnitChoice {
    int unit = 0;
    QString name;
};
// The register's units in code order, named without spaces; unit 0 is "自動按分" (its lines are
// the common lines apportioned to the units).
std::vector<UnitChoice> unitChoices(Database& aaa);

// Whether `unit` is a subtotal column of the breakdown (BUMON.F1 2 or 3), which holds no
// lines of its own and takes no entries. Unit 0 (自動按分) never is.
bool isSubtotalUnit(const Session& session, int unit);

} // namespace k9
