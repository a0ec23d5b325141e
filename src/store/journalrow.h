// SPDX-License-Identifier: GPL-3.0-or-later
// One journal line (a denpyou1 row) with its seventeen columns, and the one place where
// their names, their order and their reading and writing are spelled: voucher entry, the
// journal CSV import and export, and the tools read and write journal lines through it.
#pragma once

#include "store/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

namespace k9 {

class Database;
class Statement;

struct JournalRow {
    long long sNo = 0;   // SNo: the voucher number
    long long subNo = 0; // Sub_No: the line within the voucher
    QDate hizuke;
    QString lcode, rcode;     // debit and credit account codes
    QString lhcode, rhcode;   // sub-account codes (three digits) or empty
    Money lkingaku, rkingaku; // empty = no amount on that side
    QString tekiyou1, tekiyou2;
    std::optional<int> lflgS, rflgS; // consumption-tax classes
    std::optional<int> flgT, flgU, flgV, flgW;
};

namespace journalrow {

inline constexpr int kColumnCount = 17;

// The position of each column in columns(), selectList() and a journal CSV line.
enum Column : int {
    SNo,
    SubNo,
    Hizuke,
    Lcode,
    Rcode,
    LHcode,
    RHcode,
    Lkingaku,
    Rkingaku,
    Tekiyou1,
    Tekiyou2,
    LflgS,
    RflgS,
    FlgT,
    FlgU,
    FlgV,
    FlgW
};
static_assert(FlgW + 1 == kColumnCount);

// Width of each description in CP932 bytes.
inline constexpr int kDescriptionWidth = 40;

// The column names in table and file order: SNo, Sub_No, hizuke, Lcode, Rcode, LHcode,
// RHcode, Lkingaku, Rkingaku, tekiyou1, tekiyou2, LflgS, RflgS, FlgT, FlgU, FlgV, FlgW;
// the same list the denpyou1 table is created with.
const QStringList& columns();
// The quoted column list for a SELECT or an INSERT ("\"SNo\",\"Sub_No\",…").
QString selectList();
// The quoted names of some columns in the order given, for a read that needs only them (the
// accounts' year totals, the amounts of a replaced voucher).
QString selectList(std::initializer_list<Column> some);
// "INSERT INTO table (the seventeen columns) VALUES (?1 … ?17)".
QString insertSql(const QString& table = QStringLiteral("denpyou1"));

// Reads the seventeen columns of the current row starting at column `first`. Codes lose
// their surrounding blanks; descriptions are kept as stored.
JournalRow read(const Statement& st, int first = 0);
// Binds the seventeen values to ?first … ?first+16. Empty texts and amounts are NULL.
void bind(Statement& st, const JournalRow& row, int first = 1);

} // namespace journalrow
} // namespace k9
