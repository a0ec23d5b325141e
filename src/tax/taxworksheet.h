// SPDX-License-Identifier: GPL-3.0-or-later
// The consumption-tax worksheet: from the collected base (taxcollection.h) to the tax payable,
// by the rules of the national return. Pure computation, no table access.
//
// General method, per rate column: 課税標準額 (tax-exclusive, cut below ¥1,000), output tax
// at the national rate, purchase tax by use (qualified invoices in full, others at the
// transitional percentage of their date), 課税売上割合 as an exact fraction truncated when
// shown, the 95 % rule only up to ¥500 million of taxable sales (annualised), 個別対応 or
// 一括比例, the 特定収入 reduction when 特定収入割合 is above 5 % with its add-back for
// purchases without a qualified invoice, 差引税額 cut below ¥100, the local tax at the rate's
// fraction cut below ¥100. Every product is truncated below ¥1 toward zero.
// Simplified method: output tax per rate, the deemed purchase rates of the business
// categories weighted, and the 75 % rule when it gives the larger credit. 2割特例: 80 % of
// the output tax credited.
#pragma once

#include "store/money.h"
#include "tax/taxcollection.h"

#include <QString>
#include <optional>
#include <vector>

namespace k9::tax {

enum class WorksheetMethod {
    Ikkatsu,       // 一括比例配分方式 (preset)
    Kobetsu,       // 個別対応方式
    Simplified,    // 簡易課税
    TwentyPercent, // 2割特例
};

// The worksheet's inputs beyond the books.
struct WorksheetChoices {
    WorksheetMethod method = WorksheetMethod::Ikkatsu;
    // Tax-inclusive purchases without a qualified invoice paid from use-designated 特定収入,
    // by rate (index 0 the standard rate, 1 the reduced rate, of the period's last day) and use
    // (課税売上対応, 共通対応).
    Money addBackTaxableUse[2]{};
    Money addBackCommon[2]{};
    // The percentage credited on those purchases; nullopt = the transitional percentage of the
    // period's last day.
    std::optional<int> addBackPercent;
    // Simplified method: the category of sales not recorded by category (1–6); 0 = the lowest
    // deemed rate among the categories the period uses (第五種 when it uses none).
    int defaultCategory = 0;
    // Simplified method: read sales of classes 1–6 as business categories 1–6 (books kept with
    // the old meaning of those classes). Class 1 is a taxable sale, so its legacyClassSales
    // are taken out of categorySales[0] (where the collection counts them as not recorded);
    // 2–6 are not taxable sales under today's meaning and are added to the column's sales.
    bool legacyCategories = false;
};

// An exact ratio: numerator / denominator, 0 when the denominator is not above 0.
struct TaxRatio {
    Money numerator;
    Money denominator;
    bool isZero() const { return denominator.raw() <= 0 || numerator.raw() == 0; }
    // The percentage truncated (never rounded up) to `decimals` places.
    double percentTruncated(int decimals = 2) const;
    // amount × ratio, truncated below ¥1 toward zero (1 when `full`).
    Money apply(Money amount) const;
};

// One line of the worksheet: an official caption, one figure per rate column (empty where the
// line is not per rate) and the total; a line may be a ratio or a heading instead.
struct WorksheetLine {
    enum class Kind { Heading, Amount, Ratio, Note };
    Kind kind = Kind::Amount;
    QString key;     // a stable name for tests and the screen's fields ("taxBase", "outputTax", …)
    QString caption; // the official caption ("課税標準額", "消費税額", …)
    std::vector<Money> perRate; // one per column; empty Money where not per rate
    Money total;
    TaxRatio ratio; // Kind::Ratio
};

// The lines, in this order, by key (per rate: a figure per column and their sum as the total;
// otherwise the total only):
//   every method: basis (heading), nonTaxableSales "(0) 非課税売上", taxableSales "(1) 課税売上",
//     taxableSalesExclusive, exports, nonTaxableExports, securities, designatedTaxable
//     "(2) 課税個別対応", designatedCommon "(3) 使途特定収入", designatedNonTaxable, undesignated
//     "(4) 使途不特定収入", purchasesCommon "(5) 課税仕入", purchasesTaxableUse "(6) 課税個別対応",
//     purchasesNonTaxableUse, purchasesNonQualified; ratios (heading), taxableRatio
//     "課税売上割合（X)", specificRatio "特定収入割合(Y)", adjustmentRatio "調整割合(Z)" (Kind::Ratio),
//     specificIncome, consideration, annualisedTaxableSales; tax (heading), taxBase "課税標準額",
//     outputTax "消費税額", salesTax "①課税売上に係る税額";
//   一括比例 / 個別対応: purchaseTaxTaxableUse, purchaseTaxCommon, purchaseTaxNonTaxableUse,
//     purchaseTax, (個別対応 below 95 %: creditTaxableUse "個別対応の部分", creditCommon
//     "課税割合での配分の部分"), creditBeforeAdjustment "②通常の控除仕入税額（…）",
//     specifiedReduction "③使途特定の特定収入に係る仕入税額（…）", undesignatedReduction
//     "④使途不特定の特定収入に係る仕入税額（調整割合）", specificReduction, creditAfterReduction
//     "⑤控除仕入税額　②-③-④", addBackTaxableUse, addBackCommon, addBack;
//   簡易課税: categorySales1…6 (tax excluded), categoryTax1…6, creditPrinciple;
//   2割特例: twentyPercentCredit;
//   every method: overCredit "控除過大調整税額", credit "控除対象仕入税額", refundableShortfall
//     "控除不足還付税額", nationalNet "差引税額", nationalPayable "納付税額", nationalTax
//     "⑥　消費税額①-⑤　100未満切捨て" (a refund negative), localBase
//     "地方消費税の課税標準となる消費税額" (per rate: each column's own balance), localRefund "還付額",
//     localPayable "納税額", localTax "⑦　地方消費税　⑥", grandTotal
//     "消費税及び地方消費税の合計（納付又は還付）税額", total "⑧　消費税合計額　　⑥+⑦";
//   一括比例 / 個別対応: supplierCap (Kind::Note: the per-supplier cap of the transitional credit
//     is not applied).
struct Worksheet {
    WorksheetChoices choices;
    std::vector<QString> columnCaptions; // per rate column ("6.24%", "7.8%", …), then "合計"
    std::vector<WorksheetLine> lines;

    // The key figures, also present as lines.
    Money taxBase;             // 課税標準額 (sum of the columns)
    Money outputTax;           // 消費税額
    Money overCredit;          // 控除過大調整税額
    Money credit;              // 控除対象仕入税額
    Money refundableShortfall; // 控除不足還付税額
    Money nationalNet;         // 差引税額 (cut below ¥100)
    Money nationalPayable;     // 納付税額
    Money localBase;           // 地方消費税の課税標準となる消費税額 (a refund negative)
    Money localRefund;         // 譲渡割額 還付額
    Money localPayable;        // 譲渡割額 納税額
    Money grandTotal; // 消費税及び地方消費税の合計（納付又は還付）税額 (a refund negative)
    TaxRatio taxableRatio;               // 課税売上割合
    TaxRatio specificRatio;              // 特定収入割合
    TaxRatio adjustmentRatio;            // 調整割合
    bool fullCredit = false;             // the 95 % rule applied (general method)
    bool specificApplies = false;        // 特定収入割合 above 5 %, general method (the reduction made)
    bool twentyPercentAvailable = false; // the period contains a day up to 2026-09-30
    Money annualisedTaxableSales;        // the size test of the 95 % rule
};

// The worksheet of `base` under `choices`. The tables give the rates and the transitional
// percentage of the period's last day for the add-back (a rate column the base lacks is added
// for its inputs); the two-argument form takes the program's own rows (TaxTables::standard()).
Worksheet computeWorksheet(const TaxBase& base, const WorksheetChoices& choices, const TaxTables& tables);
Worksheet computeWorksheet(const TaxBase& base, const WorksheetChoices& choices);

// Whether 2割特例 can be chosen for the period: it contains a day from 2023-10-01 to
// 2026-09-30.
bool twentyPercentAvailable(const QDate& from, const QDate& to);

} // namespace k9::tax
