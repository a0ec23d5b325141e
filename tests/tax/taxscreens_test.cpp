// SPDX-License-Identifier: GPL-3.0-or-later
// The state of the consumption-tax screens without a window: the worksheet screen's choices,
// recomputation and tabs on a hand-built collection, and the period screens' refusals.
#include "store/prompter.h"
#include "store/yearheader.h"
#include "support/fixture.h"
#include "tax/taxscreens.h"

#include <gtest/gtest.h>

namespace k9::tax {
namespace {

// Wraps whole yen in Money so every expected amount below reads as a yen figure.
Money yen(std::int64_t y) {
    return Money::fromYen(y);
}

// Rates are in hundredths of a percent: 1000 is 10 % and 780 is 7.8 %, and the local share 22/78
// of the national rate gives 7.8 × 22/78 = 2.2, so 7.8 + 2.2 = 10.
TaxRate standardRate() {
    TaxRate r;
    r.id = 4;
    r.name = QStringLiteral("10%");
    r.from = QDate(2019, 10, 1);
    r.kind = RateKind::Standard;
    r.totalRate = 1000;
    r.nationalRate = 780;
    r.localNumerator = 22;
    r.localDenominator = 78;
    return r;
}

// Every account carries the same total of 1,000 and its code as its name. Only flgC and flgF vary:
// the four accounts split two and two by flgC, and each pair has one account with class 21 in flgF
// and one with none, which the tab counts below rely on.
AccountClassRow account(const char* code, int flgC, std::optional<int> flgF) {
    AccountClassRow a;
    a.code = QString::fromUtf8(code);
    a.flgC = flgC;
    a.name = a.code;
    a.flgF = flgF;
    a.total = yen(1000);
    return a;
}

// A year at 10 % below the 95 % rule: taxable sales 11,000,000 (10,000,000 without tax) and
// non-taxable sales 2,000,000, so 課税売上割合 = 10,000,000 / 12,000,000 = 83.33 %; purchases
// with a qualified invoice 1,100,000 attributable to taxable sales and 2,200,000 common.
TaxCollection collection(QDate from = QDate(2024, 4, 1), QDate to = QDate(2025, 3, 31)) {
    TaxCollection c;
    c.base.from = from;
    c.base.to = to;
    RateColumnBase col;
    col.rate = standardRate();
    // The entered sales include tax, so the base is 11,000,000 × 100/110 = 10,000,000.
    col.taxableSales = yen(11000000);
    // Splitting purchases by use matters only to 個別対応, which credits TaxableUse in full and
    // apportions CommonUse.
    col.qualifiedPurchases[TaxableUse] = yen(1100000);
    col.qualifiedPurchases[CommonUse] = yen(2200000);
    c.base.columns.push_back(col);
    c.base.nonTaxableSales = yen(2000000);
    c.accounts = {account("5110", 1, 21), account("5400", 1, std::nullopt), account("6110", 0, 21),
                  account("6120", 0, std::nullopt)};
    return c;
}

// Uses an empty header and the built-in tables, whose transitional row for this period gives the
// 80 % preset checked in the add-back test.
TaxWorksheetState state(TaxCollection c = collection()) {
    return TaxWorksheetState(std::move(c), ReportHeader{}, TaxTables::standard());
}

TEST(TaxWorksheetState, SwitchingTheApportionmentRecomputesTheCreditAtOnce) {
    // Purchase tax at 7.8/110: 1,100,000 → 78,000; 2,200,000 → 156,000.
    // 一括比例: (78,000 + 156,000) × 10,000,000 / 12,000,000 = 195,000.
    // 個別対応: 78,000 + 156,000 × 10,000,000 / 12,000,000 = 78,000 + 130,000 = 208,000.
    // 課税標準額 10,000,000 and its tax 780,000 do not depend on the choice.
    TaxWorksheetState s = state();
    // A fresh state starts on the proportional method, so the first credit is the 一括比例 figure.
    EXPECT_EQ(s.choices().method, WorksheetMethod::Ikkatsu);
    EXPECT_EQ(s.worksheet().credit, yen(195000));
    // Copied before the switch so the base and output tax can be compared across it.
    const Worksheet ikkatsu = s.worksheet();
    s.setKobetsu(true);
    EXPECT_EQ(s.choices().method, WorksheetMethod::Kobetsu);
    EXPECT_EQ(s.worksheet().credit, yen(208000));
    EXPECT_EQ(s.worksheet().taxBase, ikkatsu.taxBase);
    EXPECT_EQ(s.worksheet().outputTax, yen(780000));
    EXPECT_EQ(s.worksheet().outputTax, ikkatsu.outputTax);
    // 10,000,000 / 12,000,000 shown to two places; numerator and denominator are formatted yen
    // with thousands separators.
    EXPECT_EQ(s.ratioLines()[0].percent, QStringLiteral("83.33"));
    EXPECT_EQ(s.ratioLines()[0].numerator, QStringLiteral("10,000,000"));
    EXPECT_EQ(s.ratioLines()[0].denominator, QStringLiteral("12,000,000"));
    // Switching back gives the proportional credit again, so the worksheet follows the current
    // choice each time.
    s.setKobetsu(false);
    EXPECT_EQ(s.worksheet().credit, yen(195000));
}

TEST(TaxWorksheetState, TheMethodChoiceKeepsTheApportionmentForTheGeneralMethod) {
    TaxWorksheetState s = state();
    s.setKobetsu(true);
    // Kobetsu was chosen before leaving the general method; under the simplified method the
    // apportionment and add-back inputs are disabled and the simplified inputs are enabled.
    s.setMethodChoice(TaxMethodChoice::Simplified);
    EXPECT_EQ(s.choices().method, WorksheetMethod::Simplified);
    EXPECT_FALSE(s.apportionEnabled());
    EXPECT_FALSE(s.addBackEnabled());
    EXPECT_TRUE(s.simplifiedInputsEnabled());
    // 2割特例: 80 % of the output tax credited, 780,000 × 80 % = 624,000.
    s.setMethodChoice(TaxMethodChoice::TwentyPercent);
    EXPECT_EQ(s.choices().method, WorksheetMethod::TwentyPercent);
    EXPECT_EQ(s.worksheet().credit, yen(624000));
    // Returning to the general method brings back the earlier Kobetsu choice and its credit of
    // 208,000.
    s.setMethodChoice(TaxMethodChoice::General);
    EXPECT_EQ(s.choices().method, WorksheetMethod::Kobetsu);
    EXPECT_EQ(s.worksheet().credit, yen(208000));
    EXPECT_TRUE(s.apportionEnabled());
}

TEST(TaxWorksheetState, TwentyPercentIsOfferedOnlyForAPeriodItIsAvailableFor) {
    struct Case {
        QDate from, to;
        bool shown;
    } cases[] = {
        {QDate(2024, 4, 1), QDate(2025, 3, 31), true},
        {QDate(2026, 4, 1), QDate(2027, 3, 31), true}, // contains 2026-09-30
        {QDate(2026, 10, 1), QDate(2027, 9, 30), false},
        {QDate(2022, 4, 1), QDate(2023, 3, 31), false},
    };
    // A period ending in early 2023, or starting after 2026-09-30, is not offered; one that still
    // contains 2026-09-30 is.
    for (const Case& c : cases) {
        TaxWorksheetState s = state(collection(c.from, c.to));
        EXPECT_EQ(s.twentyPercentShown(), c.shown) << c.from.toString(Qt::ISODate).toStdString();
        // Choosing TwentyPercent where it is not shown is ignored, so methodChoice stays on
        // another method.
        s.setMethodChoice(TaxMethodChoice::TwentyPercent);
        EXPECT_EQ(s.methodChoice() == TaxMethodChoice::TwentyPercent, c.shown);
    }
}

TEST(TaxWorksheetState, TheLegacyCategoriesSwitchNeedsSuchLines) {
    TaxWorksheetState without = state();
    EXPECT_FALSE(without.legacyCategoriesShown());
    // The switch is ignored when the collection has no legacy-category lines, so the choice stays
    // false.
    without.setLegacyCategories(true);
    EXPECT_FALSE(without.choices().legacyCategories);

    TaxCollection c = collection();
    c.base.hasLegacyCategoryLines = true;
    TaxWorksheetState with = state(c);
    EXPECT_TRUE(with.legacyCategoriesShown());
    with.setLegacyCategories(true);
    EXPECT_TRUE(with.choices().legacyCategories);
}

TEST(TaxWorksheetState, TheAddBackTakesWholeYenAndIsPresetWithTheTransitionalPercent) {
    TaxWorksheetState s = state();
    EXPECT_EQ(s.addBackPercent(), 80);
    EXPECT_EQ(s.choices().addBackPercent, 80);
    s.setAddBackPercent(50);
    EXPECT_EQ(s.choices().addBackPercent, 50);

    struct Case {
        const char* typed;
        bool accepted;
        Money stored; // when accepted
    } cases[] = {
        {"1,100,000", true, yen(1100000)},
        {"", true, Money()},
        {"abc", false, {}},
        {"-1", false, {}},
        {"10.5", false, {}},
    };
    RecordingPrompter prompter;
    for (const Case& c : cases) {
        // Each case starts from 550,000, so a refused entry can be seen to leave that amount in
        // place.
        ASSERT_TRUE(s.typeAddBack(1, 1, QStringLiteral("550000"), prompter));
        prompter.clear();
        // With these arguments the amount lands in addBackCommon at index 1; commas are accepted,
        // and empty text stores zero, while letters, negatives and decimals are refused.
        EXPECT_EQ(s.typeAddBack(1, 1, QString::fromUtf8(c.typed), prompter), c.accepted) << c.typed;
        const Money expected = c.accepted ? c.stored : yen(550000);
        EXPECT_EQ(s.addBack(1, 1), expected) << c.typed;
        EXPECT_EQ(s.choices().addBackCommon[1], expected) << c.typed;
        // A refused entry shows exactly one message; an accepted one shows none.
        EXPECT_EQ(prompter.shown.size(), c.accepted ? 0u : 1u) << c.typed;
    }
    // The taxable-use add-back at the same index is untouched by all five cases.
    EXPECT_EQ(s.choices().addBackTaxableUse[1], Money());
}

TEST(TaxWorksheetState, AccountTabsListEveryAccountUntilAnotherTabIsShown) {
    TaxWorksheetState s = state();
    auto accountRows = [&s](TaxTab tab) {
        const ReportTable t = s.table(tab);
        return static_cast<int>(t.rows.size()) - 1; // the total row last
    };
    // As the screen opens, both account tabs list all their accounts, two each. Once the worksheet
    // tab has been shown, only accounts with a default class remain, one each, and showing Income
    // again does not bring the others back.
    EXPECT_EQ(accountRows(TaxTab::Income), 2);
    EXPECT_EQ(accountRows(TaxTab::Purchases), 2);
    s.setCurrentTab(TaxTab::Income);
    EXPECT_EQ(accountRows(TaxTab::Income), 2);
    s.setCurrentTab(TaxTab::Worksheet);
    EXPECT_EQ(accountRows(TaxTab::Income), 1);
    EXPECT_EQ(accountRows(TaxTab::Purchases), 1);
    s.setCurrentTab(TaxTab::Income);
    EXPECT_EQ(accountRows(TaxTab::Income), 1);
}

TEST(TaxWorksheetState, PrintAndExportTakeTheShownTab) {
    TaxWorksheetState s = state();
    struct Case {
        TaxTab tab;
        const char* title;
        bool exportShown;
    } cases[] = {
        {TaxTab::Income, "消費税計算", true},
        {TaxTab::Purchases, "消費税計算", true},
        {TaxTab::Worksheet, "消費税本則計算", false},
        {TaxTab::ClassedSides, "仕訳明細書（１）", true},
        {TaxTab::TaxableSides, "仕訳明細書（２）", true},
    };
    // The worksheet tab prints under its own title and offers no export; both account tabs print
    // under one title.
    for (const Case& c : cases) {
        s.setCurrentTab(c.tab);
        EXPECT_EQ(s.printTable().header.title, QString::fromUtf8(c.title));
        EXPECT_EQ(s.printTable().caption, taxTabCaption(c.tab));
        EXPECT_EQ(s.exportShown(), c.exportShown) << c.title;
    }
}

// Each test gets a fresh session and a prompter that records every message shown.
struct PeriodState : ::testing::Test {
    test::SessionFixture fixture;
    RecordingPrompter prompter;
};

TEST_F(PeriodState, WithoutAUnitTheScreenDoesNotOpen) {
    TaxPeriodState s(fixture.session);
    EXPECT_FALSE(s.open(prompter));
    EXPECT_EQ(prompter.texts(),
              QStringList{QStringLiteral("会計が「選択」されていないか、会計の登録がされていません。")});
}

TEST_F(PeriodState, AnImpossibleDateIsRefusedAndNothingIsComputed) {
    // A unit is chosen first, so the message comes from the date check and not from the unit
    // check.
    fixture.session.setCurrentUnit(1, QStringLiteral("本部"));
    struct Case {
        DateEntry from, to;
        const char* message;
    } cases[] = {
        {{2024, 2, 31}, {2025, 3, 31}, "開始日の日付（2024年2月31日）はありません。日付を確かめてください。"},
        {{2024, 4, 1}, {2025, 2, 29}, "終了日の日付（2025年2月29日）はありません。日付を確かめてください。"},
        {{2025, 4, 1}, {2025, 3, 31}, "開始日が終了日より後になっています。期間を確かめてください。"},
    };
    // The Head rows are read before, to prove that a refused period writes nothing.
    const QStringList before = test::tableRows(fixture.session.www, {QStringLiteral("Head")});
    for (const Case& c : cases) {
        prompter.clear();
        TaxPeriodState s(fixture.session);
        s.from = c.from;
        s.to = c.to;
        EXPECT_FALSE(s.runCollection(prompter).has_value());
        EXPECT_FALSE(s.runSummary(prompter, SummaryListing::Summary).has_value());
        // Each of the two runs shows the same warning once, two messages in all.
        EXPECT_EQ(prompter.texts(), QStringList(2, QString::fromUtf8(c.message)));
        EXPECT_EQ(prompter.shown.front().icon, MessageIcon::Warning);
    }
    EXPECT_EQ(test::tableRows(fixture.session.www, {QStringLiteral("Head")}), before);
}

// No unit is set here, so the period check alone does not need one; 2024-02-29 exists because 2024
// is a leap year.
TEST_F(PeriodState, AValidPeriodPassesTheCheck) {
    TaxPeriodState s(fixture.session);
    s.from = {2024, 2, 29};
    s.to = {2025, 3, 31};
    const auto period = s.checkedPeriod(prompter);
    ASSERT_TRUE(period.has_value());
    EXPECT_EQ(period->first, QDate(2024, 2, 29));
    EXPECT_EQ(period->second, QDate(2025, 3, 31));
    EXPECT_TRUE(prompter.shown.empty());
}

} // namespace
} // namespace k9::tax
