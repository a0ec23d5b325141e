// SPDX-License-Identifier: GPL-3.0-or-later
// Apportionment of common journal lines and the unit's view of the journal.
#include "engine/unitjournal.h"
#include "engine/workstore.h"
#include "support/fixture.h"

#include <gtest/gtest.h>
#include <numeric>
#include <ostream>

// Lets gtest print QString values in failure messages as quoted text instead of raw bytes.
[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace k9 {
namespace {

// Starts from a value-initialised AllocationPercents, so every unit not listed has 0 percent.
// Units are used as indexes; the cases below use up to 21, and unit 20 takes a share.
AllocationPercents percents(std::initializer_list<std::pair<int, int>> unitPercent) {
    AllocationPercents p{};
    for (auto [unit, percent] : unitPercent)
        p[unit] = percent;
    return p;
}

// ---------------------------------------------------------------- apportionShare

struct ShareCase {
    const char* what;
    std::int64_t amount;
    AllocationPercents percents;
    int unit;
    std::int64_t share;
};

void PrintTo(const ShareCase& c, std::ostream* os) {
    *os << c.what;
}

class ApportionShare : public ::testing::TestWithParam<ShareCase> {};

// Each unit gets amount × percent / 100, truncated toward zero. Whatever is left goes to the first
// unit with the largest percentage. For 999 at 20/50/30 the truncated shares are 199/499/299,
// summing to 997, so unit 2 gets the remaining 2 and ends at 501.
TEST_P(ApportionShare, GivesTheUnitItsTruncatedShareAndTheRemainderToTheLargest) {
    const ShareCase& c = GetParam();
    EXPECT_EQ(apportionShare(Money::fromYen(c.amount), c.percents, c.unit), Money::fromYen(c.share))
        << c.what;
}

// With 30/30 of 10,000, only 6,000 goes out as 3,000 each. The undistributed 4,000 also falls to
// unit 1, giving 7,000. With 10/45/45 of 1,001, the shares are 100/450/450 and the remaining 1
// goes to unit 2, the first of the equal largest.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApportionShare,
    ::testing::Values(
        ShareCase{"60/40 of 1,001: unit 1 takes the remainder", 1001, percents({{1, 60}, {2, 40}}), 1, 601},
        ShareCase{"60/40 of 1,001: unit 2 keeps its truncated share", 1001, percents({{1, 60}, {2, 40}}), 2,
                  400},
        ShareCase{"60/40 of 1,001: a unit without percentage gets nothing", 1001,
                  percents({{1, 60}, {2, 40}}), 3, 0},
        ShareCase{"30/30 of 10,000: the whole difference goes to the first largest", 10000,
                  percents({{1, 30}, {2, 30}}), 1, 7000},
        ShareCase{"30/30 of 10,000: the second of equal largest keeps its share", 10000,
                  percents({{1, 30}, {2, 30}}), 2, 3000},
        ShareCase{"all percentages 0: nothing for unit 1", 5000, percents({}), 1, 0},
        ShareCase{"all percentages 0: nothing for unit 2", 5000, percents({}), 2, 0},
        ShareCase{"largest in the middle takes the remainder", 999, percents({{1, 20}, {2, 50}, {3, 30}}), 2,
                  501},
        ShareCase{"a smaller unit keeps its truncated share", 999, percents({{1, 20}, {2, 50}, {3, 30}}), 3,
                  299},
        ShareCase{"first of equal largest after a smaller one", 1001, percents({{1, 10}, {2, 45}, {3, 45}}),
                  2, 451},
        ShareCase{"second of equal largest", 1001, percents({{1, 10}, {2, 45}, {3, 45}}), 3, 450},
        ShareCase{"negative amounts truncate toward zero", -1001, percents({{1, 60}, {2, 40}}), 1, -601},
        ShareCase{"negative amount, other unit", -1001, percents({{1, 60}, {2, 40}}), 2, -400},
        ShareCase{"unit 20 takes part", 1000, percents({{20, 100}}), 20, 1000},
        ShareCase{"unit 0 is not a share holder", 1000, percents({{1, 100}}), 0, 0},
        ShareCase{"a unit beyond 20 is not a share holder", 1000, percents({{1, 100}}), 21, 0},
        ShareCase{"zero amount", 0, percents({{1, 60}, {2, 40}}), 1, 0}));

// For every set with a nonzero percentage, summing units 1 to 20 gives back the amount exactly,
// including negative and tiny amounts. A 0 percent entry, such as unit 20 in the last set, changes
// nothing.
TEST(ApportionShareSum, SharesOfAllUnitsAddUpToTheAmountWhenAnyUnitHasAPercentage) {
    const std::vector<AllocationPercents> sets = {percents({{1, 60}, {2, 40}}), percents({{1, 30}, {2, 30}}),
                                                  percents({{3, 33}, {5, 33}, {7, 34}}), percents({{1, 1}}),
                                                  percents({{2, 7}, {4, 93}, {20, 0}})};
    for (const auto& p : sets)
        for (std::int64_t amount : {1LL, 7LL, 99LL, 1001LL, 123457LL, -5003LL}) {
            Money sum = Money::zero();
            for (int unit = 1; unit <= 20; ++unit)
                sum += apportionShare(Money::fromYen(amount), p, unit);
            EXPECT_EQ(sum, Money::fromYen(amount)) << amount;
        }
}

// The raw value carries a fraction of a yen. It is dropped first, so the split is of 1,001, which
// gives 601 for unit 1.
TEST(ApportionShareSum, FractionsOfAYenAreDroppedBeforeApportioning) {
    EXPECT_EQ(apportionShare(Money::fromRaw(1001'5000), percents({{1, 60}, {2, 40}}), 1),
              Money::fromYen(601));
}

// ---------------------------------------------------------------- the one apportioning of a line

struct CommonLineCase {
    const char* what;
    const char* lcode;
    const char* rcode;
    std::int64_t left, right;
    bool apportioned;
    bool byDebit;
    std::int64_t unit1, unit2, unit3;
};

void PrintTo(const CommonLineCase& c, std::ostream* os) {
    *os << c.what;
}

class CommonLine : public ::testing::TestWithParam<CommonLineCase> {};

// 50101 60/40 on units 1 and 2; 50102 50/50 on units 2 and 3; 50103 shared without
// percentages; 11101 cash (not shared).
TEST_P(CommonLine, IsApportionedOnceAndItsSharesAddUpToTheLine) {
    // The sum over every entry of shares must equal the three checked units, so no other unit
    // receives anything.
    const CommonLineCase& c = GetParam();
    AllocationAccounts accounts;
    accounts.add("50101", percents({{1, 60}, {2, 40}}));
    accounts.add("50102", percents({{2, 50}, {3, 50}}));
    accounts.add("50103", percents({}));
    const CommonLineShares s =
        accounts.apportion(c.lcode, c.rcode, Money::fromYen(c.left), Money::fromYen(c.right));
    EXPECT_EQ(s.apportioned, c.apportioned);
    EXPECT_EQ(s.byDebit, c.byDebit);
    EXPECT_EQ(s.shares[1], Money::fromYen(c.unit1));
    EXPECT_EQ(s.shares[2], Money::fromYen(c.unit2));
    EXPECT_EQ(s.shares[3], Money::fromYen(c.unit3));
    Money sum = Money::zero();
    for (const Money& m : s.shares)
        sum += m;
    EXPECT_EQ(sum, Money::fromYen(c.unit1 + c.unit2 + c.unit3));
}

// Between two shared accounts only the debit side counts. With 50102 at 50/50, 1,001 splits as 500
// and 500 plus a remainder of 1 to unit 2, giving 501/500. 50103 as the debit has no percentages,
// so the credit side decides instead. Codes are matched after trimming blanks.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CommonLine,
    ::testing::Values(CommonLineCase{"expense paid from cash: by the debit account", "50101", "11101", 1001,
                                     1001, true, true, 601, 400, 0},
                      CommonLineCase{"revenue into cash: by the credit account", "11101", "50101", 1001, 1001,
                                     true, false, 601, 400, 0},
                      CommonLineCase{"between two shared accounts: by the debit account only", "50102",
                                     "50101", 1001, 1001, true, true, 0, 501, 500},
                      CommonLineCase{"debit account without percentages: by the credit account", "50103",
                                     "50101", 1001, 1001, true, false, 601, 400, 0},
                      CommonLineCase{"shared account without percentages against cash: nothing for any unit",
                                     "50103", "11101", 5000, 5000, true, true, 0, 0, 0},
                      CommonLineCase{"codes with blanks are found", " 50101 ", "11101", 1001, 1001, true,
                                     true, 601, 400, 0},
                      CommonLineCase{"two accounts not shared: not apportioned", "11101", "21101", 700, 700,
                                     false, false, 0, 0, 0}));

// ---------------------------------------------------------------- buildUnitJournal

struct Line {
    int sno;
    std::int64_t left;
    std::int64_t right;
    int flgT;
    friend bool operator==(const Line&, const Line&) = default;
};

void PrintTo(const Line& l, std::ostream* os) {
    *os << "{SNo " << l.sno << ", " << l.left << "/" << l.right << ", FlgT " << l.flgT << "}";
}

// Builds the data folder's accounts and the eleven journal lines below, and reads back the work
// copy that buildUnitJournal writes.
class UnitJournal : public ::testing::Test {
protected:
    test::SessionFixture fx;
    Database& aaa = fx.session.aaa;
    Database& www = fx.session.www;

    void SetUp() override {
        account("50101", 2, {{1, 60}, {2, 40}});
        account("50102", 2, {{1, 30}, {2, 30}});
        account("50103", 2, {});
        // 50200 and 11101 have FlgB 0, so even 50200's percentages are never read for
        // apportioning.
        account("50200", 0, {{1, 50}, {2, 50}}); // percentages of an account that is not shared
        account("11101", 0, {});
        line(1, "50101", "11101", 1001, 1001, 0);          // debit apportioned 60/40
        line(2, "50102", "11101", 10000, 10000, 0);        // 30/30: the remainder to unit 1
        line(3, "50103", "11101", 5000, 5000, 0);          // all 0: disappears for every unit
        line(4, "50200", "11101", 700, 700, 0);            // not an allocation account: full amounts
        line(5, "50200", "11101", 300, 300, 1);            // unit 1's own line
        line(6, "50200", "11101", 400, 400, 2);            // unit 2's own line
        line(7, "50200", "11101", 0, 0, 0);                // common line without amounts
        line(8, "50101", "11101", 100, 100, std::nullopt); // empty FlgT is a common line
        line(9, "11101", "50101", 1001, 1001, 0);          // credit apportioned
        line(10, "50101", "50102", 1000, 1000, 0);         // two shared accounts: by the debit one only
        line(11, "50200", "11101", 0, 0, 1);               // own line without amounts is kept
    }

    // Writes a kamoku row with each percentage in a column named A plus the unit padded to two
    // digits, so unit 1 goes into A01.
    void account(const QString& code, int flgB, std::initializer_list<std::pair<int, int>> unitPercent) {
        std::vector<std::pair<QString, QVariant>> values = {
            {"code", code}, {"科目名", QStringLiteral("科目") + code}, {"FlgB", flgB}};
        for (auto [unit, percent] : unitPercent)
            values.push_back({QStringLiteral("A%1").arg(unit, 2, 10, QLatin1Char('0')), percent});
        aaa.insertRow("kamoku", values);
    }

    // Each line's date is 2015-04-SNo. Amounts are stored through Money::toVariant, and a missing
    // FlgT is stored as NULL.
    void line(int sno, const QString& lcode, const QString& rcode, std::int64_t left, std::int64_t right,
              std::optional<int> flgT) {
        aaa.insertRow("denpyou1", {{"SNo", sno},
                                   {"Sub_No", 1},
                                   {"hizuke", QDate(2015, 4, sno)},
                                   {"Lcode", lcode},
                                   {"Rcode", rcode},
                                   {"LHcode", "001"},
                                   {"Lkingaku", Money::fromYen(left).toVariant()},
                                   {"Rkingaku", Money::fromYen(right).toVariant()},
                                   {"tekiyou1", QStringLiteral("摘要%1").arg(sno)},
                                   {"LflgS", 1},
                                   {"FlgT", flgT ? QVariant(*flgT) : QVariant()},
                                   {"FlgU", 1}});
    }

    // Reads the work copy in SNo, Sub_No order, so expected vectors are listed by SNo.
    std::vector<Line> workLines() {
        std::vector<Line> out;
        auto st = www.prepare("SELECT SNo, Lkingaku, Rkingaku, FlgT FROM denpyou1 ORDER BY SNo, Sub_No");
        while (st.step())
            out.push_back({static_cast<int>(st.integer(0)), st.money(1).yen(), st.money(2).yen(),
                           static_cast<int>(st.integer(3))});
        return out;
    }
};

TEST_F(UnitJournal, UnitOneGetsItsLinesAndItsShareOfCommonLines) {
    EXPECT_EQ(buildUnitJournal(aaa, www, 1), 8);
    const std::vector<Line> expected = {{1, 601, 601, 1},  {2, 7000, 7000, 1}, {4, 700, 700, 1},
                                        {5, 300, 300, 1},  {8, 60, 60, 1},     {9, 601, 601, 1},
                                        {10, 600, 600, 1}, {11, 0, 0, 1}};
    EXPECT_EQ(workLines(), expected);
}

TEST_F(UnitJournal, UnitTwoGetsItsLinesAndItsShareOfCommonLines) {
    buildUnitJournal(aaa, www, 2);
    // Line 10: 400 of 1,000 by the debit account, apportioned once.
    const std::vector<Line> expected = {{1, 400, 400, 2}, {2, 3000, 3000, 2}, {4, 700, 700, 2},
                                        {6, 400, 400, 2}, {8, 40, 40, 2},     {9, 400, 400, 2},
                                        {10, 400, 400, 2}};
    EXPECT_EQ(workLines(), expected);
}

TEST_F(UnitJournal, AUnitWithoutPercentagesSeesOnlyCommonLinesOfOtherAccounts) {
    buildUnitJournal(aaa, www, 3);
    const std::vector<Line> expected = {{4, 700, 700, 3}};
    EXPECT_EQ(workLines(), expected);
}

TEST_F(UnitJournal, UnitZeroKeepsEveryLineWithFlgTZeroButCommonLinesWithoutAmounts) {
    EXPECT_EQ(buildUnitJournal(aaa, www, 0), 10);
    const std::vector<Line> expected = {
        {1, 1001, 1001, 0}, {2, 10000, 10000, 0}, {3, 5000, 5000, 0}, {4, 700, 700, 0},    {5, 300, 300, 0},
        {6, 400, 400, 0},   {8, 100, 100, 0},     {9, 1001, 1001, 0}, {10, 1000, 1000, 0}, {11, 0, 0, 0}};
    EXPECT_EQ(workLines(), expected);
}

TEST_F(UnitJournal, CopiesEveryOtherColumnAsItIs) {
    buildUnitJournal(aaa, www, 1);
    auto st =
        www.prepare("SELECT Sub_No, hizuke, Lcode, Rcode, LHcode, RHcode, tekiyou1, tekiyou2, LflgS, FlgU "
                    "FROM denpyou1 WHERE SNo=1");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.integer(0), 1);
    EXPECT_EQ(st.date(1), QDate(2015, 4, 1));
    EXPECT_EQ(st.text(2), "50101");
    EXPECT_EQ(st.text(3), "11101");
    EXPECT_EQ(st.text(4), "001");
    // RHcode and tekiyou2 were never set in the data folder, and they stay NULL in the copy.
    EXPECT_TRUE(st.isNull(5));
    EXPECT_EQ(st.text(6), QStringLiteral("摘要1"));
    EXPECT_TRUE(st.isNull(7));
    EXPECT_EQ(st.integer(8), 1);
    EXPECT_EQ(st.integer(9), 1);
}

TEST_F(UnitJournal, ReplacesWhatTheWorkJournalHeldBefore) {
    www.insertRow("denpyou1", {{"SNo", 999}, {"Sub_No", 1}, {"Lkingaku", 5}, {"FlgT", 1}});
    buildUnitJournal(aaa, www, 1);
    // The row held before the build is gone, and a second build for unit 2 leaves exactly its 7
    // lines. Each build replaces the table's contents instead of adding to them.
    EXPECT_EQ(www.scalar("SELECT COUNT(*) FROM denpyou1 WHERE SNo=999").toInt(), 0);
    buildUnitJournal(aaa, www, 2);
    EXPECT_EQ(www.rowCount("denpyou1"), 7);
}

TEST_F(UnitJournal, UsesTheSessionsUnitAndRefusesWhenNoneIsSelected) {
    fx.session.setCurrentUnit(2, QStringLiteral("事業"));
    EXPECT_EQ(buildUnitJournal(fx.session), 7);
    // A unit of -1 is treated as no unit selected, and the build throws StoreError.
    fx.session.setCurrentUnit(-1, QString());
    EXPECT_THROW(buildUnitJournal(fx.session), StoreError);
}

TEST_F(UnitJournal, ReadsOnlyAccountsSharedByAllUnitsAsAllocationAccounts) {
    const auto accounts = AllocationAccounts::load(aaa);
    // Only the three FlgB 2 accounts are read. 50200 is left out despite its percentages, and so
    // is 11101.
    EXPECT_EQ(accounts.size(), 3u);
    ASSERT_TRUE(accounts.contains("50101"));
    EXPECT_EQ((*accounts.find("50101"))[1], 60);
    EXPECT_EQ((*accounts.find("50101"))[2], 40);
    EXPECT_FALSE(accounts.contains("50200"));
}

TEST_F(UnitJournal, OneStatementFromTheAttachedDataFolderWritesTheSameView) {
    // For each unit, the build with the data folder attached must give the same count and rows as
    // the build without it.
    for (int unit : {0, 1, 2, 3}) {
        SCOPED_TRACE(unit);
        const int lineByLine = buildUnitJournal(aaa, www, unit);
        const std::vector<Line> expected = workLines();
        AttachedDataFolder data(www, aaa);
        ASSERT_TRUE(data.attached());
        EXPECT_EQ(buildUnitJournal(aaa, www, unit), lineByLine);
        EXPECT_EQ(workLines(), expected);
    }
    // Inside a transaction on the work folder nothing can be attached: line by line.
    Transaction tx(www);
    // Under an open transaction on www, attaching fails, and the build still returns unit 1's 8
    // lines.
    AttachedDataFolder none(www, aaa);
    EXPECT_FALSE(none.attached());
    EXPECT_EQ(buildUnitJournal(aaa, www, 1), 8);
}

// What the engines read straight from the data folder is, line for line, what they would read
// back from the work copy.
TEST_F(UnitJournal, StreamedViewHandsOverTheLinesOfTheWorkCopy) {
    // Formats every field of a line into one string. A trailing 'e' marks an empty amount, so a
    // NULL amount and a zero amount compare as different.
    auto linesOf = [](totals::JournalSource& source) {
        std::vector<std::string> out;
        source.forEach([&](const totals::JournalLine& l) {
            out.push_back(std::to_string(l.sNo) + "/" + std::to_string(l.subNo) + " " +
                          std::to_string(l.day) + " " + std::string(l.lcode) + ">" + std::string(l.rcode) +
                          " " + std::string(l.lhcode) + "," + std::string(l.rhcode) + " " +
                          std::to_string(l.lAmount.raw()) + (l.lAmount.isEmpty() ? "e" : "") + "/" +
                          std::to_string(l.rAmount.raw()) + (l.rAmount.isEmpty() ? "e" : "") + " " +
                          std::string(l.tekiyou1) + " " + std::to_string(l.flgU) + std::to_string(l.flgV));
        });
        return out;
    };
    line(12, "50101", "11101", 2001, 0, 0); // a common line with one side empty after apportioning
    aaa.run("UPDATE denpyou1 SET Rkingaku=NULL WHERE SNo=12");
    for (int unit : {0, 1, 2, 3}) {
        SCOPED_TRACE(unit);
        buildUnitJournal(aaa, www, unit);
        totals::WorkJournalSource copy(www);
        UnitJournalSource streamed(aaa, unit);
        const auto expected = linesOf(copy);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(linesOf(streamed), expected);
    }
}

TEST_F(UnitJournal, ViewOnlyModeStillBuildsTheWorkCopy) {
    fx.session.setViewOnly(true);
    // In view-only mode the build still writes unit 1's 8 lines to the work copy.
    EXPECT_EQ(buildUnitJournal(aaa, www, 1), 8);
}

} // namespace
} // namespace k9
