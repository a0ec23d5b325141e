// SPDX-License-Identifier: GPL-3.0-or-later
// The collection of a period's journal by tax class, in one pass over the selected unit's work
// journal (the unit's view, or the consolidated journal for unit 0): the totals by account and
// class (WTBL9a), every classed side (WTBL9b), the taxable sides with their tax (WTBL9), and
// the worksheet's base per rate column (TaxBase). The class summary of the simplified method
// collects its own two tables (WTBL9, WTBL9b in their summary layout).
//
// Which side a class speaks of follows the account's nature (FlgC), not debit or credit: the
// signed amount of a side is + Lkingaku on a debit of a FlgC 0 account, − on a debit of a
// FlgC 1 account, + Rkingaku on a credit of a FlgC 1 account, − on a credit of a FlgC 0
// account. An income account's sides mean what the class says for income, an expenditure or
// asset account's what it says for purchases.
#pragma once

#include "store/money.h"
#include "tax/taxtables.h"

#include <QDate>
#include <QString>
#include <array>
#include <map>
#include <vector>

namespace k9 {
class Database;
struct Session;
} // namespace k9

namespace k9::tax {

// The uses of a purchase, and of the 特定収入 designated for purchases.
enum PurchaseUse { TaxableUse = 0, CommonUse = 1, NonTaxableUse = 2 };

// The base of one rate column of the worksheet: tax-inclusive amounts, returns and refunds
// deducted.
struct RateColumnBase {
    TaxRate rate;
    Money taxableSales; // 課税売上 at this rate
    // Simplified method: the taxable sales by business category (index 1–6; 0 = not
    // recorded, which takes the worksheet's default category).
    std::array<Money, 7> categorySales{};
    // The taxable sales of classes 1–6 (read as categories 1–6 when the worksheet is asked
    // to read legacy simplified-method books); index = the class code.
    std::array<Money, 7> legacyClassSales{};
    std::array<Money, 3> designated{};         // 特定収入 designated for purchases, by use
    std::array<Money, 3> qualifiedPurchases{}; // purchases with a qualified invoice, by use
    // Purchases without a qualified invoice, by the percentage credited on their date, by use.
    std::map<int, std::array<Money, 3>> nonQualifiedPurchases;
};

// Everything the worksheet computes from.
struct TaxBase {
    QDate from;
    QDate to;
    std::vector<RateColumnBase> columns; // one per rate met, oldest rate first
    Money nonTaxableSales;               // 非課税売上
    Money exports;                       // 免税売上
    Money nonTaxableExports;             // 非課税資産の輸出等
    Money securities;                    // 有価証券等の譲渡 (the whole amount)
    Money undesignated;                  // 使途不特定の特定収入
    bool hasLegacyCategoryLines = false; // sides of classes 1–6 on income accounts
};

// A WTBL9a row: an account's signed amounts by collection column.
struct AccountClassRow {
    QString code;
    int flgC = 0;
    QString name; // 科目名 with every blank removed
    std::optional<int> flgF;
    std::optional<int> debitClass;    // kubun: the class of the account's last debit side
    Money total;                      // kin: every side
    std::array<Money, 14> byColumn{}; // kin0…kin13 (collectionColumn)
};

// A WTBL9b row: one side with a class.
struct ClassedSideRow {
    int sNo = 0;
    QString voucherNo; // "%.5d-%.2d" of SNo and Sub_No
    QDate date;
    QString code;
    QString name;
    int flgC = 0;
    QString description; // tekiyou1 + " " + tekiyou2
    int taxClass = 0;
    QString rateName; // the rate the side was taxed at ("10%", "軽減8%"); empty when none
    Money total;
    std::array<Money, 13> byColumn{}; // kin0…kin12
};

// A WTBL9 row: a taxable side with its tax.
struct TaxableSideRow {
    int sNo = 0;
    QDate date;
    QString code;
    QString name;
    QString description;
    int taxClass = 0;
    QString rateName;
    Money outside;     // kin1 課税対象外
    Money taxable;     // kin2 課税金額 (tax included, rates of the date)
    Money paidTax;     // kin3 仮払消費税
    Money receivedTax; // kin4 仮受消費税
    Money legacy;      // kin5 旧課税 (the old 5 % codes)
};

// A side whose class the class table does not hold (or whose date no rate covers): counted
// as outside the tax, and listed so that the screen can say which sides were left out.
struct UnknownClassSide {
    long long sNo = 0;
    long long subNo = 0;
    QDate date;
    QString code;
    QString name;
    int taxClass = 0;
    Money amount; // the signed amount
};

struct TaxCollection {
    TaxBase base;
    std::vector<AccountClassRow> accounts;        // code order
    std::vector<ClassedSideRow> sides;            // journal order
    std::vector<TaxableSideRow> taxable;          // journal order
    std::vector<UnknownClassSide> unknownClasses; // journal order
};

// The column of the collection tabs a class counts in on a side of the given nature: 0
// 非課税, 1 課税, 2 課税個別対応, 3 特定（使途特定）, 4 特定（不特定）, 5 その他特定, 6 課税対象外
// (also a side without a class), 11 and 12 the old 5 % codes.
int collectionColumn(const TaxClass* c, bool incomeSide);

// The general method's collection of the selected unit's work journal from `from` to `to`
// (the period is written into the work Head first): fills the returned collection and
// rewrites WTBL9a, WTBL9b and WTBL9 of the work folder in one transaction. The unit's work
// chart and journal must be prepared (prepareTaxUnit). Raises StoreError.
TaxCollection collectTax(Session& session, const TaxTables& tables, const QDate& from, const QDate& to);

// The class summary (simplified method or none): WTBL9 (an account's sides by class 0–6) and
// WTBL9b (each side of an account with a default class).
// An account's row lists its sides of the simplified method's meaning: kin0 the non-taxable
// sides, kin1…kin6 the taxable sales recorded by business category (classes 61–66, 71–76).
// Taxable sales without a category and the sales of classes 1–6 are kept apart, for the
// report to place by the worksheet's choices (the default category, classes 1–6 read as
// categories). Purchases and 特定収入 count in no column.
struct SummaryAccountRow {
    QString code;
    QString name;
    Money outside;                      // kin: 課税対象外, sides without a class or outside the tax
    std::array<Money, 7> byClass{};     // kin0…kin6
    Money uncategorized;                // taxable sales without a category (classes 1, 21, 31, …)
    std::array<Money, 7> legacyClass{}; // income sides of classes 1–6, index = the class
};
struct SummarySideRow {
    int sNo = 0;
    QDate date;
    QString code;
    QString name;
    std::optional<int> taxClass; // FlgS
    int category = 0;            // the business category (1–6) the class records, 0 none
    QString description;         // tekiyou1
    Money amount;
};
struct ClassSummary {
    TaxBase base; // the same base as collectTax, for the simplified method's tax payable
    std::vector<SummaryAccountRow> accounts; // code order: accounts with a classed side or a default class
    std::vector<SummarySideRow> sides;       // code, date order
    std::vector<UnknownClassSide> unknownClasses; // journal order
};
ClassSummary collectClassSummary(Session& session, const TaxTables& tables, const QDate& from,
                                 const QDate& to);

// Prepares the selected unit's work chart and journal for the collection: for a unit 1..19
// the unit's chart and view of the journal; for unit 0 the total's journal as 合計処理 left
// it. Raises StoreError (and K9Error when no unit is selected).
void prepareTaxUnit(Session& session);

} // namespace k9::tax
