// SPDX-License-Identifier: GPL-3.0-or-later
// The consumption-tax worksheet on bases built here, each case's figures worked out by hand in
// its comment: per rate column, the 95 % rule and its size limit, the 特定収入 reduction by the
// three computations, the add-back for purchases without a qualified invoice paid from
// designated 特定収入, the simplified method with the 75 % rule, 2割特例, a refund position.
// f(x) below is the purchase tax of a tax-inclusive x: x × national rate / (100 + rate).
#include "tax/taxworksheet.h"

#include <gtest/gtest.h>

using namespace k9;
using namespace k9::tax;

namespace {

QDate d(const char* iso) {
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}
Money y(std::int64_t v) {
    return Money::fromYen(v);
}

const TaxTables& tables() {
    static const TaxTables t = TaxTables::standard();
    return t;
}
const TaxRate& standard10() {
    return *tables().rateOn(RateKind::Standard, d("2024-01-01"));
}
const TaxRate& reduced8() {
    return *tables().rateOn(RateKind::Reduced, d("2024-01-01"));
}
const TaxRate& single8() {
    return *tables().rateOn(RateKind::Standard, d("2019-09-01"));
}

RateColumnBase column(const TaxRate& r) {
    RateColumnBase c;
    c.rate = r;
    return c;
}

TaxBase year(const char* from = "2024-04-01", const char* to = "2025-03-31") {
    TaxBase b;
    b.from = d(from);
    b.to = d(to);
    return b;
}

// The figures of the national return's first sheet.
struct Expect {
    std::int64_t taxBase, output, credit, overCredit, refund, nationalNet, localPayable, localRefund,
        grandTotal;
};

void expectReturn(const Worksheet& w, const Expect& e, const std::string& name) {
    EXPECT_EQ(w.taxBase, y(e.taxBase)) << name;
    EXPECT_EQ(w.outputTax, y(e.output)) << name;
    EXPECT_EQ(w.credit, y(e.credit)) << name;
    EXPECT_EQ(w.overCredit, y(e.overCredit)) << name;
    EXPECT_EQ(w.refundableShortfall, y(e.refund)) << name;
    EXPECT_EQ(w.nationalNet, y(e.nationalNet)) << name;
    EXPECT_EQ(w.nationalPayable, y(e.nationalNet)) << name;
    EXPECT_EQ(w.localPayable, y(e.localPayable)) << name;
    EXPECT_EQ(w.localRefund, y(e.localRefund)) << name;
    EXPECT_EQ(w.grandTotal, y(e.grandTotal)) << name;
}

const WorksheetLine* line(const Worksheet& w, const char* key) {
    for (const auto& l : w.lines)
        if (l.key == QLatin1String(key))
            return &l;
    return nullptr;
}

WorksheetChoices method(WorksheetMethod m) {
    WorksheetChoices c;
    c.method = m;
    return c;
}

struct Case {
    const char* name;
    TaxBase base;
    WorksheetChoices choices;
    Expect expect;
    bool fullCredit;
};

} // namespace

TEST(TaxWorksheet, GeneralMethodReturnFigures) {
    std::vector<Case> cases;
    {
        // One rate, 10 %: sales 11,234,567 → tax-exclusive 10,213,242, 課税標準額 10,213,000,
        // 消費税額 × 7.8 % = 796,614. Purchases 共通: qualified 3,333,333 → f = 236,363; without
        // an invoice 1,100,000 at 80 % → f = 78,000 × 80 % = 62,400. Ratio 100 %, sales within
        // ¥500 M: full credit 298,763. 差引 796,614 − 298,763 = 497,851 → 497,800; local
        // 497,800 × 22/78 = 140,405 → 140,400; total 638,200.
        TaxBase b = year();
        auto c = column(standard10());
        c.taxableSales = y(11'234'567);
        c.qualifiedPurchases[CommonUse] = y(3'333'333);
        c.nonQualifiedPurchases[80][CommonUse] = y(1'100'000);
        b.columns = {c};
        cases.push_back({"one rate",
                         b,
                         method(WorksheetMethod::Ikkatsu),
                         {10'213'000, 796'614, 298'763, 0, 0, 497'800, 140'400, 0, 638'200},
                         true});
    }
    {
        // A year across 2019-10-01, three columns. 8 % (6.3 %): sales 5,400,000 → 5,000,000,
        // tax 315,000; purchases 2,160,000 → 126,000. 10 %: 5,500,000 → 5,000,000, 390,000;
        // purchases 1,100,000 → 78,000. Reduced 8 % (6.24 %): 1,080,000 → 1,000,000, 62,400;
        // purchases 540,000 → 31,200. Full credit 235,200; 差引 767,400 − 235,200 = 532,200.
        // Local by fraction: (315,000 − 126,000) × 17/63 = 51,000; (312,000 + 31,200) × 22/78
        // = 96,800; 147,800. Total 680,000.
        TaxBase b = year("2019-04-01", "2020-03-31");
        auto old8 = column(single8()), s10 = column(standard10()), r8 = column(reduced8());
        old8.taxableSales = y(5'400'000);
        old8.qualifiedPurchases[CommonUse] = y(2'160'000);
        s10.taxableSales = y(5'500'000);
        s10.qualifiedPurchases[CommonUse] = y(1'100'000);
        r8.taxableSales = y(1'080'000);
        r8.qualifiedPurchases[CommonUse] = y(540'000);
        b.columns = {old8, s10, r8};
        cases.push_back({"across 2019-10-01",
                         b,
                         method(WorksheetMethod::Ikkatsu),
                         {11'000'000, 767'400, 235'200, 0, 0, 532'200, 147'800, 0, 680'000},
                         true});
    }
    {
        // 94.999 %: sales 10,449,890 → 9,499,900; non-taxable 500,100; ratio 9,499,900 /
        // 10,000,000 is not 95 %. 一括比例: purchases 2,200,000 → 156,000 × 0.94999 =
        // 148,198. 課税標準額 9,499,000 → 740,922; 差引 592,724 → 592,700; local × 22/78 =
        // 167,171 → 167,100; total 759,800.
        TaxBase b = year();
        auto c = column(standard10());
        c.taxableSales = y(10'449'890);
        c.qualifiedPurchases[CommonUse] = y(2'200'000);
        b.columns = {c};
        b.nonTaxableSales = y(500'100);
        cases.push_back({"94.999 %",
                         b,
                         method(WorksheetMethod::Ikkatsu),
                         {9'499'000, 740'922, 148'198, 0, 0, 592'700, 167'100, 0, 759'800},
                         false});
        // Exactly 95 %: 9,500,000 over 10,000,000: full credit 156,000. 741,000 − 156,000 =
        // 585,000; local 165,000; total 750,000.
        c.taxableSales = y(10'450'000);
        b.columns = {c};
        b.nonTaxableSales = y(500'000);
        cases.push_back({"95 %",
                         b,
                         method(WorksheetMethod::Ikkatsu),
                         {9'500'000, 741'000, 156'000, 0, 0, 585'000, 165'000, 0, 750'000},
                         true});
    }
    {
        // Six months with sales 330,000,000 → 300,000,000 (¥600 M a year): above ¥500 M, so
        // no full credit although the ratio 300/301 is above 95 %. Purchases 課税売上対応
        // 55,000,000 → 3,900,000, 共通 55,000,000 → 3,900,000. 一括比例: 7,800,000 × 300/301 =
        // 7,774,086; 個別対応: 3,900,000 + 3,900,000 × 300/301 (3,887,043) = 7,787,043. 課税標準額
        // 300,000,000 → 23,400,000. 一括: 差引 15,625,914 → 15,625,900, local 4,407,305 →
        // 4,407,300, total 20,033,200. 個別: 15,612,957 → 15,612,900, local 4,403,638 →
        // 4,403,600, total 20,016,500.
        TaxBase b = year("2024-04-01", "2024-09-30");
        auto c = column(standard10());
        c.taxableSales = y(330'000'000);
        c.qualifiedPurchases[TaxableUse] = y(55'000'000);
        c.qualifiedPurchases[CommonUse] = y(55'000'000);
        b.columns = {c};
        b.nonTaxableSales = y(1'000'000);
        cases.push_back({"short period 一括",
                         b,
                         method(WorksheetMethod::Ikkatsu),
                         {300'000'000, 23'400'000, 7'774'086, 0, 0, 15'625'900, 4'407'300, 0, 20'033'200},
                         false});
        cases.push_back({"short period 個別",
                         b,
                         method(WorksheetMethod::Kobetsu),
                         {300'000'000, 23'400'000, 7'787'043, 0, 0, 15'612'900, 4'403'600, 0, 20'016'500},
                         false});
        // A period starting mid-month: 2024-04-10 … 2024-09-30 is five months and a part, six.
        b.from = d("2024-04-10");
        cases.push_back({"short period, part month",
                         b,
                         method(WorksheetMethod::Ikkatsu),
                         {300'000'000, 23'400'000, 7'774'086, 0, 0, 15'625'900, 4'407'300, 0, 20'033'200},
                         false});
        // The same sales over a whole year are ¥300 M: full credit 7,800,000; 差引 15,600,000,
        // local 4,400,000, total 20,000,000.
        b = year();
        b.columns = {c};
        b.nonTaxableSales = y(1'000'000);
        cases.push_back({"whole year",
                         b,
                         method(WorksheetMethod::Ikkatsu),
                         {300'000'000, 23'400'000, 7'800'000, 0, 0, 15'600'000, 4'400'000, 0, 20'000'000},
                         true});
    }
    {
        // Refund: sales 1,100,000 → 78,000; purchases 3,333,333 → 236,363. 78,000 − 236,363 =
        // −158,363: 控除不足還付税額 158,363 (exact yen), 差引税額 0; local −158,363 × 22/78 =
        // −44,666 → 還付額 44,666; total −203,029.
        TaxBase b = year();
        auto c = column(standard10());
        c.taxableSales = y(1'100'000);
        c.qualifiedPurchases[CommonUse] = y(3'333'333);
        b.columns = {c};
        cases.push_back({"refund",
                         b,
                         method(WorksheetMethod::Ikkatsu),
                         {1'000'000, 78'000, 236'363, 0, 158'363, 0, 0, 44'666, -203'029},
                         true});
    }
    for (const auto& c : cases) {
        const Worksheet w = computeWorksheet(c.base, c.choices, tables());
        expectReturn(w, c.expect, c.name);
        EXPECT_EQ(w.fullCredit, c.fullCredit) << c.name;
        EXPECT_FALSE(w.specificApplies) << c.name;
    }
}

TEST(TaxWorksheet, RatioIsTruncatedNeverRoundedUp) {
    TaxBase b = year();
    auto c = column(standard10());
    c.taxableSales = y(10'449'890); // 9,499,900 without tax
    b.columns = {c};
    b.nonTaxableSales = y(500'100);
    const Worksheet w = computeWorksheet(b, {}, tables());
    EXPECT_EQ(w.taxableRatio.numerator, y(9'499'900));
    EXPECT_EQ(w.taxableRatio.denominator, y(10'000'000));
    EXPECT_DOUBLE_EQ(w.taxableRatio.percentTruncated(3), 94.999);
    EXPECT_DOUBLE_EQ(w.taxableRatio.percentTruncated(2), 94.99);
    EXPECT_EQ(w.annualisedTaxableSales, y(9'499'900));
    // Securities count 5 % in the denominator, exports and non-taxable exports on both sides:
    // (9,499,900 + 300,000 + 200,000) / (that + 500,100 + 5 % of 1,000,003 = 50,000.15) = 10,550,000.15.
    b.exports = y(300'000);
    b.nonTaxableExports = y(200'000);
    b.securities = y(1'000'003);
    const Worksheet s = computeWorksheet(b, {}, tables());
    EXPECT_EQ(s.taxableRatio.numerator, y(9'999'900));
    EXPECT_EQ(s.taxableRatio.denominator, Money::fromRaw(105'500'001'500));
    const WorksheetLine* ratio = line(s, "taxableRatio");
    ASSERT_NE(ratio, nullptr);
    EXPECT_EQ(ratio->kind, WorksheetLine::Kind::Ratio);
    EXPECT_EQ(ratio->caption, QString::fromUtf8("課税売上割合（X)"));
}

TEST(TaxWorksheet, SpecificIncomeReduction) {
    // 10 %: sales 11,000,000 → 10,000,000, 課税標準額 10,000,000, 消費税額 780,000. Purchases
    // 課税売上対応 1,100,000 (f 78,000), 共通 2,200,000 (156,000), 非課税売上対応 550,000
    // (39,000). Designated 特定収入: 課税売上対応 330,000 (f 23,400), 共通 440,000 (31,200),
    // 非課税売上対応 110,000 (7,800); 使途不特定 1,000,000.
    auto c = column(standard10());
    c.taxableSales = y(11'000'000);
    c.qualifiedPurchases = {y(1'100'000), y(2'200'000), y(550'000)};
    c.designated = {y(330'000), y(440'000), y(110'000)};
    TaxBase b = year();
    b.columns = {c};
    b.undesignated = y(1'000'000);
    b.nonTaxableSales = y(2'500'000);
    struct Row {
        const char* name;
        WorksheetMethod method;
        std::int64_t nonTaxable, credit0, specified, undesignatedPart, credit;
        Expect expect;
    } rows[] = {
        // Non-taxable sales 2,500,000: ratio 10,000,000 / 12,500,000 = 80 %; 特定収入割合
        // 1,880,000 / 14,380,000 > 5 %; 調整割合 1,000,000 / 13,500,000.
        // 個別対応: K' = 78,000 + 156,000 × 80 % = 202,800; A = 23,400 + 31,200 × 80 % = 48,360;
        // (202,800 − 48,360) × 調整割合 = 154,440 / 13.5 = 11,440; X 59,800; credit 143,000.
        // 差引 637,000; local 179,666 → 179,600; total 816,600.
        {"個別対応",
         WorksheetMethod::Kobetsu,
         2'500'000,
         202'800,
         48'360,
         11'440,
         143'000,
         {10'000'000, 780'000, 143'000, 0, 0, 637'000, 179'600, 0, 816'600}},
        // 一括比例: K' = 273,000 × 80 % = 218,400; A = f(880,000) 62,400 × 80 % = 49,920;
        // 168,480 / 13.5 = 12,480; X 62,400; credit 156,000. 差引 624,000; local 176,000; total
        // 800,000.
        {"一括比例",
         WorksheetMethod::Ikkatsu,
         2'500'000,
         218'400,
         49'920,
         12'480,
         156'000,
         {10'000'000, 780'000, 156'000, 0, 0, 624'000, 176'000, 0, 800'000}},
        // No non-taxable sales: 95 % and over. K' = 273,000; A = 62,400; 調整割合 1,000,000 /
        // 11,000,000; 210,600 / 11 = 19,145; X 81,545; credit 191,455. 差引 588,545 → 588,500;
        // local 165,987 → 165,900; total 754,400.
        {"95 % and over",
         WorksheetMethod::Kobetsu,
         0,
         273'000,
         62'400,
         19'145,
         191'455,
         {10'000'000, 780'000, 191'455, 0, 0, 588'500, 165'900, 0, 754'400}},
    };
    for (const auto& r : rows) {
        b.nonTaxableSales = y(r.nonTaxable);
        const Worksheet w = computeWorksheet(b, method(r.method), tables());
        EXPECT_TRUE(w.specificApplies) << r.name;
        EXPECT_EQ(line(w, "creditBeforeAdjustment")->total, y(r.credit0)) << r.name;
        EXPECT_EQ(line(w, "specifiedReduction")->total, y(r.specified)) << r.name;
        EXPECT_EQ(line(w, "undesignatedReduction")->total, y(r.undesignatedPart)) << r.name;
        EXPECT_EQ(line(w, "specificReduction")->total, y(r.specified + r.undesignatedPart)) << r.name;
        expectReturn(w, r.expect, r.name);
    }
}

TEST(TaxWorksheet, SpecificIncomeAppliesOnlyAboveFivePercent) {
    // Sales 10,450,000 → 9,500,000 (課税標準額 9,500,000, tax 741,000); purchases 2,200,000 →
    // 156,000, full credit.
    auto c = column(standard10());
    c.taxableSales = y(10'450'000);
    c.qualifiedPurchases[CommonUse] = y(2'200'000);
    TaxBase b = year();
    b.columns = {c};
    struct Row {
        std::int64_t undesignated;
        bool applies;
        Expect expect;
    } rows[] = {
        // 500,000 / 10,000,000 is 5 %, not above: credit 156,000; 差引 585,000; local 165,000.
        {500'000, false, {9'500'000, 741'000, 156'000, 0, 0, 585'000, 165'000, 0, 750'000}},
        // 500,001 / 10,000,001 is above: X = 156,000 × 500,001 / 10,000,001 = 7,800; credit
        // 148,200; 差引 592,800; local 167,200; total 760,000.
        {500'001, true, {9'500'000, 741'000, 148'200, 0, 0, 592'800, 167'200, 0, 760'000}},
    };
    for (const auto& r : rows) {
        b.undesignated = y(r.undesignated);
        const Worksheet w = computeWorksheet(b, method(WorksheetMethod::Ikkatsu), tables());
        EXPECT_EQ(w.specificApplies, r.applies) << r.undesignated;
        expectReturn(w, r.expect, std::to_string(r.undesignated));
    }
}

TEST(TaxWorksheet, ReductionAboveTheCreditIsAddedToTheTax) {
    // Purchases 1,100,000 → K' 78,000; designated 共通 2,200,000 → A 156,000; 使途不特定
    // 1,000,000, 調整割合 1/11. K' − A = −78,000, × 1/11 = −7,090 (toward zero): X = 156,000 −
    // 7,090 = 148,910 > K': 控除過大調整税額 70,910, credit 0. 差引 780,000 + 70,910 = 850,910
    // → 850,900; local 239,997 → 239,900; total 1,090,800.
    auto c = column(standard10());
    c.taxableSales = y(11'000'000);
    c.qualifiedPurchases[CommonUse] = y(1'100'000);
    c.designated[CommonUse] = y(2'200'000);
    TaxBase b = year();
    b.columns = {c};
    b.undesignated = y(1'000'000);
    const Worksheet w = computeWorksheet(b, method(WorksheetMethod::Ikkatsu), tables());
    EXPECT_EQ(line(w, "undesignatedReduction")->total, y(-7'090));
    expectReturn(w, {10'000'000, 780'000, 0, 70'910, 0, 850'900, 239'900, 0, 1'090'800}, "over");
}

TEST(TaxWorksheet, AddBackMakesTheCreditIndependentOfTheTransitionalPercent) {
    // Sales 11,000,000 (tax 780,000); qualified purchases 2,200,000 (156,000); a subsidy
    // designated for 共通 purchases, 1,100,000, paid wholly for a purchase of 1,100,000 without
    // a qualified invoice (f 78,000); 使途不特定 500,000: 調整割合 500,000 / 10,500,000 = 1/21.
    // Full credit. A = 78,000. Y = 78,000 × 20/21 = 74,285, × (1 − p).
    //   p 80: K' 156,000 + 62,400 = 218,400; X = 78,000 + 140,400/21 (6,685) = 84,685;
    //         Y = 74,285 × 20 % = 14,857; credit 148,572.
    //   p 70: K' 210,600; X = 78,000 + 6,314 = 84,314; Y = 22,285; credit 148,571.
    //   p 50: K' 195,000; X = 78,000 + 5,571 = 83,571; Y = 37,142; credit 148,571.
    // Without the add-back p 80 would give 133,715.
    struct Row {
        int percent;
        std::int64_t addBack, credit;
    } rows[] = {{80, 14'857, 148'572}, {70, 22'285, 148'571}, {50, 37'142, 148'571}};
    for (const auto& r : rows) {
        auto c = column(standard10());
        c.taxableSales = y(11'000'000);
        c.qualifiedPurchases[CommonUse] = y(2'200'000);
        c.nonQualifiedPurchases[r.percent][CommonUse] = y(1'100'000);
        c.designated[CommonUse] = y(1'100'000);
        TaxBase b = year();
        b.columns = {c};
        b.undesignated = y(500'000);
        WorksheetChoices choices = method(WorksheetMethod::Kobetsu);
        choices.addBackCommon[0] = y(1'100'000);
        choices.addBackPercent = r.percent;
        const Worksheet w = computeWorksheet(b, choices, tables());
        EXPECT_EQ(line(w, "addBack")->total, y(r.addBack)) << r.percent;
        EXPECT_EQ(w.credit, y(r.credit)) << r.percent;
        EXPECT_NEAR(static_cast<double>(w.credit.yen()), 148'571.0, 1.0) << r.percent;
        if (r.percent == 80) {
            choices.addBackCommon[0] = Money();
            EXPECT_EQ(computeWorksheet(b, choices, tables()).credit, y(133'715));
        }
    }
}

TEST(TaxWorksheet, AddBackTakesThePercentOfThePeriodsLastDayAndItsRateColumn) {
    // The worked example of the add-back: 500,000 without a qualified invoice → f 35,454;
    // × (1 − 調整割合 1/10) = 31,908; × 20 % = 6,381. Sales 9,900,000 → 9,000,000, 使途不特定
    // 1,000,000 (調整割合 1,000,000 / 10,000,000). The period ends 2025-03-31 (80 %). The input
    // is at the reduced rate, which the base has no column for: a column is added (f of
    // 540,000 at 6.24/108 = 31,200; × 9/10 = 28,080; × 20 % = 5,616).
    auto c = column(standard10());
    c.taxableSales = y(9'900'000);
    TaxBase b = year();
    b.columns = {c};
    b.undesignated = y(1'000'000);
    WorksheetChoices choices = method(WorksheetMethod::Ikkatsu);
    choices.addBackTaxableUse[0] = y(500'000);
    choices.addBackCommon[1] = y(540'000);
    const Worksheet w = computeWorksheet(b, choices, tables());
    const WorksheetLine* addBack = line(w, "addBack");
    ASSERT_NE(addBack, nullptr);
    ASSERT_EQ(addBack->perRate.size(), 2u);
    EXPECT_EQ(addBack->perRate[0], y(6'381));
    EXPECT_EQ(addBack->perRate[1], y(5'616));
    EXPECT_EQ(w.columnCaptions, (std::vector<QString>{"7.8%", "6.24%", QString::fromUtf8("合計")}));
}

TEST(TaxWorksheet, SimplifiedMethod) {
    struct Row {
        const char* name;
        std::array<std::int64_t, 7> categories; // tax included, 10 %; index 0 not recorded
        int defaultCategory;
        std::int64_t principle;
        Expect expect;
    } rows[] = {
        // One category, 第五種: 11,000,000 → 780,000 × 50 % = 390,000; 差引 390,000; local
        // 110,000; total 500,000.
        {"one category",
         {0, 0, 0, 0, 0, 11'000'000, 0},
         0,
         390'000,
         {10'000'000, 780'000, 390'000, 0, 0, 390'000, 110'000, 0, 500'000}},
        // Not recorded, no category used: 第五種, the same figures.
        {"not recorded",
         {11'000'000, 0, 0, 0, 0, 0, 0},
         0,
         390'000,
         {10'000'000, 780'000, 390'000, 0, 0, 390'000, 110'000, 0, 500'000}},
        // Not recorded, 第二種 chosen: 780,000 × 80 % = 624,000; 差引 156,000; local 44,000.
        {"default chosen",
         {11'000'000, 0, 0, 0, 0, 0, 0},
         2,
         624'000,
         {10'000'000, 780'000, 624'000, 0, 0, 156'000, 44'000, 0, 200'000}},
        // Two categories, 75 % wins: 第二種 8,800,000 (tax 624,000), 第五種 2,200,000 (156,000).
        // Weighted: (624,000 × 80 + 156,000 × 50) / 780,000 = 74 % → 577,200. 第二種 is 80 % of
        // sales: all at 80 % → 624,000. 差引 156,000; local 44,000; total 200,000.
        {"75 % wins",
         {0, 0, 8'800'000, 0, 0, 2'200'000, 0},
         0,
         577'200,
         {10'000'000, 780'000, 624'000, 0, 0, 156'000, 44'000, 0, 200'000}},
        // Two categories, 75 % loses: 第五種 8,800,000 (624,000), 第一種 2,200,000 (156,000).
        // Weighted (624,000 × 50 + 156,000 × 90) / 780,000 = 58 % → 452,400; 第五種 alone 50 %
        // → 390,000, smaller. 差引 327,600; local 92,400; total 420,000.
        {"75 % loses",
         {0, 2'200'000, 0, 0, 0, 8'800'000, 0},
         0,
         452'400,
         {10'000'000, 780'000, 452'400, 0, 0, 327'600, 92'400, 0, 420'000}},
        // Three categories, two together 75 %: 第一種 5,500,000 (390,000), 第四種 3,300,000
        // (234,000), 第六種 2,200,000 (156,000). Weighted (35,100,000 + 14,040,000 + 6,240,000)
        // / 100 = 553,800; 第一種 and 第四種 are 80 %: 390,000 × 90 % + 390,000 × 60 % = 585,000.
        // 差引 195,000; local 55,000; total 250,000.
        {"two together",
         {0, 5'500'000, 0, 0, 3'300'000, 0, 2'200'000},
         0,
         553'800,
         {10'000'000, 780'000, 585'000, 0, 0, 195'000, 55'000, 0, 250'000}},
        // Recorded 第一種 2,200,000 and not recorded 8,800,000: the lowest rate used is 第一種's
        // own, so all is 第一種: 780,000 × 90 % = 702,000; 差引 78,000; local 22,000.
        {"lowest used",
         {8'800'000, 2'200'000, 0, 0, 0, 0, 0},
         0,
         702'000,
         {10'000'000, 780'000, 702'000, 0, 0, 78'000, 22'000, 0, 100'000}},
    };
    for (const auto& r : rows) {
        auto c = column(standard10());
        std::int64_t sales = 0;
        for (int k = 0; k < 7; ++k) {
            c.categorySales[k] = y(r.categories[k]);
            sales += r.categories[k];
        }
        c.taxableSales = y(sales);
        // Designated and undesignated 特定収入 play no part.
        c.designated[CommonUse] = y(5'000'000);
        TaxBase b = year();
        b.columns = {c};
        b.undesignated = y(9'000'000);
        WorksheetChoices choices = method(WorksheetMethod::Simplified);
        choices.defaultCategory = r.defaultCategory;
        const Worksheet w = computeWorksheet(b, choices, tables());
        EXPECT_EQ(line(w, "creditPrinciple")->total, y(r.principle)) << r.name;
        EXPECT_FALSE(w.specificApplies) << r.name;
        expectReturn(w, r.expect, r.name);
    }
}

TEST(TaxWorksheet, SimplifiedMethodReadsLegacyClassesAsCategoriesOnlyWhenAsked) {
    // Class 1 2,200,000 (a taxable sale, counted as not recorded) and class 2 8,800,000 (特定収入
    // today, 第二種 in the old books). Read as categories: sales 11,000,000, tax 780,000;
    // 第一種 156,000 × 90 % + 第二種 624,000 × 80 % = 639,600 (the 75 % rule at 80 % gives
    // 624,000, smaller); 差引 140,400; local 39,600; total 180,000. Not asked: sales 2,200,000 →
    // 2,000,000, tax 156,000, 第五種 78,000; 差引 78,000; local 22,000; total 100,000.
    auto c = column(standard10());
    c.taxableSales = y(2'200'000);
    c.categorySales[0] = y(2'200'000);
    c.legacyClassSales[1] = y(2'200'000);
    c.legacyClassSales[2] = y(8'800'000);
    c.designated[TaxableUse] = y(8'800'000);
    TaxBase b = year();
    b.columns = {c};
    b.hasLegacyCategoryLines = true;
    WorksheetChoices choices = method(WorksheetMethod::Simplified);
    choices.legacyCategories = true;
    expectReturn(computeWorksheet(b, choices, tables()),
                 {10'000'000, 780'000, 639'600, 0, 0, 140'400, 39'600, 0, 180'000}, "legacy");
    choices.legacyCategories = false;
    expectReturn(computeWorksheet(b, choices, tables()),
                 {2'000'000, 156'000, 78'000, 0, 0, 78'000, 22'000, 0, 100'000}, "today");
}

TEST(TaxWorksheet, TwentyPercentSpecialRule) {
    // 10 % 11,000,000 (780,000) and reduced 8 % 2,160,000 → 2,000,000 (124,800): credits
    // 80 % per column 624,000 + 99,840 = 723,840; 差引 904,800 − 723,840 = 180,960 → 180,900;
    // local 180,900 × 22/78 = 51,023 → 51,000; total 231,900.
    auto s10 = column(standard10()), r8 = column(reduced8());
    s10.taxableSales = y(11'000'000);
    s10.qualifiedPurchases[CommonUse] = y(9'999'999);
    r8.taxableSales = y(2'160'000);
    TaxBase b = year();
    b.columns = {s10, r8};
    const Worksheet w = computeWorksheet(b, method(WorksheetMethod::TwentyPercent), tables());
    EXPECT_TRUE(w.twentyPercentAvailable);
    expectReturn(w, {12'000'000, 904'800, 723'840, 0, 0, 180'900, 51'000, 0, 231'900}, "2割");
    EXPECT_EQ(line(w, "twentyPercentCredit")->perRate, (std::vector<Money>{y(624'000), y(99'840)}));

    struct Row {
        const char* from;
        const char* to;
        bool available;
    } periods[] = {
        {"2023-04-01", "2023-09-30", false}, {"2023-04-01", "2024-03-31", true},
        {"2025-10-01", "2026-09-30", true},  {"2026-04-01", "2027-03-31", true},
        {"2026-10-01", "2027-09-30", false},
    };
    for (const auto& p : periods)
        EXPECT_EQ(twentyPercentAvailable(d(p.from), d(p.to)), p.available) << p.from;
}

TEST(TaxWorksheet, LinesCarryTheReturnsCaptions) {
    auto c = column(standard10());
    c.taxableSales = y(11'000'000);
    TaxBase b = year();
    b.columns = {c};
    const Worksheet w = computeWorksheet(b, {}, tables());
    struct Row {
        const char* key;
        const char* caption;
        std::int64_t total;
    } rows[] = {
        {"taxBase", "課税標準額", 10'000'000},
        {"outputTax", "消費税額", 780'000},
        {"overCredit", "控除過大調整税額", 0},
        {"credit", "控除対象仕入税額", 0},
        {"refundableShortfall", "控除不足還付税額", 0},
        {"nationalNet", "差引税額", 780'000},
        {"nationalPayable", "納付税額", 780'000},
        {"localBase", "地方消費税の課税標準となる消費税額", 780'000},
        {"localRefund", "還付額", 0},
        {"localPayable", "納税額", 220'000},
        {"grandTotal", "消費税及び地方消費税の合計（納付又は還付）税額", 1'000'000},
        {"taxableSales", "(1) 課税売上", 11'000'000},
        {"salesTax", "①課税売上に係る税額", 780'000},
        {"total", "⑧　消費税合計額　　⑥+⑦", 1'000'000},
    };
    for (const auto& r : rows) {
        const WorksheetLine* l = line(w, r.key);
        ASSERT_NE(l, nullptr) << r.key;
        EXPECT_EQ(l->caption, QString::fromUtf8(r.caption)) << r.key;
        EXPECT_EQ(l->total, y(r.total)) << r.key;
        EXPECT_EQ(l->perRate.size(), 1u) << r.key;
    }
    QStringList keys;
    for (const auto& l : w.lines)
        keys << l.key;
    EXPECT_EQ(keys.removeDuplicates(), 0);
}
