// SPDX-License-Identifier: GPL-3.0-or-later
// Previous-year figures: the editing rule, 予算 and the subtotal rows recomputed with the
// budget roll-up's signs, the two totals, and unit 0 as the sum of the units in the total
// (the same membership rule as the opening balances: a subtotal column stays out).
#include "yearend/previousyear.h"
#include "yearendfixture.h"

#include <gtest/gtest.h>

namespace k9::test {
namespace {

// Which rows take a figure, and which the grid shows in blue as headings and totals (the
// 期首残高 rows are typed like posting rows, so they are not blue).
TEST(PreviousYearRule, EditingRuleAndHeadingRows) {
    struct Case {
        std::optional<int> a;
        int e, g;
        bool editable;
        bool heading;
    };
    const Case cases[] = {{0, 1, 0, true, false},   {0, 0, 110, false, false},
                          {0, 10, 0, false, false}, {1, 0, 0, false, true},
                          {1, 0, 112, true, false}, {std::nullopt, 0, 132, true, false},
                          {9, 0, 0, false, true},   {std::nullopt, 0, 0, false, true}};
    for (const auto& c : cases) {
        yearend::PreviousYearRow r;
        r.flgA = c.a;
        r.flgE = c.e;
        r.flgG = c.g;
        EXPECT_EQ(yearend::previousYearEditable(r), c.editable)
            << c.a.value_or(-1) << ' ' << c.e << ' ' << c.g;
        EXPECT_EQ(yearend::previousYearHeadingRow(r), c.heading)
            << c.a.value_or(-1) << ' ' << c.e << ' ' << c.g;
    }
}

struct PreviousYear : ::testing::Test, YearEndFixture {
    PreviousYear() : YearEndFixture(false) {}
    Money column(int unit, const char* code, const char* column) {
        return Money::fromVariant(
            data(QStringLiteral("SELECT %1 FROM \"Mkamoku\" WHERE \"B_ID\"=?1 AND \"code\"=?2")
                     .arg(quoteId(QString::fromUtf8(column))),
                 {unit, QString::fromLatin1(code)}));
    }
};

TEST_F(PreviousYear, RecalculationRollsUpWithSignsAndTotals) {
    yearend::setPreviousYearFigure(session.aaa, 1, QStringLiteral("41310"), Money::fromYen(100));
    yearend::setPreviousYearFigure(session.aaa, 1, QStringLiteral("41320"), Money::fromYen(50));
    yearend::setPreviousYearFigure(session.aaa, 1, QStringLiteral("51050"), Money::fromYen(30));
    session.aaa.run(
        QStringLiteral("UPDATE \"Mkamoku\" SET \"補正額１\"=5, \"前年度予算\"=7 WHERE \"B_ID\"=1 AND "
                       "\"code\"='41320'"));
    EXPECT_THROW(yearend::setPreviousYearFigure(session.aaa, 1, QStringLiteral("41300"), Money::fromYen(1)),
                 K9Error);
    const yearend::PreviousYearTotals totals = yearend::recalcPreviousYear(session.aaa, 1);
    EXPECT_EQ(column(1, "41320", "予算"), Money::fromYen(55));
    EXPECT_EQ(column(1, "41320", "前年度予算"), Money());
    EXPECT_EQ(column(1, "41300", "当初予算"), Money::fromYen(150)); // 受取会費: its small accounts
    EXPECT_EQ(column(1, "41300", "予算"), Money::fromYen(155));
    EXPECT_EQ(column(1, "41990", "当初予算"), Money::fromYen(150)); // 経常収益計
    EXPECT_EQ(column(1, "59900", "当初予算"), Money::fromYen(30));  // 経常費用計, in its own sign
    EXPECT_EQ(column(1, "41100", "当初予算"), Money());             // a subtotal of 0 stays empty
    EXPECT_EQ(totals.credit, Money::fromYen(155));
    EXPECT_EQ(totals.debit, Money::fromYen(30));
    EXPECT_EQ(yearend::loadPreviousYearRows(session.aaa, 1, yearend::ActivitySide::Payments).front().flgC, 0);
}

// 借方合計 and 貸方合計 of the closed year are not meant to agree: the credit side carries the
// 期首残高 rows and the year's receipts, the debit side its payments. The note under them
// names the two parts of the difference, and the year's part is what the chart's own
// 当期正味財産増減額 lines show.
TEST_F(PreviousYear, TotalsNoteSaysTheDifferenceIsTheOpeningRowsAndTheYearsChange) {
    struct Case {
        long long receipts, payments, generalOpening, restrictedOpening;
        const char* note;
    };
    const Case cases[] = {
        {1000, 300, 5000, 2000,
         "借方・貸方の差額 7,700 は、期首残高の行 7,000 と当期の正味財産増減額 700 の合計です。"},
        {300, 1000, 5000, 0,
         "借方・貸方の差額 4,300 は、期首残高の行 5,000 と当期の正味財産増減額 -700 の合計です。"},
        {1000, 300, 0, 0, "借方・貸方の差額 700 は、期首残高の行 0 と当期の正味財産増減額 700 の合計です。"},
        {500, 500, 0, 0, ""}, // equal totals need no note
    };
    for (const Case& c : cases) {
        const std::pair<const char*, long long> figures[] = {{"41310", c.receipts},
                                                             {"51050", c.payments},
                                                             {"62910", c.generalOpening},
                                                             {"79100", c.restrictedOpening}};
        for (const auto& [code, yen] : figures)
            yearend::setPreviousYearFigure(session.aaa, 1, QString::fromLatin1(code), Money::fromYen(yen));
        const yearend::PreviousYearTotals totals = yearend::recalcPreviousYear(session.aaa, 1);
        EXPECT_EQ(totals.credit, Money::fromYen(c.receipts + c.generalOpening + c.restrictedOpening));
        EXPECT_EQ(totals.debit, Money::fromYen(c.payments));
        EXPECT_EQ(totals.opening, Money::fromYen(c.generalOpening + c.restrictedOpening));
        EXPECT_EQ(yearend::previousYearTotalsNote(totals).toStdString(), c.note) << c.receipts;
        // The year's part is the sum of 当期一般正味財産増減額 and 当期指定正味財産増減額.
        const Money change = column(1, "62900", "予算").orZero() + column(1, "79000", "予算").orZero();
        EXPECT_EQ(change, Money::fromYen(c.receipts - c.payments)) << c.receipts;
    }
}

TEST_F(PreviousYear, TheTotalSumsTheUnitsInTheTotalOnly) {
    yearend::setPreviousYearFigure(session.aaa, 1, QStringLiteral("41310"), Money::fromYen(100));
    yearend::setPreviousYearFigure(session.aaa, 2, QStringLiteral("41310"), Money::fromYen(20));
    session.aaa.run(
        QStringLiteral("UPDATE \"Mkamoku\" SET \"当初予算\"=999 WHERE \"B_ID\"=3 AND \"code\"='41310'"));
    yearend::consolidatePreviousYear(session.aaa);
    EXPECT_EQ(column(0, "41310", "当初予算"), Money::fromYen(120));
    EXPECT_EQ(column(0, "41300", "当初予算"), Money::fromYen(120));
}

} // namespace
} // namespace k9::test
