// SPDX-License-Identifier: GPL-3.0-or-later
#include "tax/taxworksheet.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace k9::tax {
namespace {

using i64 = std::int64_t;
using i128 = __int128;

// a × b / c truncated toward zero (C++ division truncates toward zero).
i64 mulDiv(i64 a, i64 b, i64 c) {
    // A zero divisor gives 0 rather than a division fault; the ratio helpers also guard a
    // non-positive denominator before calling.
    if (c == 0)
        return 0;
    // The product is formed in 128 bits because it can exceed 64 bits before the division: a ratio
    // numerator scaled by 20 (say 2×10¹³) times an amount of 10¹⁰ yen is about 2×10²³. The
    // quotient is assumed to fit back into 64 bits.
    const i128 r = static_cast<i128>(a) * b / c;
    return static_cast<i64>(r);
}
// Cuts toward zero, so 1,234,567 → 1,234,000 and −1,500 → −1,000; used for the 課税標準額.
i64 trunc1000(i64 v) {
    return v / 1000 * 1000;
}
// Cuts toward zero to hundreds: 12,345 → 12,300; used for the national net and the local tax
// payable.
i64 trunc100(i64 v) {
    return v / 100 * 100;
}
Money yen(i64 v) {
    return Money::fromYen(v);
}
i64 yenOf(Money m) {
    return m.yen();
}

// A percentage in hundredths of a percent, without trailing zeros: 780 → "7.8%".
QString percentText(int hundredths) {
    // Whole part first; the fraction is appended as two digits and then stripped: 624 → "6.24%",
    // 780 → "7.80" → "7.8%", 1000 → "10%".
    QString s = QString::number(hundredths / 100);
    if (hundredths % 100 != 0) {
        s += QLatin1Char('.') + QStringLiteral("%1").arg(std::abs(hundredths % 100), 2, 10, QLatin1Char('0'));
        // The stripping sits inside the fraction branch, so the zeros of a whole percentage such
        // as "10" are kept.
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
    }
    return s + QLatin1Char('%');
}

// An exact ratio as integers: the same truncation as TaxRatio::apply.
struct Ratio {
    // Numerator and denominator share one unit, so only their quotient matters.
    i64 num = 0;
    i64 den = 0;
    // A non-positive denominator counts as a zero ratio.
    bool zero() const { return den <= 0 || num == 0; }
    // With no denominator the applied share is 0. Otherwise the result truncates toward zero, also
    // for negative amounts, as TaxRatio::apply does.
    i64 apply(i64 amount) const { return den <= 0 ? 0 : mulDiv(amount, num, den); }
    // amount × (1 − ratio)
    i64 applyComplement(i64 amount) const { return den <= 0 ? amount : mulDiv(amount, den - num, den); }
    // Hands both parts to Money as yen, unscaled, for the worksheet's ratio fields.
    TaxRatio money() const { return {yen(num), yen(den)}; }
};

// The deemed purchase rate of business category 1–6 in percent: 90, 80, 70, 60, 50, 40.
int deemedRate(int category) {
    // Category 1 → 90, 2 → 80 … 6 → 40; a category outside 1–6 is not checked here.
    return (10 - category) * 10;
}

// Index 0 is empty so the captions are indexed by category number directly.
const char* const kCategoryCaption[7] = {"",
                                         "第一種事業（卸売業）",
                                         "第二種事業（小売業等）",
                                         "第三種事業（製造業等）",
                                         "第四種事業（その他）",
                                         "第五種事業（サービス業等）",
                                         "第六種事業（不動産業）"};

// One rate column as the computation goes.
struct Column {
    // A copy of the rate row: its national rate, total rate and local fraction drive every figure
    // of the column.
    TaxRate rate;
    i64 sales = 0;     // 課税売上, tax included
    i64 exclusive = 0; // 課税売上, tax excluded (truncated below ¥1)
    i64 taxBase = 0;   // 課税標準額 (cut below ¥1,000)
    i64 output = 0;    // 消費税額
    // Designated 特定収入 by use, indexed TaxableUse, CommonUse, NonTaxableUse as purchaseTax is.
    std::array<i64, 3> designated{};
    // Includes the purchases without a qualified invoice, which nonQualifiedIncl also holds on
    // their own.
    std::array<i64, 3> purchases{};        // tax-inclusive, every purchase, by use
    std::array<i64, 3> nonQualifiedIncl{}; // tax-inclusive, without a qualified invoice
    std::array<i64, 3> purchaseTax{};      // credited purchase tax by use (transitional applied)
    // Index 1–6 is a business category; index 0 is moved into a category before the simplified
    // credit is worked out.
    std::array<i64, 7> categorySales{};    // simplified: tax included, 0 = not recorded
    i64 credit0 = 0;                       // K': the credit before the 特定収入 adjustment
    i64 partTaxable = 0, partCommon = 0;   // 個別対応: the 課税売上対応 and 共通 terms of K'
    i64 specified = 0;                     // A: the terms of the designated 特定収入
    i64 undesignatedPart = 0;              // (K' − A) × 調整割合
    i64 reduction = 0;                     // X
    std::array<i64, 2> addBackInput{};     // tax-inclusive, 課税売上対応 / 共通
    i64 addBack = 0;                       // Y
    i64 credit = 0;                        // 控除対象仕入税額
    i64 overCredit = 0;                    // 控除過大調整税額
    // Simplified method.
    std::array<i64, 7> categoryExclusive{};
    std::array<i64, 7> categoryTax{};
    i64 creditPrinciple = 0;
};

// The national tax inside a tax-inclusive amount: inclusive × nationalRate / (10000 + totalRate).
// For ¥110,000 at 780 and 1000: 110,000 × 780 / 11,000 = 7,800.
i64 tax(const Column& c, i64 inclusive) {
    return mulDiv(inclusive, c.rate.nationalRate, 10000 + c.rate.totalRate);
}

// Months of a period, a part month counting as one.
int monthsOf(const QDate& from, const QDate& to) {
    // An invalid or reversed period counts as 12 months, so annualising leaves the sales
    // unchanged.
    if (!from.isValid() || !to.isValid() || to < from)
        return 12;
    int months = 0;
    // Counts whole months. From the 1st of a month to the last day of the month eleven months
    // later gives 12; the test below then fails because from + 12 months is past `to`.
    while (from.addMonths(months + 1).addDays(-1) <= to)
        ++months;
    // A remainder of days past the whole months counts as one more month. A period of the 1st to
    // the 15th gives 0 whole months, then 1.
    if (from.addMonths(months) <= to)
        ++months;
    // The division by the month count in the annualisation never sees zero.
    return std::max(months, 1);
}

// Appends worksheet lines, each holding one cell per column in cols order, matching columnCaptions
// without its final 合計. It keeps references, so the worksheet and the columns must outlive it.
class Builder {
public:
    Builder(Worksheet& w, const std::vector<Column>& cols) : m_w(w), m_cols(cols) {}

    // Zero cells are filled in so a heading is as wide as a figure line.
    void heading(const QString& key, const QString& caption) {
        WorksheetLine l;
        l.kind = WorksheetLine::Kind::Heading;
        l.key = key;
        l.caption = caption;
        l.perRate.assign(m_cols.size(), Money());
        m_w.lines.push_back(l);
    }
    // A note is a heading whose kind is changed after it is appended.
    void note(const QString& key, const QString& caption) {
        heading(key, caption);
        m_w.lines.back().kind = WorksheetLine::Kind::Note;
    }
    // A line per rate, its total the sum of the columns.
    template <typename F> void perRate(const QString& key, const QString& caption, F&& value) {
        // `value` is called once per column, in column order. The total is the plain sum of the
        // uncut column values.
        WorksheetLine l;
        l.key = key;
        l.caption = caption;
        i64 total = 0;
        for (const auto& c : m_cols) {
            const i64 v = value(c);
            l.perRate.push_back(yen(v));
            total += v;
        }
        l.total = yen(total);
        m_w.lines.push_back(l);
    }
    // A line per rate whose total is given (a figure cut again on the total).
    template <typename F>
    void perRateWithTotal(const QString& key, const QString& caption, F&& value, i64 total) {
        perRate(key, caption, value);
        m_w.lines.back().total = yen(total);
    }
    // A figure known only in total: every column cell is zero.
    void total(const QString& key, const QString& caption, i64 v) {
        WorksheetLine l;
        l.key = key;
        l.caption = caption;
        l.perRate.assign(m_cols.size(), Money());
        l.total = yen(v);
        m_w.lines.push_back(l);
    }
    // The figure lives in `ratio`; the column cells are zero and the total is left unset.
    void ratio(const QString& key, const QString& caption, const Ratio& r) {
        WorksheetLine l;
        l.kind = WorksheetLine::Kind::Ratio;
        l.key = key;
        l.caption = caption;
        l.perRate.assign(m_cols.size(), Money());
        l.ratio = r.money();
        m_w.lines.push_back(l);
    }

private:
    Worksheet& m_w;
    const std::vector<Column>& m_cols;
};

} // namespace

// Scale is 100 × 10^decimals, so the result is a percentage truncated to `decimals` places. For
// 1/3 with two places: 10000 / 3 = 3333 → 33.33, never rounded up.
double TaxRatio::percentTruncated(int decimals) const {
    if (isZero())
        return 0.0;
    i64 scale = 100;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // The raw values are used for both parts; their common unit cancels in the quotient.
    const i64 scaled = mulDiv(numerator.raw(), scale, denominator.raw());
    return static_cast<double>(scaled) / std::pow(10.0, decimals);
}

// Truncates toward zero like Ratio::apply, so the stored ratio and the internal one credit the
// same amounts.
Money TaxRatio::apply(Money amount) const {
    if (denominator.raw() <= 0)
        return Money::zero();
    return Money::fromYen(mulDiv(amount.yen(), numerator.raw(), denominator.raw()));
}

// True when both dates are valid and the period overlaps the span between the two fixed dates: it
// starts on or before the later one and ends on or after the earlier one.
bool twentyPercentAvailable(const QDate& from, const QDate& to) {
    return from.isValid() && to.isValid() && from <= QDate(2026, 9, 30) && to >= QDate(2023, 10, 1);
}

// Uses the seeded tables rather than those of a data folder.
Worksheet computeWorksheet(const TaxBase& base, const WorksheetChoices& choices) {
    return computeWorksheet(base, choices, TaxTables::standard());
}

// Steps run in order. Columns come from the base, and the add-back inputs are placed. Output tax
// per column follows, then the ratios, the credit by method, and the national and local totals.
// Last, the display lines are built from the same finished columns.
Worksheet computeWorksheet(const TaxBase& base, const WorksheetChoices& choices, const TaxTables& tables) {
    Worksheet w;
    w.choices = choices;
    // Only the two general methods use the 95 % rule, the ratios for the credit and the 特定収入
    // adjustment.
    const bool general =
        choices.method == WorksheetMethod::Ikkatsu || choices.method == WorksheetMethod::Kobetsu;

    std::vector<Column> cols;
    for (const auto& b : base.columns) {
        Column c;
        c.rate = b.rate;
        c.sales = yenOf(b.taxableSales);
        for (int u = 0; u < 3; ++u) {
            c.designated[u] = yenOf(b.designated[u]);
            c.purchases[u] = yenOf(b.qualifiedPurchases[u]);
            // Qualified purchases are credited with their whole tax, worked out per use on the
            // use's total.
            c.purchaseTax[u] = tax(c, yenOf(b.qualifiedPurchases[u]));
        }
        // Purchases without a qualified invoice: the tax of each percentage's total, then that
        // percentage of it.
        for (const auto& [percent, byUse] : b.nonQualifiedPurchases)
            for (int u = 0; u < 3; ++u) {
                const i64 amount = yenOf(byUse[u]);
                c.purchases[u] += amount;
                c.nonQualifiedIncl[u] += amount;
                // The tax is taken on the percentage's total before the percentage is applied, so
                // truncation happens once per group. Example: ¥110,000 at 10 % with 80: tax 7,800,
                // credited 6,240.
                c.purchaseTax[u] += mulDiv(tax(c, amount), percent, 100);
            }
        for (int k = 0; k < 7; ++k)
            c.categorySales[k] = yenOf(b.categorySales[k]);
        // Class 1 moves out of "not recorded" into category 1. Classes 2–6 are added both to their
        // category and to the taxable sales, since they were not counted as sales before.
        if (choices.legacyCategories) {
            // Classes 1–6 read as categories: class 1 is a taxable sale already counted as not
            // recorded; 2–6 are sales only under this reading.
            c.categorySales[0] -= yenOf(b.legacyClassSales[1]);
            // Category 1 gets class 1; 0 lost the same amount above.
            for (int k = 1; k <= 6; ++k)
                c.categorySales[k] += yenOf(b.legacyClassSales[k]);
            // Starts at 2 because class 1 is already part of `sales`.
            for (int k = 2; k <= 6; ++k)
                c.sales += yenOf(b.legacyClassSales[k]);
        }
        cols.push_back(c);
    }

    // The add-back's inputs go to the standard and reduced columns of the period's last day.
    const bool anyAddBack =
        std::any_of(std::begin(choices.addBackTaxableUse), std::end(choices.addBackTaxableUse),
                    [](Money m) { return m.raw() != 0; }) ||
        std::any_of(std::begin(choices.addBackCommon), std::end(choices.addBackCommon),
                    [](Money m) { return m.raw() != 0; });
    // Add-back inputs only matter for the general methods; the simplified and 2割 methods ignore
    // them.
    if (general && anyAddBack) {
        // Index 0 holds the standard-rate inputs and 1 the reduced-rate inputs, each placed at the
        // rate in force on the period's last day.
        for (int index = 0; index < 2; ++index) {
            if (choices.addBackTaxableUse[index].raw() == 0 && choices.addBackCommon[index].raw() == 0)
                continue;
            const TaxRate* r = tables.rateOn(index == 0 ? RateKind::Standard : RateKind::Reduced, base.to);
            // With no rate covering the last day, that index's inputs are dropped.
            if (!r)
                continue;
            // A column is matched by rate id. When the period has no sales or purchases at that
            // rate, a column with all figures zero is appended to hold the inputs.
            auto it =
                std::find_if(cols.begin(), cols.end(), [&](const Column& c) { return c.rate.id == r->id; });
            if (it == cols.end()) {
                Column c;
                c.rate = *r;
                cols.push_back(c);
                it = cols.end() - 1;
            }
            it->addBackInput[0] += yenOf(choices.addBackTaxableUse[index]);
            it->addBackInput[1] += yenOf(choices.addBackCommon[index]);
        }
    }

    for (auto& c : cols) {
        // Tax-exclusive sales, then cut to ¥1,000, then national tax on the cut base. Example:
        // ¥1,100,000 at 10 % → 1,000,000 → 1,000,000 → 78,000 at 780.
        c.exclusive = mulDiv(c.sales, 10000, 10000 + c.rate.totalRate);
        c.taxBase = trunc1000(c.exclusive);
        c.output = mulDiv(c.taxBase, c.rate.nationalRate, 10000);
    }
    // Captions come from the national rate, so two columns with the same national rate show the
    // same caption.
    for (const auto& c : cols)
        w.columnCaptions.push_back(percentText(c.rate.nationalRate));
    w.columnCaptions.push_back(QStringLiteral("合計"));

    // 課税売上割合: tax-exclusive taxable sales (cut per column), exports and non-taxable
    // exports over that and non-taxable sales and 5 % of the securities sold; exact, so a
    // ratio just below 95 % never rounds up to it. Held in ten-thousandths of a yen so the
    // 5 % of the securities stays exact.
    i64 exclusiveSales = 0;
    for (const auto& c : cols)
        exclusiveSales += c.exclusive;
    const i64 exports = yenOf(base.exports), nonTaxableExports = yenOf(base.nonTaxableExports);
    const i64 nonTaxable = yenOf(base.nonTaxableSales), securities = yenOf(base.securities);
    const i64 undesignated = yenOf(base.undesignated);
    const i64 numerator = exclusiveSales + exports + nonTaxableExports;
    // Every term is multiplied by 20, so 5 % of the securities (S/20) enters as S and stays exact.
    // Example: numerator 9,000,000, non-taxable 500,000, securities 1,000,000 → 180,000,000 /
    // 191,000,000, about 94.24 %.
    const Ratio taxableRatio{numerator * 20, numerator * 20 + nonTaxable * 20 + securities};
    // Both parts are scaled by 500 more, giving 10,000 times the yen figure; the quotient is
    // unchanged.
    w.taxableRatio = {Money::fromRaw(taxableRatio.num * 500), Money::fromRaw(taxableRatio.den * 500)};

    // The 95 % rule: only when the taxable sales (with exports), annualised, are ¥500 million
    // or less.
    const i64 taxableSales = exclusiveSales + exports;
    const int months = monthsOf(base.from, base.to);
    // Example: ¥300 million over 6 months annualises to ¥600 million, so smallEnough is false.
    w.annualisedTaxableSales = yen(mulDiv(taxableSales, 12, months));
    // Compared as sales × 12 against 500 million × months in 128 bits, so truncation in the
    // annualised figure cannot tip the test.
    const bool smallEnough = static_cast<i128>(taxableSales) * 12 <= static_cast<i128>(500'000'000) * months;
    // Exact cross-multiplication: 94.999 % fails and exactly 95 % passes.
    const bool ninetyFive = taxableRatio.den > 0 && static_cast<i128>(taxableRatio.num) * 100 >=
                                                        static_cast<i128>(taxableRatio.den) * 95;
    w.fullCredit = general && ninetyFive && smallEnough;

    // 特定収入割合 and 調整割合 over 資産の譲渡等の対価の額の合計額, taken here as the tax-exclusive
    // taxable sales, exports, non-taxable exports, non-taxable sales and the securities sold in
    // full (not the 5 % of the 課税売上割合).
    const i64 consideration = exclusiveSales + exports + nonTaxableExports + nonTaxable + securities;
    i64 designatedTotal = 0;
    for (const auto& c : cols)
        for (i64 v : c.designated)
            designatedTotal += v;
    const i64 specificTotal = designatedTotal + undesignated;
    // Example: specific ¥100,000 against a consideration of ¥900,000 → 100,000 / 1,000,000 = 10 %.
    const Ratio specificRatio{specificTotal, consideration + specificTotal};
    const Ratio adjustment{undesignated, consideration + undesignated};
    w.specificRatio = specificRatio.money();
    w.adjustmentRatio = adjustment.money();
    // Strictly above 5 %: a ratio of exactly 5 % leaves the adjustment out.
    const bool aboveFive = specificRatio.den > 0 && static_cast<i128>(specificRatio.num) * 100 >
                                                        static_cast<i128>(specificRatio.den) * 5;
    w.specificApplies = general && aboveFive;
    w.twentyPercentAvailable = twentyPercentAvailable(base.from, base.to);
    const bool kobetsu = choices.method == WorksheetMethod::Kobetsu;

    if (general) {
        // A chosen percentage overrides the transitional percentage in force on the period's last
        // day.
        const int addBackPercent = choices.addBackPercent.value_or(tables.transitionalPercent(base.to));
        for (auto& c : cols) {
            const i64 all =
                c.purchaseTax[TaxableUse] + c.purchaseTax[CommonUse] + c.purchaseTax[NonTaxableUse];
            // Under the 95 % rule the whole purchase tax is credited. 個別対応 credits the 課税売上対応 part
            // in full and the common part at the ratio. 一括比例 applies the ratio to the total.
            if (w.fullCredit) {
                c.credit0 = all;
            } else if (kobetsu) {
                c.partTaxable = c.purchaseTax[TaxableUse];
                c.partCommon = taxableRatio.apply(c.purchaseTax[CommonUse]);
                c.credit0 = c.partTaxable + c.partCommon;
            } else {
                c.credit0 = taxableRatio.apply(all);
            }
            if (w.specificApplies) {
                // X = A + (K' − A) × 調整割合 with A the terms of the designated 特定収入; when
                // K' − A is negative the same formula gives A − (A − K') × 調整割合.
                const i64 s =
                    c.designated[TaxableUse] + c.designated[CommonUse] + c.designated[NonTaxableUse];
                // A mirrors the credit method just chosen, so the designated income is reduced on
                // the same footing as K'.
                if (w.fullCredit)
                    c.specified = tax(c, s);
                else if (kobetsu)
                    c.specified = tax(c, c.designated[TaxableUse]) +
                                  taxableRatio.apply(tax(c, c.designated[CommonUse]));
                else
                    c.specified = taxableRatio.apply(tax(c, s));
                // Ratio::apply truncates toward zero, so a negative K' − A gives a negative part
                // and X falls below A.
                c.undesignatedPart = adjustment.apply(c.credit0 - c.specified);
                c.reduction = c.specified + c.undesignatedPart;
                // The add-back of purchases without a qualified invoice paid from designated
                // 特定収入: their tax as credited by the method, × (1 − 調整割合), × the share the
                // transitional credit did not give.
                i64 y = 0;
                // The add-back input is credited by the same method as the purchases, then cut by
                // (1 − 調整割合).
                if (w.fullCredit)
                    y = tax(c, c.addBackInput[0] + c.addBackInput[1]);
                else if (kobetsu)
                    y = tax(c, c.addBackInput[0]) + taxableRatio.apply(tax(c, c.addBackInput[1]));
                else
                    y = taxableRatio.apply(tax(c, c.addBackInput[0] + c.addBackInput[1]));
                y = adjustment.applyComplement(y);
                // Only the share the transitional credit left out is added back: with 80 %
                // credited, 20 % of y.
                c.addBack = mulDiv(y, 100 - addBackPercent, 100);
            }
            // A negative net gives no credit and becomes 控除過大調整税額 instead, so credit and
            // overCredit are never both positive in one column.
            const i64 net = c.credit0 - c.reduction + c.addBack;
            c.credit = std::max<i64>(net, 0);
            c.overCredit = std::max<i64>(-net, 0);
        }
    } else if (choices.method == WorksheetMethod::Simplified) {
        // The categories used in the period; sales not recorded by category take the chosen
        // default or the lowest deemed rate among those used (第五種 when none is used).
        std::array<i64, 7> categoryTotal{};
        // The totals cover every column, so a category counts as used whenever any rate has sales
        // in it.
        for (auto& c : cols)
            for (int k = 1; k <= 6; ++k)
                categoryTotal[k] += c.categorySales[k];
        int fallback = 0;
        // The loop keeps the last category with sales, the highest number, which has the lowest
        // deemed rate.
        for (int k = 1; k <= 6; ++k)
            if (categoryTotal[k] != 0)
                fallback = k;
        if (fallback == 0)
            fallback = 5;
        // A default outside 1–6 falls back to the computed category.
        const int unrecorded =
            choices.defaultCategory >= 1 && choices.defaultCategory <= 6 ? choices.defaultCategory : fallback;
        std::array<i64, 7> exclusiveTotal{};
        for (auto& c : cols) {
            // Unrecorded sales join the chosen category and index 0 is cleared, so the loops over
            // 1–6 see every sale.
            c.categorySales[unrecorded] += c.categorySales[0];
            c.categorySales[0] = 0;
            for (int k = 1; k <= 6; ++k) {
                c.categoryExclusive[k] = mulDiv(c.categorySales[k], 10000, 10000 + c.rate.totalRate);
                c.categoryTax[k] = mulDiv(c.categoryExclusive[k], c.rate.nationalRate, 10000);
                exclusiveTotal[k] += c.categoryExclusive[k];
            }
        }
        // The credit of one column under a weighting: output tax × Σ tax_k × rate_k / Σ tax_k.
        auto creditUnder = [](const Column& c, const std::array<int, 7>& rateOf) {
            i64 weighted = 0, sum = 0;
            for (int k = 1; k <= 6; ++k) {
                weighted += c.categoryTax[k] * rateOf[k];
                sum += c.categoryTax[k];
            }
            // No positive category tax gives no credit, so the division is never by zero.
            if (sum <= 0)
                return i64{0};
            return mulDiv(c.output, weighted, sum * 100);
        };
        std::array<int, 7> principle{};
        for (int k = 1; k <= 6; ++k)
            principle[k] = deemedRate(k);
        // The principle credit is the baseline each 75 % option must strictly beat.
        i64 best = 0;
        for (auto& c : cols) {
            c.creditPrinciple = creditUnder(c, principle);
            c.credit = c.creditPrinciple;
            best += c.credit;
        }
        // The 75 % rule: a category with 75 % of the taxable sales gives its rate to all; two
        // with 75 % together: the higher keeps its own, the rest takes the lower's. Taken when
        // it gives the larger credit.
        i64 allSales = 0;
        for (int k = 1; k <= 6; ++k)
            allSales += exclusiveTotal[k];
        // Exact comparison in 128 bits; with no sales no category qualifies.
        auto atLeast75 = [&](i64 part) {
            return allSales > 0 && static_cast<i128>(part) * 100 >= static_cast<i128>(allSales) * 75;
        };
        std::vector<std::array<int, 7>> options;
        // A single category with 75 % or more gives its rate to every category.
        for (int i = 1; i <= 6; ++i) {
            if (exclusiveTotal[i] != 0 && atLeast75(exclusiveTotal[i])) {
                std::array<int, 7> r{};
                r.fill(deemedRate(i));
                options.push_back(r);
            }
            // For a pair i < j, i has the higher deemed rate and keeps it, while every other
            // category takes j's lower rate. Both must have sales.
            for (int j = i + 1; j <= 6; ++j)
                if (exclusiveTotal[i] != 0 && exclusiveTotal[j] != 0 &&
                    atLeast75(exclusiveTotal[i] + exclusiveTotal[j])) {
                    std::array<int, 7> r{};
                    r.fill(deemedRate(j));
                    r[i] = deemedRate(i);
                    options.push_back(r);
                }
        }
        // Only a strictly larger total replaces the credits, so on a tie the principle or the
        // earlier option stays. Every column is recomputed under the winner.
        for (const auto& option : options) {
            i64 sum = 0;
            for (const auto& c : cols)
                sum += creditUnder(c, option);
            if (sum > best) {
                best = sum;
                for (auto& c : cols)
                    c.credit = creditUnder(c, option);
            }
        }
        // The 特定収入 adjustment belongs to the general methods only, so the flag is cleared here.
        w.specificApplies = false;
    } else {
        // 2割特例: 80 % of the output tax.
        for (auto& c : cols)
            c.credit = mulDiv(c.output, 80, 100);
        w.specificApplies = false;
    }

    // The national return's first sheet.
    i64 taxBase = 0, output = 0, credit = 0, overCredit = 0;
    for (const auto& c : cols) {
        taxBase += c.taxBase;
        output += c.output;
        credit += c.credit;
        overCredit += c.overCredit;
    }
    // A positive net is cut below ¥100. A negative one is refunded to the yen, and localBase keeps
    // its sign.
    const i64 net = output + overCredit - credit;
    i64 nationalNet = 0, refundable = 0;
    if (net >= 0)
        nationalNet = trunc100(net);
    else
        refundable = -net;
    const i64 localBase = net >= 0 ? nationalNet : -refundable;

    // The local tax: one fraction for the base when every column shares it; otherwise the base
    // of each fraction's columns at its own fraction, the total cut below ¥100.
    std::vector<std::pair<std::pair<int, int>, i64>> groups;
    for (const auto& c : cols) {
        // The denominator is forced to at least 1 so a 0/0 row divides safely. Fractions match by
        // value through cross-multiplication, so 22/78 and 11/39 share a group.
        const std::pair<int, int> f{c.rate.localNumerator, std::max(c.rate.localDenominator, 1)};
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) {
            return static_cast<i64>(g.first.first) * f.second == static_cast<i64>(f.first) * g.first.second;
        });
        // Column nets are uncut; only the single-group case uses the cut national figure.
        const i64 colNet = c.output + c.overCredit - c.credit;
        if (it == groups.end())
            groups.push_back({f, colNet});
        else
            it->second += colNet;
    }
    i64 localTax = 0;
    // One fraction is applied to the cut national base: 78,000 × 22 / 78 = 22,000. Several are
    // applied to each group's uncut net and summed.
    if (groups.size() <= 1) {
        // No columns leaves 0/1 and so no local tax.
        const std::pair<int, int> f = groups.empty() ? std::pair<int, int>{0, 1} : groups.front().first;
        localTax = mulDiv(localBase, f.first, f.second);
    } else {
        for (const auto& g : groups)
            localTax += mulDiv(g.second, g.first.first, g.first.second);
    }
    // Payable local tax is cut below ¥100; a refund is kept to the yen.
    i64 localPayable = 0, localRefund = 0;
    if (localTax >= 0)
        localPayable = trunc100(localTax);
    else
        localRefund = -localTax;

    w.taxBase = yen(taxBase);
    w.outputTax = yen(output);
    w.overCredit = yen(overCredit);
    w.credit = yen(credit);
    w.refundableShortfall = yen(refundable);
    w.nationalNet = yen(nationalNet);
    // Net and payable hold the same figure; a refund appears only in refundableShortfall.
    w.nationalPayable = yen(nationalNet);
    w.localBase = yen(localBase);
    w.localRefund = yen(localRefund);
    w.localPayable = yen(localPayable);
    // Refunds are subtracted, so a negative grand total is a net refund.
    w.grandTotal = yen(nationalNet + localPayable - refundable - localRefund);

    // The lines.
    Builder b(w, cols);
    // Lines are appended in display order and their keys identify them; every line has one cell
    // per column.
    b.heading(QStringLiteral("basis"), QStringLiteral("計算基礎データ"));
    b.total(QStringLiteral("nonTaxableSales"), QStringLiteral("(0) 非課税売上"), nonTaxable);
    b.perRate(QStringLiteral("taxableSales"), QStringLiteral("(1) 課税売上"),
              [](const Column& c) { return c.sales; });
    b.perRate(QStringLiteral("taxableSalesExclusive"), QStringLiteral("課税売上（税抜）"),
              [](const Column& c) { return c.exclusive; });
    b.total(QStringLiteral("exports"), QStringLiteral("免税売上"), exports);
    b.total(QStringLiteral("nonTaxableExports"), QStringLiteral("非課税資産の輸出等"), nonTaxableExports);
    b.total(QStringLiteral("securities"), QStringLiteral("有価証券等の譲渡"), securities);
    b.perRate(QStringLiteral("designatedTaxable"), QStringLiteral("(2) 課税個別対応"),
              [](const Column& c) { return c.designated[TaxableUse]; });
    b.perRate(QStringLiteral("designatedCommon"), QStringLiteral("(3) 使途特定収入"),
              [](const Column& c) { return c.designated[CommonUse]; });
    b.perRate(QStringLiteral("designatedNonTaxable"), QStringLiteral("使途特定収入（非課税売上対応）"),
              [](const Column& c) { return c.designated[NonTaxableUse]; });
    b.total(QStringLiteral("undesignated"), QStringLiteral("(4) 使途不特定収入"), undesignated);
    b.perRate(QStringLiteral("purchasesCommon"), QStringLiteral("(5) 課税仕入"),
              [](const Column& c) { return c.purchases[CommonUse]; });
    b.perRate(QStringLiteral("purchasesTaxableUse"), QStringLiteral("(6) 課税個別対応"),
              [](const Column& c) { return c.purchases[TaxableUse]; });
    b.perRate(QStringLiteral("purchasesNonTaxableUse"), QStringLiteral("課税仕入（非課税売上対応）"),
              [](const Column& c) { return c.purchases[NonTaxableUse]; });
    // These amounts are also inside the three purchase lines above.
    b.perRate(QStringLiteral("purchasesNonQualified"), QStringLiteral("うち適格請求書のない課税仕入"),
              [](const Column& c) {
                  return c.nonQualifiedIncl[0] + c.nonQualifiedIncl[1] + c.nonQualifiedIncl[2];
              });

    b.heading(QStringLiteral("ratios"), QStringLiteral("課税売上割合・特定収入割合・調整割合"));
    // Ratio lines carry the exact ratio, not a rounded percentage.
    b.ratio(QStringLiteral("taxableRatio"), QStringLiteral("課税売上割合（X)"), taxableRatio);
    b.ratio(QStringLiteral("specificRatio"), QStringLiteral("特定収入割合(Y)"), specificRatio);
    b.ratio(QStringLiteral("adjustmentRatio"), QStringLiteral("調整割合(Z)"), adjustment);
    b.total(QStringLiteral("specificIncome"), QStringLiteral("特定収入の合計額"), specificTotal);
    b.total(QStringLiteral("consideration"), QStringLiteral("資産の譲渡等の対価の額の合計額"), consideration);
    b.total(QStringLiteral("annualisedTaxableSales"), QStringLiteral("課税売上高（年換算）"),
            yenOf(w.annualisedTaxableSales));

    b.heading(QStringLiteral("tax"), QStringLiteral("納税額の計算"));
    b.perRate(QStringLiteral("taxBase"), QStringLiteral("課税標準額"),
              [](const Column& c) { return c.taxBase; });
    b.perRate(QStringLiteral("outputTax"), QStringLiteral("消費税額"),
              [](const Column& c) { return c.output; });
    // Same figure as 消費税額, shown again under its return caption.
    b.perRate(QStringLiteral("salesTax"), QStringLiteral("①課税売上に係る税額"),
              [](const Column& c) { return c.output; });
    if (general) {
        b.perRate(QStringLiteral("purchaseTaxTaxableUse"), QStringLiteral("課税売上対応の仕入税額"),
                  [](const Column& c) { return c.purchaseTax[TaxableUse]; });
        b.perRate(QStringLiteral("purchaseTaxCommon"), QStringLiteral("共通対応の仕入税額"),
                  [](const Column& c) { return c.purchaseTax[CommonUse]; });
        b.perRate(QStringLiteral("purchaseTaxNonTaxableUse"), QStringLiteral("非課税売上対応の仕入税額"),
                  [](const Column& c) { return c.purchaseTax[NonTaxableUse]; });
        b.perRate(QStringLiteral("purchaseTax"), QStringLiteral("課税仕入れ等の税額の合計額"),
                  [](const Column& c) { return c.purchaseTax[0] + c.purchaseTax[1] + c.purchaseTax[2]; });
        // The suffix names the credit method actually applied, which the 95 % rule can override.
        const QString how = w.fullCredit ? QStringLiteral("（全額控除）")
                            : kobetsu    ? QStringLiteral("（個別対応）")
                                         : QStringLiteral("（一括比例）");
        // The split is only filled when the ratio was applied under 個別対応, so it is shown only
        // then.
        if (kobetsu && !w.fullCredit) {
            b.perRate(QStringLiteral("creditTaxableUse"), QStringLiteral("個別対応の部分"),
                      [](const Column& c) { return c.partTaxable; });
            b.perRate(QStringLiteral("creditCommon"), QStringLiteral("課税割合での配分の部分"),
                      [](const Column& c) { return c.partCommon; });
        }
        b.perRate(QStringLiteral("creditBeforeAdjustment"), QStringLiteral("②通常の控除仕入税額") + how,
                  [](const Column& c) { return c.credit0; });
        b.perRate(QStringLiteral("specifiedReduction"),
                  QStringLiteral("③使途特定の特定収入に係る仕入税額") + how,
                  [](const Column& c) { return c.specified; });
        b.perRate(QStringLiteral("undesignatedReduction"),
                  QStringLiteral("④使途不特定の特定収入に係る仕入税額（調整割合）"),
                  [](const Column& c) { return c.undesignatedPart; });
        b.perRate(QStringLiteral("specificReduction"), QStringLiteral("特定収入に係る課税仕入れ等の税額"),
                  [](const Column& c) { return c.reduction; });
        // Shown before the add-back, which enters only through `credit`.
        b.perRate(QStringLiteral("creditAfterReduction"), QStringLiteral("⑤控除仕入税額　②-③-④"),
                  [](const Column& c) { return c.credit0 - c.reduction; });
        b.perRate(QStringLiteral("addBackTaxableUse"),
                  QStringLiteral("控除対象外仕入れ（使途特定の特定収入・課税売上対応）"),
                  [](const Column& c) { return c.addBackInput[0]; });
        b.perRate(QStringLiteral("addBackCommon"),
                  QStringLiteral("控除対象外仕入れ（使途特定の特定収入・共通対応）"),
                  [](const Column& c) { return c.addBackInput[1]; });
        b.perRate(QStringLiteral("addBack"), QStringLiteral("控除対象外仕入れに係る調整対象額"),
                  [](const Column& c) { return c.addBack; });
    } else if (choices.method == WorksheetMethod::Simplified) {
        // Tax-exclusive sales and their tax per category, after the unrecorded sales were moved
        // in.
        for (int k = 1; k <= 6; ++k)
            b.perRate(QStringLiteral("categorySales%1").arg(k), QString::fromUtf8(kCategoryCaption[k]),
                      [k](const Column& c) { return c.categoryExclusive[k]; });
        for (int k = 1; k <= 6; ++k)
            b.perRate(QStringLiteral("categoryTax%1").arg(k),
                      QString::fromUtf8(kCategoryCaption[k]) +
                          QStringLiteral("の売上税額（みなし仕入率%1%）").arg(deemedRate(k)),
                      [k](const Column& c) { return c.categoryTax[k]; });
        // The credit before any 75 % option; `credit` below shows the one taken.
        b.perRate(QStringLiteral("creditPrinciple"), QStringLiteral("原則計算による控除対象仕入税額"),
                  [](const Column& c) { return c.creditPrinciple; });
    } else {
        b.perRate(QStringLiteral("twentyPercentCredit"), QStringLiteral("特別控除税額（2割特例）"),
                  [](const Column& c) { return c.credit; });
    }
    // Shown for every method, though only the general methods fill it.
    b.perRate(QStringLiteral("overCredit"), QStringLiteral("控除過大調整税額"),
              [](const Column& c) { return c.overCredit; });
    b.perRate(QStringLiteral("credit"), QStringLiteral("控除対象仕入税額"),
              [](const Column& c) { return c.credit; });
    b.total(QStringLiteral("refundableShortfall"), QStringLiteral("控除不足還付税額"), refundable);
    b.total(QStringLiteral("nationalNet"), QStringLiteral("差引税額"), nationalNet);
    b.total(QStringLiteral("nationalPayable"), QStringLiteral("納付税額"), nationalNet);
    // Shows the signed localBase: the cut payable figure, or minus the refund.
    b.total(QStringLiteral("nationalTax"), QStringLiteral("⑥　消費税額①-⑤　100未満切捨て"), localBase);
    // Column cells are the uncut nets; the total is the signed local base.
    b.perRateWithTotal(
        QStringLiteral("localBase"), QStringLiteral("地方消費税の課税標準となる消費税額"),
        [](const Column& c) { return c.output + c.overCredit - c.credit; }, localBase);
    b.total(QStringLiteral("localRefund"), QStringLiteral("還付額"), localRefund);
    b.total(QStringLiteral("localPayable"), QStringLiteral("納税額"), localPayable);
    // Signed: payable minus refund.
    b.total(QStringLiteral("localTax"), QStringLiteral("⑦　地方消費税　⑥"), localPayable - localRefund);
    b.total(QStringLiteral("grandTotal"), QStringLiteral("消費税及び地方消費税の合計（納付又は還付）税額"),
            yenOf(w.grandTotal));
    b.total(QStringLiteral("total"), QStringLiteral("⑧　消費税合計額　　⑥+⑦"), yenOf(w.grandTotal));
    // The note appears only under the general methods, where purchases without a qualified invoice
    // are credited.
    if (general)
        b.note(QStringLiteral("supplierCap"),
               QStringLiteral("注）一の適格請求書発行事業者以外の者からの課税仕入れに係る経過措置の上限額は考"
                              "慮していません。"));
    return w;
}

} // namespace k9::tax
