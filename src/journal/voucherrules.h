// SPDX-License-Identifier: GPL-3.0-or-later
// The one set of rules a voucher must meet before it is written to the journal, whatever
// writes it: voucher entry, the journal CSV import, and every later path (cash book, office
// CSV import, search corrections, journal tools). checkVoucher tells the first rule a
// voucher breaks, typed by line, side, field and reason, so that each caller can word it
// in its own way (entry keeps its fixed messages and adds the line and reason beneath; the
// import names the file line and column).
#pragma once

#include "chart/chartdata.h"
#include "journal/voucherbuffer.h"
#include "store/money.h"
#include "store/units.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace k9 {

namespace tax {
class TaxTables;
}

class Database;
struct JournalRow;

// What a report can sum: Money's 64-bit range in whole yen (922,337,203,685,477 yen).
inline constexpr std::int64_t kMoneyRangeYen = INT64_MAX / Money::kScale;
// What the year totals of all input accounts together may reach: a quarter of that range
// (230,584,300,921,369 yen). The rest is the margin for what the reports add on top of the
// journal's amounts: the opening balances, the total's eliminations (at most the journal's
// amounts once more) and the partial sums of the signed roll-ups.
inline constexpr std::int64_t kJournalSumLimitYen = kMoneyRangeYen / 4;
// The year total one account may reach (the amounts of all its journal lines, debit side and
// credit side, without sign): kJournalSumLimitYen shared equally among the chart's input
// accounts, so that even a roll-up of every account of the chart, each at its limit, stays
// within what Money holds. With the 121 input accounts of the shipped standard chart it is
// 1,905,655,379,515 yen; with the largest chart (100,000 codes) 2,305,843,009 yen.
std::int64_t accountYearLimitYen(int inputAccounts);

// The last year a date may carry.
inline constexpr int kLastYear = 3000;

// A voucher as it is about to be written: one date and unit, and its lines (numbers are the
// lines' Sub_No). Lines without any code, amount or description are not stored and are
// passed over.
struct AccountAmount {
    QString code;
    Money amount;
};
struct VoucherDraft {
    QDate date; // invalid when the typed date is not a date
    int unit = 0;
    std::vector<VoucherLine> lines;
    // For a correction: the amounts of the stored lines the draft replaces, by account; they
    // leave the accounts' year totals before the draft's amounts enter them.
    std::vector<AccountAmount> replaced;
    // The stored lines' amounts as `replaced` (both sides of each line).
    void replaces(const std::vector<VoucherLine>& stored);
};

// What the rules need to know of the data folder: the fiscal-year start, the accounts with
// their flags, the registered sub-accounts, the tax classes of syohizei and the units that
// take vouchers.
struct BookAccount {
    QString name; // without surrounding blanks
    LineFlags flags;
    bool allocated = false; // A00 = 100: spread over the units by percentages
    // FlgD 1, or sub-accounts registered for it: every line needs a sub-account code.
    bool takesSubAccounts = false;
};
// A short code's hash: every journal line looks its accounts and sub-accounts up, and a
// plain FNV-1a over the few UTF-16 units of a code is far cheaper than a seeded string hash.
struct CodeHash {
    std::size_t operator()(const QString& code) const noexcept {
        std::size_t h = 14695981039346656037ULL;
        for (const QChar c : code)
            h = (h ^ c.unicode()) * 1099511628211ULL;
        return h;
    }
};

struct BookFacts {
    QDate fiscalYearStart;
    std::unordered_map<QString, BookAccount, CodeHash> accounts; // by code
    // Account code → its registered sub-account codes.
    std::unordered_map<QString, std::unordered_set<QString, CodeHash>, CodeHash> subAccounts;
    QSet<int> taxClasses; // zeiID of syohizei
    // What each class means and its rates (entryTaxTables); null when not read.
    std::shared_ptr<const tax::TaxTables> taxTables;
    std::array<bool, kUnitSlots> unitUsable{}; // named and not a subtotal column
    // Each account's year total in the journal (in ten-thousandths of a yen, the amounts of
    // its lines on both sides without sign), and the limit of one account's year total in yen
    // (accountYearLimitYen of the chart's input accounts).
    std::unordered_map<QString, __int128, CodeHash> yearTotals;
    std::int64_t accountYearLimit = kJournalSumLimitYen;

    // The account's year total, 0 without lines.
    __int128 yearTotal(const QString& code) const;
    // Adds a voucher that was accepted to the year totals, so that the next voucher of the
    // same run (an import) is checked against them.
    void addToYearTotals(const VoucherDraft& draft);

    const BookAccount* account(const QString& code) const;
    // Whether `sub` is registered for the account `code`.
    bool subAccountRegistered(const QString& code, const QString& sub) const;
    // Reads them from the data folder.
    static BookFacts read(Database& aaa);
};

enum class VoucherField {
    Date,
    Unit,
    Code,
    SubAccount,
    Amount,
    TaxClass,
    Description1,
    Description2,
    Voucher
};

enum class VoucherRule {
    InvalidDate,
    YearTooLarge,
    BeforeFiscalYearStart,
    UnitNotUsable,
    UnknownAccount,
    NotPostable,
    SubAccountMissing,
    SubAccountNotExpected,
    SubAccountNotRegistered,
    SubAccountOutOfRange,
    CodeWithoutAmount,
    AmountWithoutCode,
    AmountNotWholeYen,
    AmountTooLarge,
    UnknownTaxClass,
    DescriptionTooLong,
    DescriptionNotStorable,
    NotAllocationAccount,
    CompoundInAllocation,
    Unbalanced,
    AccountYearTotalTooLarge,
    NoLines,
};

struct VoucherError {
    int index = -1; // position in VoucherDraft::lines; -1 for the whole voucher
    int lineNo = 0; // the line's number (Sub_No); 0 for the whole voucher
    std::optional<Side> side;
    VoucherField field = VoucherField::Voucher;
    VoucherRule rule = VoucherRule::NoLines;
    QString value;  // the offending value as given (code, amount, text)
    QString reason; // what is wrong and what was expected, in Japanese

    // "3行目 借方科目コード: 【19999】は科目にありません。" (without the line for the whole voucher).
    QString describe() const;
};

// The first rule the voucher breaks, or nullopt when it may be written. The checks run in
// this order: the date, the unit, each line's accounts, sub-accounts, amounts, tax classes
// and descriptions, the unit-0 rules, the balance, and last the accounts' year totals (the
// journal's with this voucher's amounts added and a correction's stored amounts taken out):
// the line on which an account passes its limit is named.
std::optional<VoucherError> checkVoucher(const VoucherDraft& draft, const BookFacts& facts);

// The reason given when an account's year total passes the limit.
QString yearTotalReason(Side side, const QString& code, const QString& name, __int128 total,
                        std::int64_t limitYen);

// The Japanese name of a field on a side ("借方科目コード", "貸方金額", "摘要名1", "日付" …).
QString voucherFieldName(VoucherField field, std::optional<Side> side);

// Whether text may be stored in a description: CP932, no control characters, at most 40
// bytes. The reason when it may not.
std::optional<QString> descriptionProblem(const QString& text, VoucherRule* rule = nullptr);

// A stored journal line as a line of a voucher draft (codes, sub-accounts, amounts, tax
// classes, descriptions, FlgW; the names are not filled).
VoucherLine voucherLineOf(const JournalRow& row);

// Sums of a voucher's sides that cannot overflow: each amount is within kMaxAmountYen once
// checked, and the sums are kept in 128 bits.
struct VoucherSums {
    __int128 debit = 0;
    __int128 credit = 0;
    void add(const VoucherLine& l);
    bool balanced() const { return debit == credit; }
};

} // namespace k9
