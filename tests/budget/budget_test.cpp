// SPDX-License-Identifier: GPL-3.0-or-later
// The budget roll-up, its totals, its saving and the total unit's budget, on the small chart
// of budgetfixture.h with sums computed by hand.
#include "budget/budget.h"
#include "budget/budgetfixture.h"
#include "budget/budgetimport.h"
#include "store/cp932.h"
#include "store/errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace k9::test {
namespace {

using budget::BCol;
using budget::BudgetLine;

// Shorthand so expected sums can be written as plain yen.
Money yen(long long y) {
    return Money::fromYen(y);
}

// Linear search returning the first line with that SNo; a missing SNo records a non-fatal failure
// and returns a static empty line so the caller can still index it.
const BudgetLine& bySNo(const std::vector<BudgetLine>& lines, long long sNo) {
    for (const auto& l : lines)
        if (l.sNo == sNo)
            return l;
    static const BudgetLine none;
    ADD_FAILURE() << "no line " << sNo;
    return none;
}

// BudgetUnits provides the session with the small chart; secondOff switches off only 補正額２ (index
// 1) and leaves the other switches at their defaults.
struct BudgetRollUp : ::testing::Test, BudgetUnits {
    budget::CorrectionSwitches secondOff() {
        budget::CorrectionSwitches s;
        s.on[1] = false;
        return s;
    }
};

// With 補正額２ switched off: 予算 of each line, then every kind of total line.
TEST_F(BudgetRollUp, FillsEveryTotalLineFromTheInputLines) {
    const auto lines = budget::rollUp(budget::loadBudget(session.aaa, 1), secondOff());
    struct Case {
        long long sNo;
        BCol col;
        long long expected;
    };
    const Case cases[] = {
        // Input lines: 予算 = 当初 + 補正１ + 補正３ + 補正４ (２ off); the changes against it.
        {2, BCol::Budget, 112000},
        {2, BCol::BudgetChange, 22000},
        {2, BCol::NextChange, 8000},
        {12, BCol::Budget, 30000},
        {12, BCol::NextChange, -30000},
        // 中科目計 over the line since the heading; switched-off columns still roll up.
        {3, BCol::Budget, 112000},
        {3, BCol::Correction2, 5000},
        // 小科目計 over small lines of both natures, in its own (credit) sign.
        {4, BCol::Initial, 42000},
        {4, BCol::NextYear, 60000},
        {4, BCol::NextChange, 18000},
        // 中科目計 counts the small lines through their own rows, not the 小科目計.
        {7, BCol::Budget, 42000},
        // 大科目計 and block totals.
        {8, BCol::Budget, 154000},
        {8, BCol::Initial, 142000},
        {9, BCol::Budget, 154000},
        {13, BCol::Budget, 105000},
        {13, BCol::Correction1, -5000},
        {14, BCol::Budget, 105000},
        // Balance lines: 6 since the previous 6; 7 and 8 from the top, with the level-10 line.
        {15, BCol::Budget, 49000},
        {15, BCol::Initial, 32000},
        {16, BCol::Budget, 200000},
        {17, BCol::Budget, 249000},
        {18, BCol::Budget, 249000},
        {18, BCol::NextYear, 95000},
    };
    // A failing case prints its SNo and the column name.
    for (const Case& c : cases)
        EXPECT_EQ(bySNo(lines, c.sNo)[c.col], yen(c.expected))
            << "SNo " << c.sNo << " " << budget::columnName(c.col).toStdString();
}

TEST_F(BudgetRollUp, HeadingsStayBlankAndEveryOtherZeroIsZero) {
    // Default switches are all on; headings 1, 10 and 19 must stay empty rather than zero.
    const auto lines = budget::rollUp(budget::loadBudget(session.aaa, 1), {});
    for (long long heading : {1, 10, 19})
        for (const Money& v : bySNo(lines, heading).values)
            EXPECT_TRUE(v.isEmpty()) << "SNo " << heading;
    // A total line with nothing to sum holds a real zero, not an empty value.
    EXPECT_EQ(bySNo(lines, 3)[BCol::Correction3], Money::zero());
    EXPECT_EQ(bySNo(lines, 5)[BCol::Correction5], Money::zero());
    // All switches on: 補正額２ counts, 補正額５ never does.
    EXPECT_EQ(bySNo(lines, 2)[BCol::Budget], yen(117000));
}

TEST_F(BudgetRollUp, DebitAndCreditTotalsBalanceThroughTheLevelEightLine) {
    // Both sides balance: 8000 + 75000 + 30000 + 249000 = 362000 = 112000 + 50000 + 200000, and
    // next year 85000 + 95000 = 180000 = 120000 + 60000.
    const auto t = budget::budgetTotals(budget::rollUp(budget::loadBudget(session.aaa, 1), secondOff()));
    EXPECT_EQ(t.debit, yen(8000 + 75000 + 30000 + 249000));
    EXPECT_EQ(t.credit, yen(112000 + 50000 + 200000));
    EXPECT_EQ(t.nextDebit, yen(85000 + 95000));
    EXPECT_EQ(t.nextCredit, yen(120000 + 60000));
}

TEST_F(BudgetRollUp, RecalculateWritesTheFiguresAndNormalisesTheUnitsZeros) {
    Database& aaa = session.aaa;
    // recalculate saves the rolled-up figures of unit 1 into Mkamoku2, so reloading shows them.
    budget::recalculate(aaa, 1, secondOff());
    const auto stored = budget::loadBudget(aaa, 1);
    EXPECT_EQ(bySNo(stored, 17)[BCol::Budget], yen(249000));
    EXPECT_EQ(bySNo(stored, 12)[BCol::Budget], yen(30000));
    auto opening = [&](int sNo) {
        return aaa.scalar(QStringLiteral("SELECT \"期首繰越\" FROM Mkamoku2 WHERE B_ID=1 AND SNo=?1"), {sNo});
    };
    EXPECT_EQ(opening(2).toInt(), 0);
    EXPECT_FALSE(opening(2).isNull());
    EXPECT_TRUE(opening(1).isNull());
    // Other units are untouched.
    EXPECT_TRUE(bySNo(budget::loadBudget(aaa, 2), 17)[BCol::Budget].isEmpty());
}

TEST_F(BudgetRollUp, AFailedSaveLeavesTheBudgetAsItWas) {
    Database& aaa = session.aaa;
    aaa.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Mkamoku2 WHEN NEW.SNo=17 "
                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_THROW(budget::recalculate(aaa, 1, {}), StoreError);
    const auto stored = budget::loadBudget(aaa, 1);
    EXPECT_TRUE(bySNo(stored, 2)[BCol::Budget].isEmpty());
    EXPECT_TRUE(bySNo(stored, 8)[BCol::Budget].isEmpty());
}

TEST_F(BudgetRollUp, TheTotalIsTheSumOfTheUnitsInTheTotalBySNo) {
    Database& aaa = session.aaa;
    // Every unit's figures are saved first, with all switches on.
    for (int unit : {1, 2, 3})
        budget::recalculate(aaa, unit, {});
    // A line of unit 2 without a line of its SNo in the total is left out.
    aaa.run(QStringLiteral("INSERT INTO Mkamoku2(B_ID, SNo, code, FlgA, FlgB, FlgC, \"当初予算\") "
                           "VALUES(2, 99, '71999', 0, 2, 1, 5000)"));
    std::vector<int> seen;
    // The callback is called once per unit, in the order given.
    budget::rebuildTotalBudget(aaa, {1, 2}, [&](int u) { seen.push_back(u); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    // Recalculating unit 0 rolls up the total built from units 1 and 2.
    const auto total = budget::recalculate(aaa, 0, {});
    EXPECT_EQ(bySNo(total, 2)[BCol::Initial], yen(300000));
    EXPECT_EQ(bySNo(total, 2)[BCol::Budget], yen(351000));
    EXPECT_EQ(bySNo(total, 17)[BCol::Budget], yen(3 * 251000));
    // SNo 99 of unit 2 added no line, so the total keeps exactly unit 1's chart.
    EXPECT_EQ(total.size(), budget::loadBudget(aaa, 1).size());
}

// Only input lines (flgA 0) of the same nature (flgC) clash: a line of the other nature and a
// total line with flgA 3 do not, and three copies of one code are reported once.
TEST(BudgetCodes, ACodeOnTwoLinesOfOneNatureIsReported) {
    BudgetLine a;
    a.flgA = 0;
    a.code = QStringLiteral("51110");
    BudgetLine b = a;
    BudgetLine otherNature = a;
    otherNature.flgC = 1;
    BudgetLine total = a;
    total.flgA = 3;
    EXPECT_TRUE(budget::duplicateCodes({a, otherNature, total}).isEmpty());
    EXPECT_EQ(budget::duplicateCodes({a, otherNature, b, b}), QStringList{QStringLiteral("51110")});
}

} // namespace
} // namespace k9::test

namespace k9::test {
namespace {

struct BudgetImport : ::testing::Test, BudgetUnits {
    QTemporaryDir dir;
    // Writes the text as CP932 to budget.csv in the temporary folder, replacing it on each call,
    // and returns the path.
    QString write(const QString& text) {
        const QString file = dir.filePath(QStringLiteral("budget.csv"));
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(cp932::encode(text));
        return file;
    }
};

TEST_F(BudgetImport, SetsTheNamedColumnsAndRollsTheUnitUp) {
    const QString file = write(QStringLiteral("code,科目名,当初予算,補正額１,次年度予算,注記\r\n"
                                              "51210,管理費,40000,1000,45000,事務所移転\r\n"
                                              "71110,,,,,\r\n"));
    // The call returns 2, one for each data row.
    EXPECT_EQ(budget::importBudgetCsv(session.aaa, 1, file), 2);
    const auto lines = budget::loadBudget(session.aaa, 1);
    EXPECT_EQ(bySNo(lines, 12)[BCol::Budget], yen(44000));
    EXPECT_EQ(bySNo(lines, 12)[BCol::NextYear], yen(45000));
    EXPECT_EQ(bySNo(lines, 12).note, QStringLiteral("事務所移転"));
    // Empty items blank their columns; columns not in the file keep their values.
    EXPECT_EQ(bySNo(lines, 2)[BCol::Initial], Money::zero());
    EXPECT_EQ(bySNo(lines, 2)[BCol::PriorBudget], yen(90000));
    EXPECT_EQ(bySNo(lines, 13)[BCol::Budget], yen(75000 + 44000));
}

TEST_F(BudgetImport, AnyFaultRefusesTheWholeFileNamingItsPlace) {
    struct Case {
        const char* text;
        const char* named;
    } cases[] = {
        {"code,当初予算\r\n51210,1000\r\n99999,5\r\n", "budget.csv の 3行目 1列目（code）"},
        {"code,当初予算\r\n51210,1000\r\n51210,5\r\n", "2 行目にも"},
        {"code,当初予算\r\n51210,1.5\r\n", "円単位"},
        {"code,予算額\r\n51210,1\r\n", "予算額"},
        {"科目,当初予算\r\n", "code"},
        {"code,当初予算\r\n,1000\r\n", "科目コードがありません"},
        {"code,当初予算\r\n8,1000\r\n", "8"},
    };
    session.aaa.run(QStringLiteral("UPDATE Mkamoku2 SET code='8' WHERE B_ID=1 AND SNo IN (8, 9)"));
    session.aaa.run(QStringLiteral("UPDATE Mkamoku2 SET FlgA=0 WHERE B_ID=1 AND SNo IN (8, 9)"));
    for (const Case& c : cases) {
        const QString file = write(QString::fromUtf8(c.text));
        try {
            budget::importBudgetCsv(session.aaa, 1, file);
            // Reached only if the import accepted the file.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ConversionError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.named))) << e.message().toStdString();
        }
        EXPECT_EQ(bySNo(budget::loadBudget(session.aaa, 1), 12)[BCol::Initial], yen(30000)) << c.text;
    }
    // Importing into unit 0, the total, is refused even for a header-only file.
    EXPECT_THROW(budget::importBudgetCsv(session.aaa, 0, write(QStringLiteral("code\r\n"))), K9Error);
}

} // namespace
} // namespace k9::test
