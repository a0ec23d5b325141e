// SPDX-License-Identifier: GPL-3.0-or-later
// The consumption-tax tables of the data folder, read once per computation: what each tax
// class means (syohizei), the rates by date (zeiritu) and the share of purchase tax credited
// for purchases without a qualified invoice by date (keikasoti). Every computation and every
// screen asks these tables what a class means and which rate applies; no code elsewhere
// knows a class's meaning from its number. The rows are data: a change of the law is a new
// row, never a change of code.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace k9 {
class Database;
}

namespace k9::tax {

// What a class means on a side of an income account (the account's FlgC 1). A debit on such
// an account is a return of the income and counts negative.
enum class IncomeKind {
    Outside = 0,              // 課税対象外: counted nowhere
    NonTaxable = 1,           // 非課税売上
    Taxable = 2,              // 課税売上 (the rate of the class)
    DesignatedTaxable = 3,    // 特定収入 designated for purchases attributable to taxable sales
    DesignatedCommon = 4,     // 特定収入 designated for common purchases
    DesignatedNonTaxable = 5, // 特定収入 designated for purchases attributable to non-taxable sales
    Undesignated = 6,         // 使途不特定の特定収入
    Securities = 7,           // 有価証券等の譲渡: 5 % of the amount enters the ratio's denominator
    NonTaxableExport = 8,     // 非課税資産の輸出等: in the ratio's numerator and denominator
    Export = 9,               // 免税売上: in the ratio's numerator and denominator, no tax
};

// What a class means on a side of an expenditure or asset account (FlgC 0). A credit on such
// an account is a refund of the purchase and counts negative.
enum class PurchaseKind {
    Outside = 0,       // 課税対象外
    NoCredit = 1,      // 非課税 or not taxable: no credit
    TaxableUse = 2,    // 課税仕入 attributable to taxable sales (課税売上対応)
    Common = 3,        // 課税仕入 common to both (共通対応)
    NonTaxableUse = 4, // 課税仕入 attributable to non-taxable sales (非課税売上対応)
};

enum class RateKind { Standard = 0, Reduced = 1 };

// One row of syohizei.
struct TaxClass {
    int id = 0;   // zeiID, the code stored on a side (LflgS, RflgS) and an account (FlgF)
    QString name; // zeimei
    IncomeKind income = IncomeKind::Outside;
    PurchaseKind purchase = PurchaseKind::Outside;
    RateKind rateKind = RateKind::Standard;
    // Valid: the class is taxed at the rate in force on this date whatever the line's date
    // (21 is 10 % for good, 11 the old 5 %); invalid: the rate of the line's own date.
    QDate rateDate;
    bool qualified = true; // purchases: a qualified invoice was received (or none is needed)
    int category = 0;      // simplified method: business category 1–6 of a sale, 0 none
    bool offered = true;   // offered for new entries; legacy codes are not
};

// One row of zeiritu: a rate in force over a span of dates.
struct TaxRate {
    int id = 0;
    QString name; // "10%", "軽減8%", "8%", "5%", "3%"
    QDate from;   // first day; invalid = open
    QDate to;     // last day; invalid = open
    RateKind kind = RateKind::Standard;
    int totalRate = 0;        // hundredths of a percent: 1000 = 10 %
    int nationalRate = 0;     // hundredths of a percent: 780 = 7.8 %, 624 = 6.24 %
    int localNumerator = 0;   // the local tax is national tax × localNumerator / localDenominator
    int localDenominator = 1; // (22/78, 17/63, 25/100; 0/1 before the local tax)
};

// One row of keikasoti: the percentage of the purchase tax credited for a purchase without a
// qualified invoice made within the span.
struct TransitionalCredit {
    QDate from;
    QDate to; // invalid = open
    int percent = 0;
};

class TaxTables {
public:
    // Reads syohizei, zeiritu and keikasoti of the data folder. Raises StoreError.
    static TaxTables load(Database& aaa);
    // The rows the program seeds (tests and a data folder without the tables).
    static TaxTables standard();
    TaxTables(std::vector<TaxClass> classes, std::vector<TaxRate> rates,
              std::vector<TransitionalCredit> transitional);

    const std::vector<TaxClass>& classes() const { return m_classes; }
    const std::vector<TaxRate>& rates() const { return m_rates; }
    const std::vector<TransitionalCredit>& transitional() const { return m_transitional; }

    // The class with code `id`; nullptr when the table has none.
    const TaxClass* taxClass(int id) const;
    // The rate of `kind` in force on `date`; a reduced rate falls back to the standard rate
    // where no reduced row covers the date. nullptr when no row covers it.
    const TaxRate* rateOn(RateKind kind, const QDate& date) const;
    // The rate of a side of class `c` dated `date`: at c's fixed date when it has one.
    const TaxRate* rateFor(const TaxClass& c, const QDate& date) const;
    // The percentage credited for a purchase without a qualified invoice on `date`; 0 when no
    // row covers the date (before 2023-10-01 such a purchase needs no invoice: 100).
    int transitionalPercent(const QDate& date) const;
    // For a new entry dated `date`: the code to suggest instead of `id` (the dated code for
    // 1–4 after 2019-09-30, nothing for a code that is fine); nullopt when `id` is fine.
    std::optional<int> suggestedClass(int id, const QDate& date) const;
    // "課税科目 10%": the class's name and, when it has one, its rate on `date`.
    QString describe(int id, const QDate& date) const;

private:
    std::vector<TaxClass> m_classes;
    std::vector<TaxRate> m_rates;
    std::vector<TransitionalCredit> m_transitional;
};

} // namespace k9::tax
