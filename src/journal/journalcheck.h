// SPDX-License-Identifier: GPL-3.0-or-later
// "仕訳点検": every journal line of every unit checked against the chart — codes that are not
// accounts, accounts that take no entries, sub-account codes that are not registered or
// missing, tax classes on accounts outside consumption tax or not in the tax-class table, and
// the lines that take an account's year total past the limit of one account.
// The check only reports; clearing the stray tax classes is a separate action the user
// confirms. Mistakes of booking (a wrong but valid account) are not found.
#pragma once

#include "output/reporttable.h"
#include "store/money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace k9 {

class Database;
struct BookFacts;

enum class CheckKind {
    UnknownAccount,      // "不正な科目コード1": the code is no account
    NotPostable,         // "不正な科目コード2": a heading, total line or account taking no entries
    SubAccountInvalid,   // "補助科目が不正です": a sub-account code the account does not have
    SubAccountMissing,   // "補助科目がない": an account with sub-accounts without one
    TaxClassNotExpected, // "消費税区分が不要です": a class on an account without a default class
    TaxClassUnknown,     // "消費税区分が不正です": a class missing from the tax-class table
    // "年間合計の上限超過": the account's year total (the amounts of its lines, both sides,
    // without sign) passes the limit of one account (BookFacts::accountYearLimit), so the
    // reports could not sum it; its largest lines are listed, from the largest down, until the
    // rest is within the limit (usually the one mistyped amount).
    YearTotalTooLarge,
};

// One finding (a WTBL10 row): the line, the side's codes as reported ("(??)" after a bad
// account code, "???" for a bad or missing sub-account code) and the memo.
struct CheckFinding {
    int unit = 0;
    long long sNo = 0;
    long long subNo = 0;
    QDate date;
    QString lcode, rcode, lhcode, rhcode;
    Money lkingaku, rkingaku;
    CheckKind kind = CheckKind::UnknownAccount;
    QString memo;
};

// The memo of a kind (at most 20 bytes, the width of WTBL10.Memo).
QString checkMemo(CheckKind kind);

// Checks every line of the journal; the findings in (unit, SNo, Sub_No) order.
std::vector<CheckFinding> checkJournal(Database& aaa, const BookFacts& facts);

// Drops and creates the work table WTBL10 and writes the findings into it (one transaction).
void writeCheckTable(Database& www, const std::vector<CheckFinding>& findings);

// The findings as a report (the check grid's columns): 部門, 伝票Ｎｏ, 枝番, 日付, 借方科目コード,
// 借方補助科目, 貸方科目コード, 貸方補助科目, 借方金額, 貸方金額, メモ.
ReportTable checkReport(const std::vector<CheckFinding>& findings);

// When lines past an account's year limit were found: what they mean and the limit, for the
// message after the check ("科目の年間合計が上限（1科目 N 円）を超える仕訳が M 件あります。…").
std::optional<QString> yearTotalNotice(const std::vector<CheckFinding>& findings, const BookFacts& facts);

// How many findings the tax-class fix would mend.
int strayTaxClassCount(const std::vector<CheckFinding>& findings);

// The confirmed fix of the tax findings: clears LflgS / RflgS of the lines listed with
// "消費税区分が不要です" (the account has no default class), in one write transaction. Lines
// changed since the check (their account now has a default class) are left alone. Returns
// the number of classes cleared.
int clearStrayTaxClasses(Database& aaa, const BookFacts& facts, const std::vector<CheckFinding>& findings);

} // namespace k9
