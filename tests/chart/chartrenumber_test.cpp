// SPDX-License-Identifier: GPL-3.0-or-later
// Renumbering account codes and fund-statement lines: every table keyed by a code or a line
// number moves with the chart in one transaction; a clash or a failure half-way leaves the
// books as they were.
#include "chart/chartrenumber.h"
#include "chartfixture.h"
#include "store/errors.h"

#include <gtest/gtest.h>

namespace k9 {
namespace {

using test::addAccount;
using test::addFundLine;
using test::addJournalLine;
using test::addSubAccount;
using test::addUnitSubAccount;

// A small chart in use: three cash accounts and a revenue account with fund lines, a
// sub-account on each side, two units' masters with budgets and opening balances, vouchers,
// a borrowing, an inventory line, and the work folder's lists.
struct RenumberFixture : test::ChartFolders {
    RenumberFixture() {
        Database& db = aaa();
        addAccount(db, "10100", "現金", {{"FlgA", 0}, {"FlgB", 1}, {"FlgC", 0}});
        addAccount(db, "10150", "普通預金", {{"FlgA", 0}, {"FlgB", 1}, {"FlgC", 0}});
        addAccount(db, "10200", "定期預金", {{"FlgA", 0}, {"FlgB", 1}, {"FlgC", 0}});
        addAccount(db, "40100", "会費収入", {{"FlgA", 0}, {"FlgB", 2}, {"FlgC", 1}});
        addFundLine(db, 150, "40100", "会費収入", {{"FlgA", 0}, {"FlgB", 2}, {"FlgC", 1}});
        addFundLine(db, 300, "10150", "預金", {{"FlgA", 0}, {"FlgB", 2}, {"FlgC", 0}});
        addFundLine(db, 310, "90000", "合計", {{"FlgA", 3}, {"FlgB", 2}, {"FlgC", 0}});
        addSubAccount(db, "10150", "001", "みずほ");
        addSubAccount(db, "10200", "001", "三井");
        for (int unit : {1, 2}) {
            for (const char* code : {"10100", "10150", "10200", "40100"})
                db.insertRow("Mkamoku", {{"B_ID", unit}, {"code", code}, {"期首繰越", 1000 * unit}});
            for (auto [sNo, code] : {std::pair{150, "40100"}, {300, "10150"}, {310, "90000"}})
                db.insertRow("Mkamoku2",
                             {{"B_ID", unit}, {"SNo", sNo}, {"code", code}, {"予算", 500 * unit}});
            addUnitSubAccount(db, unit, "10150", "001", "みずほ");
        }
        addJournalLine(db, 1, "10150", "40100");
        addJournalLine(db, 2, "10100", "10150");
        addJournalLine(db, 3, "10200", "10100");
        // A voucher left on a code no longer in the chart.
        addJournalLine(db, 4, "55555", "40100");
        db.insertRow("kariire", {{"kamoku_CD", "10200"}, {"hojo_CD", "001"}, {"bumon", 1}});
        db.insertRow("zaisan", {{"B_ID", 1}, {"code", "10150"}, {"残高", 3000}});
        www().insertRow("TEKIYOU",
                        {{"code1", "10150"}, {"code2", "40100"}, {"RenNo", 1}, {"摘要名", "会費"}});
        www().insertRow("TEKIYOU",
                        {{"code1", "77777"}, {"code2", "40100"}, {"RenNo", 1}, {"摘要名", "古い"}});
        www().insertRow("WKTBL1", {{"code1", "10100"}, {"renNo", 1}, {"code2", "10150"}});
    }

    // Every code of every keyed column, in a fixed order, to compare books before and after.
    QStringList snapshot() {
        QStringList all;
        for (const char* sql :
             {"SELECT code FROM kamoku ORDER BY code", "SELECT SNo || ':' || code FROM kamoku2 ORDER BY SNo",
              "SELECT kamoku_CD || hojo_CD FROM hojokamoku ORDER BY 1",
              "SELECT B_ID || code || ':' || \"期首繰越\" FROM Mkamoku ORDER BY 1",
              "SELECT B_ID || ':' || SNo || ':' || code || ':' || \"予算\" FROM Mkamoku2 ORDER BY 1",
              "SELECT B_ID || kamoku_CD FROM Mhojokamoku ORDER BY 1",
              "SELECT SNo || Lcode || Rcode FROM denpyou1 ORDER BY SNo", "SELECT kamoku_CD FROM kariire",
              "SELECT code FROM zaisan"}) {
            Statement st = aaa().prepare(QString::fromUtf8(sql));
            while (st.step())
                all << st.text(0);
        }
        for (const char* sql : {"SELECT code1 || code2 FROM TEKIYOU", "SELECT code1 || code2 FROM WKTBL1"}) {
            Statement st = www().prepare(QString::fromUtf8(sql));
            while (st.step())
                all << st.text(0);
        }
        return all;
    }
};

TEST(ChartRenumber, RangePlanKeepsTheOldOrderInStepsOfTen) {
    RenumberFixture f;
    const auto changes = renumber::planRange(f.aaa(), 10100, 10200, 10100);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].from, "10100");
    EXPECT_EQ(changes[0].to, "10100");
    EXPECT_EQ(changes[1].from, "10150");
    EXPECT_EQ(changes[1].to, "10110");
    EXPECT_EQ(changes[2].from, "10200");
    EXPECT_EQ(changes[2].to, "10120");
    EXPECT_TRUE(renumber::planRange(f.aaa(), 20000, 30000, 20000).empty());
}

TEST(ChartRenumber, EveryTableKeyedByCodeFollowsTheChart) {
    RenumberFixture f;
    const auto result =
        renumber::changeCodes(f.aaa(), &f.www(), renumber::planRange(f.aaa(), 10100, 10200, 10100));
    EXPECT_EQ(result.changes, 2);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM kamoku WHERE code IN ('10100','10110','10120','40100')"), 4);
    EXPECT_EQ(f.cell("SELECT 科目名 FROM kamoku WHERE code='10110'").toString(), "普通預金");
    EXPECT_EQ(f.cell("SELECT code FROM kamoku2 WHERE SNo=300").toString(), "10110");
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM hojokamoku WHERE kamoku_CD IN ('10110','10120')"), 2);
    // Opening balances and budgets of both units stay on the renamed account.
    EXPECT_EQ(f.cell("SELECT 期首繰越 FROM Mkamoku WHERE B_ID=2 AND code='10120'").toLongLong(), 2000);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM Mkamoku WHERE code IN ('10150','10200')"), 0);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM Mkamoku2 WHERE code='10110'"), 2);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM Mhojokamoku WHERE kamoku_CD='10110'"), 2);
    EXPECT_EQ(f.cell("SELECT Lcode || '/' || Rcode FROM denpyou1 WHERE SNo=1").toString(), "10110/40100");
    EXPECT_EQ(f.cell("SELECT Lcode || '/' || Rcode FROM denpyou1 WHERE SNo=3").toString(), "10120/10100");
    EXPECT_EQ(f.cell("SELECT kamoku_CD FROM kariire").toString(), "10120");
    EXPECT_EQ(f.cell("SELECT code FROM zaisan").toString(), "10110");
    EXPECT_EQ(f.www().scalar("SELECT code1 FROM TEKIYOU").toString(), "10110");
    EXPECT_EQ(f.www().scalar("SELECT code2 FROM WKTBL1").toString(), "10110");
    // Rows counted per table: the journal's debit and credit sides apart.
    EXPECT_EQ(result.rowsIn("kamoku.code"), 2);
    EXPECT_EQ(result.rowsIn("Mkamoku.code"), 4);
    EXPECT_EQ(result.rowsIn("denpyou1.Lcode"), 2);
    EXPECT_EQ(result.rowsIn("denpyou1.Rcode"), 1);
    EXPECT_EQ(result.rowsIn("作業:TEKIYOU.code1"), 1);
    EXPECT_FALSE(result.summary().isEmpty());
}

TEST(ChartRenumber, CodesMayTradePlaces) {
    RenumberFixture f;
    renumber::changeCodes(f.aaa(), &f.www(), {{"10100", "10150"}, {"10150", "10100"}});
    EXPECT_EQ(f.cell("SELECT 科目名 FROM kamoku WHERE code='10100'").toString(), "普通預金");
    EXPECT_EQ(f.cell("SELECT Lcode || '/' || Rcode FROM denpyou1 WHERE SNo=2").toString(), "10150/10100");
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM hojokamoku WHERE kamoku_CD='10100'"), 1);
}

struct RefusedCase {
    const char* name;
    std::vector<renumber::CodeChange> changes;
    const char* textPart;
};

class ChartRenumberRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ChartRenumberRefused, NothingChanges) {
    const RefusedCase& c = GetParam();
    RenumberFixture f;
    const QStringList before = f.snapshot();
    const QString problem = renumber::codeChangeProblem(f.aaa(), &f.www(), c.changes);
    EXPECT_TRUE(problem.contains(QString::fromUtf8(c.textPart))) << problem.toStdString();
    try {
        renumber::changeCodes(f.aaa(), &f.www(), c.changes);
        ADD_FAILURE() << "not refused";
    } catch (const K9Error& e) {
        EXPECT_EQ(e.message(), problem);
    }
    EXPECT_EQ(f.snapshot(), before);
}

const RefusedCase kRefused[] = {
    {"NewCodeIsAnAccount", {{"10100", "10200"}}, "kamoku"},
    // A voucher still on a code that left the chart: it would be taken for the renamed account.
    {"NewCodeInTheJournalOnly", {{"10100", "55555"}}, "denpyou1"},
    {"NewCodeOnAFundLineOnly", {{"10100", "90000"}}, "kamoku2"},
    {"NewCodeInTheLearningList", {{"10100", "77777"}}, "TEKIYOU"},
    {"UnknownOldCode", {{"12345", "12340"}}, "ありません"},
    {"NewCodeNotFiveCharacters", {{"10100", "101"}}, "101"},
    {"TwoChangesToOneCode", {{"10100", "20000"}, {"10150", "20000"}}, "重複"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ChartRenumberRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChartRenumber, AFailureHalfWayLeavesBothFoldersAsTheyWere) {
    RenumberFixture f;
    // The last table of the data folder refuses every change; the journal and the chart have
    // moved by then.
    f.aaa().exec("CREATE TRIGGER k9_test_refuse BEFORE UPDATE ON zaisan BEGIN "
                 "SELECT RAISE(ABORT, 'injected'); END");
    const QStringList before = f.snapshot();
    EXPECT_THROW(renumber::changeCodes(f.aaa(), &f.www(), {{"10150", "10160"}}), StoreError);
    EXPECT_EQ(f.snapshot(), before);
    // And a failure in the work folder after the data folder was written.
    f.aaa().exec("DROP TRIGGER k9_test_refuse");
    f.www().exec("CREATE TRIGGER k9_test_refuse BEFORE UPDATE ON WKTBL1 BEGIN "
                 "SELECT RAISE(ABORT, 'injected'); END");
    EXPECT_THROW(renumber::changeCodes(f.aaa(), &f.www(), {{"10150", "10160"}}), StoreError);
    EXPECT_EQ(f.snapshot(), before);
}

TEST(ChartRenumber, FundLinesAreNumberedInHundredsWithTheirBudgets) {
    RenumberFixture f;
    const auto plan = renumber::planLineNumbers(f.aaa());
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[2].from, 310);
    EXPECT_EQ(plan[2].to, 300);
    const auto result = renumber::renumberFundLines(f.aaa(), &f.www());
    EXPECT_EQ(
        f.cell("SELECT group_concat(SNo || code, ',') FROM (SELECT * FROM kamoku2 ORDER BY SNo)").toString(),
        "10040100,20010150,30090000");
    EXPECT_EQ(f.cell("SELECT \"予算\" FROM Mkamoku2 WHERE B_ID=2 AND SNo=200").toLongLong(), 1000);
    EXPECT_EQ(f.cell("SELECT code FROM Mkamoku2 WHERE B_ID=1 AND SNo=300").toString(), "90000");
    EXPECT_EQ(result.rowsIn("Mkamoku2.SNo"), 6);
}

TEST(ChartRenumber, AStaleMasterLineOnANewNumberIsAClash) {
    RenumberFixture f;
    // A unit's row of a line that left the chart, on a number the renumbering gives out.
    f.aaa().insertRow("Mkamoku2", {{"B_ID", 1}, {"SNo", 200}, {"code", "99999"}});
    const QStringList before = f.snapshot();
    EXPECT_TRUE(renumber::lineChangeProblem(f.aaa(), &f.www(), renumber::planLineNumbers(f.aaa()))
                    .contains("Mkamoku2"));
    EXPECT_THROW(renumber::renumberFundLines(f.aaa(), &f.www()), K9Error);
    EXPECT_EQ(f.snapshot(), before);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM kamoku2 WHERE SNo=150"), 1);
}

} // namespace
} // namespace k9
