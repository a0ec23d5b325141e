// SPDX-License-Identifier: GPL-3.0-or-later
// Typing the fields of a journal line, as voucher entry, the cash book and the journal search
// share it: the date forms, amounts of whole yen within twelve digits, descriptions, an
// account code typed in full or chosen in the account picker, a sub-account code chosen in
// its picker, the pair of accounts the description picker opens on, tax classes and other
// class or flag numbers, the tax class offered for a line's date, the unit lists and the
// subtotal columns that take no entries. The
// pickers are the screens' (EntryPickers); the rules are here, so that tests reach them
// without a window.
#pragma once

#include "store/money.h"
#include "store/textutil.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace k9 {

class Database;
class Prompter;
struct Session;

namespace tax {
class TaxTables;
}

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

// The consumption-tax tables entry reads once with its chart (tax/taxtables.h): the data
// folder's class, rate and transitional tables; empty tables (no names, nothing suggested)
// for a folder without syohizei. Raises StoreError when they cannot be read.
tax::TaxTables entryTaxTables(Database& aaa);

// A tax class typed into a side's field on a line dated `date`. A class that new entries no
// longer use on that date (the old 5 % and 8 % codes 11–13; 1–4 after 2019-09-30) is not
// refused, since stored books keep such classes, but when the tables name the class to use
// instead the user is asked whether to replace it (journaltext::replaceTaxClass): Yes gives
// the dated class, No the class as typed. Any other class, or none, is returned as typed.
std::optional<int> typedTaxClass(const tax::TaxTables& tables, std::optional<int> typed, const QDate& date,
                                 Prompter& prompter);

// The class a new side dated `date` takes from its account's default class (FlgF): the
// default itself, or the class the tables use instead of it on that date (a default 1 of an
// older chart gives 21 after 2019-09-30). The default is the program's own proposal, shown
// in the field, so it is replaced without a question.
std::optional<int> defaultTaxClass(const tax::TaxTables& tables, std::optional<int> accountDefault,
                                   const QDate& date);

// The text shown beside a side's class: the class's name and its rate on `date`
// ("課税科目 10%"); empty for no class or a class the tables do not have.
QString taxClassDescription(const tax::TaxTables& tables, std::optional<int> taxClass, const QDate& date);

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
