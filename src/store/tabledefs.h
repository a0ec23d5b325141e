// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of every table the program creates in the program, data and work folders:
// column names, declared types and widths, primary keys and named indexes. DDL and the
// upgrade steps are generated from these definitions, so each name is spelt once.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace k9 {

struct ColumnDef {
    QString name;
    QString type; // CHARACTER, VARCHAR, INTEGER, SMALLINT, MONEY, FLOAT, DATE, BOOLEAN
    int width = 0;
    QString declared() const { return width > 0 ? QStringLiteral("%1(%2)").arg(type).arg(width) : type; }
};

struct IndexDef {
    QString name;
    QStringList columns;
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;
    QStringList primaryKey;
    std::vector<IndexDef> indexes;

    QStringList columnNames() const;
    // The same layout under another name (for the upgrade steps' "T$" tables).
    TableDef renamed(const QString& newName) const;
    // Changes one column's declared type and width.
    TableDef withColumn(const QString& column, const QString& type, int width) const;
};

// CREATE TABLE IF NOT EXISTS plus its CREATE INDEX IF NOT EXISTS statements. Index names are
// per database in SQLite, so each is stored as "<table>.<index>".
QString createTableSql(const TableDef& def);
QStringList createIndexSql(const TableDef& def);
QString indexStorageName(const QString& table, const QString& index);

// The thirteen classification flags FlgA … FlgL, FlgAN.
QStringList flagNames();

// The unit (zaisan.B_ID) of the property-inventory lines a data folder kept before its lines
// were kept per unit: they belong to no unit until one opens its inventory and takes them.
inline constexpr int kUnclaimedInventoryUnit = -1;

namespace tables {
// Program folder.
const TableDef& headM();
const TableDef& regist();
const TableDef& pathRec();
std::vector<TableDef> programFolder();

// Data folder.
const TableDef& dataHead();
const TableDef& denpyou1();
const TableDef& bumon();
const TableDef& kamoku();
const TableDef& kamoku2();
const TableDef& hojokamoku();
const TableDef& mkamoku();
const TableDef& mkamoku2();
const TableDef& mhojokamoku();
const TableDef& regist2();
const TableDef& kariire();
const TableDef& syohizei();
const TableDef& zeiritu();
const TableDef& keikasoti();
// The property inventory's lines (財産目録) with the user's notes, one list per unit (B_ID).
const TableDef& zaisan();
std::vector<TableDef> dataFolder();

// Work folder (the ones named like data tables are the work layouts).
const TableDef& workHead();
const TableDef& workKamoku();
const TableDef& workKamoku2();
const TableDef& workHojokamoku();
std::vector<TableDef> workFolder();
const TableDef* workTable(const QString& name);

// The consumption-tax collection's work tables. WTBL9 and WTBL9b have two layouts (the general
// method's collection and the class summary), and the opening balance sheet keeps a WTBL9 of
// its own: none of them is in workFolder(), and each writer drops and recreates the table it
// writes.
const TableDef& taxAccountClasses();  // WTBL9a: an account's signed amounts by collection column
const TableDef& taxClassedSides();    // WTBL9b: every side with a class
const TableDef& taxTaxableSides();    // WTBL9: the taxable sides with their tax
const TableDef& taxSummaryAccounts(); // WTBL9 of the class summary: an account's sides by class
const TableDef& taxSummarySides(); // WTBL9b of the class summary: the sides of accounts with a default class
// The printed vouchers' work table WTBL8, in its two layouts: the voucher forms (a row per slot
// of a form, keyed by form and slot) and the journal book (a row per journal line). Neither is
// in workFolder(): each print drops and recreates the table.
const TableDef& voucherFormTable();
const TableDef& journalBookTable();
const TableDef* dataTable(const QString& name);

// A consumption-tax class as the program seeds it: the old columns, then what it means
// (tax/taxtables.h reads them: income and purchase kinds, reduced rate, the date whose rate it
// carries or nullptr for the line's date, qualified invoice, business category, legacy).
struct TaxClassSeed {
    int zeiID;
    const char* zeimei;
    double zeiritu;
    int kubun;
    double p1, p2, p3, p4;
    int syunyu, sisyutu, keigen;
    const char* kijunbi;
    int tekikaku, jigyo, kyu;
};
// The fifteen classes seeded into an empty syohizei (codes 0–4, 10–14, 20–24).
const std::vector<TaxClassSeed>& syohizeiSeed();
// The classes added to every syohizei that lacks their code.
const std::vector<TaxClassSeed>& addedTaxClasses();

// The rates seeded into an empty zeiritu (rates in hundredths of a percent; nullptr = open).
struct TaxRateSeed {
    int id;
    const char* name;
    const char* from;
    const char* to;
    int reduced;
    int rate, nationalRate, localNumerator, localDenominator;
};
const std::vector<TaxRateSeed>& zeirituSeed();

// The transitional credit for purchases without a qualified invoice, seeded into an empty
// keikasoti.
struct TransitionalSeed {
    const char* from;
    const char* to;
    int percent;
};
const std::vector<TransitionalSeed>& keikasotiSeed();
} // namespace tables

} // namespace k9
