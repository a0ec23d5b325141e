// SPDX-License-Identifier: GPL-3.0-or-later
// The one-row record Head of a fiscal year: in the data folder it holds the year (会計期首),
// the corporation's particulars, the voucher numbering, the date style, the tax method, the
// seals and the folder's ownership stamp; the work folder keeps a copy of the same shape as
// the header of the selected unit's reports, with the period last chosen. Both are read and
// written only through this struct and its functions, on the record's first row; columns the
// struct does not name (the remembered account ranges, K1…K4, …) are left as they are.
#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace k9 {

class Database;

struct YearHeader {
    bool stored = false;                 // read from a record (false: the folder has none yet)
    QString corporationName;             // 法人名
    QString facilityName;                // 施設名 (in the work copy: the selected unit's name)
    QString representative;              // 代表者
    QString postalCode;                  // 郵便番号
    QString address;                     // 住所
    QString phone;                       // 電話
    std::optional<int> voucherNumbering; // PM1: 0 one serial for all units, 1 per unit
    std::optional<int> datePrintStyle;   // PM2: 0 和暦, 1 西暦
    std::optional<int> taxMethod;        // PM3: 0 本則, 1 簡易, 2 しない
    QDate fiscalYearStart;               // 会計期首
    QString fiscalYearStartText;         // 会計期首 as stored, also when it is not a date
    QDate periodFrom;                    // 自期日
    QDate periodTo;                      // 至期日
    QString ownerStamp;                  // PassWord: the program code that owns the folder
    std::array<QString, 5> seals;        // 職印１…職印５
    // chk1…chk4: the budget's four correction columns shown (empty until first chosen).
    std::array<std::optional<bool>, 4> budgetCorrections;
};

// True when the folder holds the table.
bool hasYearHeader(Database& db);

// The record; an empty one when the folder is not open or the table has no row yet (a missing
// table is a StoreError, as for any table of the books). A folder of an older shape that lacks
// some of the columns (before its upgrade) reads them as empty.
YearHeader readYearHeader(Database& db);

// Stores every field of the struct (that the table has) in one transaction, making the record
// when there is none.
void writeYearHeader(Database& db, const YearHeader& header);

// Reads the record, lets `change` set fields and writes it back, in one transaction that holds
// the write lock from the read on.
void updateYearHeader(Database& db, const std::function<void(YearHeader&)>& change);

} // namespace k9
