// SPDX-License-Identifier: GPL-3.0-or-later
// The budget popup's figures: an expense account against its budget line, a balance-sheet
// account from its opening balance, only the unit's lines counting, and unknown accounts.
#include "journal/budgetpopup.h"
#include "store/database.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace k9::test {
namespace {

// Seeds unit 2 with one expense account budgeted at 100,000 and one balance-sheet account opening
// at 50,000, then three journal lines, two in unit 2 and one in unit 1, so the tests can check
// that only unit 2's lines count.
struct Popup : ::testing::Test, SessionFixture {
    Database& aaa = session.aaa;
    Popup() {
        // The unit name is stored with inner spaces so the test can check that they are dropped
        // from the popup's unit text.
        aaa.run(QStringLiteral("INSERT OR REPLACE INTO BUMON(code, Bumonmei) VALUES(2, '事 業　会計')"));
        aaa.run(QStringLiteral("INSERT INTO Mkamoku(B_ID, code, \"科目名\", FlgA, FlgB, FlgC) "
                               "VALUES(2, '51110', '事業費／会 場 費', 0, 2, 0)"));
        aaa.run(
            QStringLiteral("INSERT INTO Mkamoku2(B_ID, SNo, code, \"科目名\", FlgA, FlgB, FlgC, \"予算\") "
                           "VALUES(2, 40, '51110', '会場費支出', 0, 2, 0, 100000)"));
        aaa.run(QStringLiteral("INSERT INTO Mkamoku(B_ID, code, \"科目名\", FlgA, FlgB, FlgC, \"期首繰越\") "
                               "VALUES(2, '10100', '現金', 0, 1, 0, 50000)"));
        const struct {
            int sNo, unit;
            const char* l;
            long long la;
            const char* r;
            long long ra;
        } lines[] = {{1, 2, "51110", 30000, "10100", 30000},
                     {2, 2, "10100", 5000, "51110", 5000},
                     {3, 1, "51110", 7000, "10100", 7000}};
        // Each line gets Sub_No 1 and stores its unit in FlgT, so the unit 1 line can be told
        // apart from unit 2's.
        for (const auto& l : lines)
            aaa.run(
                QStringLiteral("INSERT INTO denpyou1(SNo, Sub_No, Lcode, Lkingaku, Rcode, Rkingaku, FlgT) "
                               "VALUES(?1, 1, ?2, ?3, ?4, ?5, ?6)"),
                {l.sNo, QString::fromUtf8(l.l), l.la, QString::fromUtf8(l.r), l.ra, l.unit});
    }
};

TEST_F(Popup, ExpenseAccountShowsBudgetSpentAndRemainder) {
    // Unit 2's debit of 30,000 less its credit of 5,000 gives 25,000 spent; unit 1's 7,000 is left
    // out, so 100,000 − 25,000 leaves 75,000.
    const auto f = journal::budgetPopupFigures(aaa, 2, QStringLiteral("51110"));
    EXPECT_TRUE(f.found);
    EXPECT_EQ(f.unitText, QStringLiteral("  2 事業会計"));
    EXPECT_EQ(f.accountText, QStringLiteral("51110 会場費支出"));
    EXPECT_EQ(f.labels[0], QStringLiteral("予　　　算"));
    EXPECT_EQ(f.values[0], Money::fromYen(100000));
    EXPECT_EQ(f.values[1], Money::fromYen(25000));
    EXPECT_EQ(f.values[2], Money::fromYen(75000));
}

TEST_F(Popup, BalanceSheetAccountShowsOpeningMovementAndBalance) {
    // Cash moves by a debit of 5,000 less a credit of 30,000, which is −25,000, so the opening
    // 50,000 ends at 25,000.
    const auto f = journal::budgetPopupFigures(aaa, 2, QStringLiteral("10100"));
    EXPECT_EQ(f.labels[2], QStringLiteral("残高合計"));
    EXPECT_EQ(f.values[0], Money::fromYen(50000));
    EXPECT_EQ(f.values[1], Money::fromYen(-25000));
    EXPECT_EQ(f.values[2], Money::fromYen(25000));
}

TEST_F(Popup, AnAccountTheUnitLacksHasNoFigures) {
    // An account the unit lacks leaves found false and the values at an empty Money; a unit with
    // no BUMON row gives empty unit text.
    const auto f = journal::budgetPopupFigures(aaa, 2, QStringLiteral("59999"));
    EXPECT_FALSE(f.found);
    EXPECT_EQ(f.values[0], Money());
    EXPECT_TRUE(journal::budgetPopupFigures(aaa, 7, QStringLiteral("51110")).unitText.isEmpty());
}

} // namespace
} // namespace k9::test
