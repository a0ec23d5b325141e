// SPDX-License-Identifier: GPL-3.0-or-later
// Previous-year figures: the editing rule, 予算 and the subtotal rows recomputed with the
// budget roll-up's signs, the two totals, and unit 0 as the sum of the units in the total
// (the same membership rule as the opening balances: a subtotal column stays out).
#include "yearend/previousyear.h"
#include "yearendfixture.h"

#include <gtest/gtest.h>

namespace k9::test {
namespace {

TEST(PreviousYearRule, EditingRule) {
    struct Case {
        std::optional<int> a;
        int e, g;
        bool editable;
    };
    const Case cases[] = {{0, 1, 0, true},  {0, 0, 110, false}, {0, 10, 0, false},
                          {1, 0, 0, false}, {1, 0, 112, true},  {std::nullopt, 0, 132, true},
                          {9, 0, 0, false}};
    for (const auto& c : cases) {
        yearend::PreviousYearRow r;
        r.flgA = c.a;
        r.flgE = c.e;
        r.flgG = c.g;
        EXPECT_EQ(yearend::previousYearEditable(r), c.editable)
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
