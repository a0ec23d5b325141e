// SPDX-License-Identifier: GPL-3.0-or-later
// The cash book "現金・預金入力" without its window: one fund account (cash or a deposit, with
// one of its sub-accounts when it has any) of one unit over a period, shown as rows of
// receipts and payments against a counter account, with the balance brought into the period.
// A row is one simple journal line (debit amount = credit amount):
//
//   receipt 収入金額 a:  debit  fund account / fund sub-account,     credit counter / counter sub, a
//   payment 支出金額 a:  debit  counter / counter sub,               credit fund account / fund sub, a
//
// Each side keeps its consumption-tax class: the class belongs to the account, so when a row
// turns from receipt into payment the classes move with their accounts to the other sides,
// and a side whose account is new or changed takes the account's default class (FlgF).
// Writing ("データ書込", and every change of selection, print, recalculation and closing)
// checks every changed row with its whole voucher by the voucher rules, then writes them all
// in one transaction; a refused row is named with its reason and nothing is written.
#pragma once

#include "journal/voucherrules.h"
#include "output/reporttable.h"
#include "store/journalrow.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace k9 {

class Database;
class Prompter;
struct Session;

// What the cash book shows: the unit, the fund account (and sub-account) and the period.
struct CashBookSelection {
    int unit = 1;
    QString fundCode{};
    QString fundSub{}; // empty when the fund account has no sub-accounts
    QDate from{}, to{};
};

// One row (an InputMoto row).
struct CashBookRow {
    long long sNo = 0;
    long long subNo = 0;
    QDate date{};
    QString fundCode{}, fundSub{};       // ACode / AHCode
    QString counterCode{}, counterSub{}; // BCode / BHcode
    Money receipt{};                     // Ikingaku: money into the fund
    Money payment{};                     // Okingaku: money out of the fund
    QString tekiyou1{}, tekiyou2{};
    int unit = 0;
    // The tax classes of the fund side and of the counter side, wherever they stand.
    std::optional<int> fundTax{}, counterTax{};
    // The counter account whose class counterTax is (the stored one); a changed counter
    // account takes its own default class instead.
    QString taxCounterCode{};
    std::optional<int> flgU{}, flgV{}, flgW{}; // kept as stored
    // The line as read from the journal (nullopt for a new row), to see what changed.
    std::optional<JournalRow> stored{};

    bool isReceipt() const { return !receipt.isEmpty(); }
    QString key() const { return QStringLiteral("%1-%2").arg(sNo).arg(subNo); }
};

// The row a journal line makes in the cash book of `sel`, or nullopt when the line is no
// row of it: a line of another unit, fund account or sub-account, or a line whose debit and
// credit amounts differ (a line of a compound voucher). A transfer between two sub-accounts
// of the fund account is a receipt in the sub-account it goes to and a payment in the one it
// comes from.
std::optional<CashBookRow> cashRowOf(const JournalRow& line, const CashBookSelection& sel);

// The journal line a row is written as: the sides by the mapping above; the tax classes of
// the stored line moved with their accounts; a side whose account is new or changed takes
// the account's default class (FlgF) from `facts`; FlgU, FlgV and FlgW kept as stored.
JournalRow journalLineOf(const CashBookRow& row, const BookFacts& facts);

// The order a cash book reads in: date, then voucher number, then line number. A row without
// a date (not yet typed) comes after the dated rows.
bool inBookOrder(const CashBookRow& a, const CashBookRow& b);

// A movement of the fund account (sub-account) by a line that is no row of the cash book (a
// line of a compound voucher): where it stands in the book and the amount, positive into the
// fund. The balances count these lines, so the running balance does too.
struct FundMovement {
    QDate date{};
    long long sNo = 0;
    long long subNo = 0;
    Money amount = Money::zero();
};

// The rows of the selection in book order (inBookOrder): every simple line of the unit that
// moves the fund account (sub-account) within the period. When `others` is given, it receives
// in the same order the movements of the period's other lines on the fund (FundMovement).
// Bound parameters, index on (FlgT, Lcode|Rcode, hizuke).
std::vector<CashBookRow> readCashBook(Database& aaa, const CashBookSelection& sel,
                                      std::vector<FundMovement>* others = nullptr);

// The balance of the fund after each row, in the order the rows are given: the balance
// brought into the period, plus each row's receipt, minus its payment, plus the movements of
// `others` (in book order) that stand before the row in the book. Movements after the last
// row are in the closing balance only.
std::vector<Money> runningBalances(const std::vector<CashBookRow>& rows, Money broughtForward,
                                   const std::vector<FundMovement>& others);

// 繰越金, 収入, 支出, 残高 of the selection: the opening balance (期首繰越 of the unit's master
// row of the account or sub-account) plus the movements of every line (compound lines
// included) from the fiscal-year start to the day before the period, then the period's
// debits and credits.
struct CashBalances {
    Money broughtForward = Money::zero();
    Money receipts = Money::zero();
    Money payments = Money::zero();
    Money balance = Money::zero();
};
CashBalances cashBalances(Database& aaa, const CashBookSelection& sel, const QDate& fiscalYearStart);

// Why a row cannot be written.
struct CashRowError {
    enum class Kind { Incomplete, InvalidSubAccount, Rule };
    int index = -1; // into the rows given
    QString message;
    Kind kind = Kind::Rule;
};

// The first row that cannot be written, in the order given: an incomplete row
// (SNo-Sub_No + "は伝票が不備です。"), a sub-account code "???" ("補助科目コードが不正です。"), a
// date that differs from its voucher's other lines, or a voucher that breaks the voucher
// rules (the rule's reason). `rows` are the rows to be written; the other lines of their
// vouchers are read from the journal.
std::optional<CashRowError> checkCashRows(Database& aaa, const BookFacts& facts,
                                          const std::vector<CashBookRow>& rows);

// Writes the rows in one write transaction after checkCashRows passed inside it: each row
// replaces its journal line (SNo, Sub_No) or is added. Returns the error (nothing written) or
// nullopt. Raises StoreError when the store fails (nothing written).
std::optional<CashRowError> writeCashRows(Database& aaa, const BookFacts& facts,
                                          const std::vector<CashBookRow>& rows);

// Deletes one journal line at once ("削　除"). Returns the rows deleted (0 or 1).
int deleteJournalLine(Database& aaa, long long sNo, long long subNo);

// Whether the row differs from its stored line (a new row always does).
bool rowChanged(const CashBookRow& row, const BookFacts& facts);

// "現預金入力": the printed cash book of the rows with the balances as footer.
ReportTable cashBookReport(Session& session, const QString& fundName, const QString& subName,
                           const CashBookSelection& sel, const std::vector<CashBookRow>& rows,
                           const QHash<QString, QString>& counterNames, const CashBalances& balances);

} // namespace k9
