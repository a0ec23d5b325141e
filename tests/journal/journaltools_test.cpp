// SPDX-License-Identifier: GPL-3.0-or-later
// The journal maintenance tools on a small journal: the tables before and after, the counts
// per unit, refusals that change nothing, and a failure half-way that leaves the books as
// they were.
#include "journal/journaltools.h"
#include "journal/voucherstore.h"
#include "journalfixture.h"
#include "store/yearheader.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace k9 {
namespace {

using test::JournalFixture;

// Units 1, 2 and 0 with vouchers numbered per unit, not in date order, and one line of a unit
// the register does not know (25).
struct ToolsFixture : JournalFixture {
    // Unit 25 is above maxUnitIndex 19, so its line belongs to a unit the register does not cover.
    // Vouchers sit in per-unit blocks: 1xxxx for unit 1, 2xxxx for unit 2, 99xxxx for unit 0 and
    // 25xxxx for unit 25. Within units 1 and 2 the higher number carries the earlier date, so
    // renumbering by date has to swap them.
    ToolsFixture() {
        // The corporation name and owner stamp set here are what the load tests change in copies
        // of the books so that the copies count as foreign. The fiscal year start bounds the
        // periods used below.
        updateYearHeader(session.aaa, [](YearHeader& h) {
            h.fiscalYearStart = QDate(2015, 4, 1);
            h.voucherNumbering = 1;
            h.corporationName = QStringLiteral("公益財団法人テスト");
            h.ownerStamp = QString::fromLatin1(kProgramCode);
        });
        // The session keeps its own copy of the numbering scheme next to the year header. The
        // renumber tests check both copies, so they have to agree from the start.
        session.voucherNumbering = 1;
        session.maxUnitIndex = 19;
        session.aaa.exec("UPDATE kamoku SET FlgG=1 WHERE code='11100'");
        session.aaa.exec("UPDATE Mkamoku SET FlgG=1 WHERE code='11100'");
        // A second expense account to move lines to.
        session.aaa.insertRow("kamoku", {{"code", "51200"},
                                         {"科目名", QStringLiteral("　　福利厚生費")},
                                         {"FlgA", 0},
                                         {"FlgB", 2},
                                         {"FlgC", 0}});
        line(10001, 1, 1, "51100", 1000, "11100", 1000, QDate(2015, 5, 10), "給料／5月分");
        // Voucher 10002 is a compound entry. Its first line has only a debit side and its second
        // line has only a credit side on 11200 with sub-account 001, which the sub-account tests
        // rename.
        line(10002, 1, 1, "51100", 2000, "", 0, QDate(2015, 4, 20), "給料／4月分");
        line(10002, 2, 1, "", 0, "11200", 2000, QDate(2015, 4, 20), "", "", "001");
        line(20001, 1, 2, "51100", 500, "11100", 500, QDate(2015, 5, 1), "給料／5月分");
        line(20002, 1, 2, "11100", 3000, "71100", 3000, QDate(2015, 4, 15), "会費");
        line(990001, 1, 0, "52100", 800, "11100", 800, QDate(2015, 6, 1), "水道代");
        line(250001, 1, 25, "51100", 70, "11100", 70, QDate(2015, 4, 2), "古い部門");
    }

    // Adds one journal line with FlgT as its unit. The amount of a side with an empty code is
    // stored as NULL rather than zero, so one-sided lines look as they would in the books.
    void line(int sNo, int subNo, int unit, const QString& lcode, long long lyen, const QString& rcode,
              long long ryen, const QDate& date, const QString& text, const QString& lh = {},
              const QString& rh = {}) {
        session.aaa.insertRow("denpyou1", {{"SNo", sNo},
                                           {"Sub_No", subNo},
                                           {"hizuke", date},
                                           {"Lcode", lcode},
                                           {"Rcode", rcode},
                                           {"LHcode", lh},
                                           {"RHcode", rh},
                                           {"Lkingaku", lcode.isEmpty() ? QVariant() : QVariant(lyen)},
                                           {"Rkingaku", rcode.isEmpty() ? QVariant() : QVariant(ryen)},
                                           {"tekiyou1", text},
                                           {"FlgT", unit}});
    }

    // Takes a snapshot of every column the tools can change, in a fixed order. The refusal and
    // failure tests compare it with a later snapshot to show that nothing was written.
    QStringList journal() {
        return test::queryRows(session.aaa,
                               "SELECT SNo,Sub_No,hizuke,Lcode,Rcode,LHcode,RHcode,Lkingaku,Rkingaku,"
                               "tekiyou1,LflgS,RflgS,FlgT FROM denpyou1 ORDER BY SNo,Sub_No");
    }
    // The default condition "1" is true for every row, so a call with no argument lists the whole
    // journal as number|sub|date|unit.
    QStringList numbers(const QString& where = "1") {
        return test::queryRows(session.aaa, "SELECT SNo,Sub_No,hizuke,FlgT FROM denpyou1 WHERE " + where +
                                                " ORDER BY SNo,Sub_No");
    }
};

// Passed as the tools' last argument, this makes a tool throw part-way through. The tests expect
// the StoreError to reach the caller and the journal, year header and session to be unchanged.
void failHalfway() {
    throw StoreError(QStringLiteral("途中の失敗"));
}

TEST(JournalToolsRenumber, PerUnitNumbersByDateKeepsUnknownUnitsAndStoresTheScheme) {
    ToolsFixture f;
    // Scheme 1 numbers each unit's vouchers by date inside that unit's block. For example, unit
    // 1's 10002 (Apr 20) becomes 10001 and keeps both of its lines, and 10001 (May 10) becomes
    // 10002. The unit 0 and unit 25 lines keep their numbers.
    const ToolOutcome out = renumberVouchers(f.session, 1);
    EXPECT_EQ(f.numbers(),
              (QStringList{"10001|1|2015-04-20|1", "10001|2|2015-04-20|1", "10002|1|2015-05-10|1",
                           "20001|1|2015-04-15|2", "20002|1|2015-05-01|2", "250001|1|2015-04-02|25",
                           "990001|1|2015-06-01|0"}));
    // Renumbering moves no line between units, so the per-unit counts before and after are equal.
    EXPECT_EQ(out.before, out.after);
    // All seven lines are counted, including 250001 and 990001, whose numbers do not change.
    EXPECT_EQ(out.changedLines(), 7);
    ASSERT_EQ(out.notes.size(), 2);
    // Of the two notes, the second names the unit-25 line that the register does not know, with
    // its number, line, date and unit.
    EXPECT_EQ(out.notes[1], QStringLiteral("伝票番号 250001 行 1 日付 2015/04/02 部門 25"));
    EXPECT_EQ(readYearHeader(f.session.aaa).voucherNumbering, 1);
}

TEST(JournalToolsRenumber, OneSerialNumbersEveryLineByDateAndSplitsSameNumberOnTwoDates) {
    ToolsFixture f;
    // Two lines under one old number but on two dates become two vouchers.
    f.line(20002, 2, 2, "11100", 10, "71100", 10, QDate(2015, 7, 1), "会費");
    // Scheme 0 gives one serial across all units in date order. The old 20002 splits into new
    // vouchers 2 (Apr 15) and 7 (Jul 1), and both of those start again at sub-number 1. Voucher
    // 10002's two lines share a date and stay together as voucher 3.
    const ToolOutcome out = renumberVouchers(f.session, 0);
    EXPECT_EQ(f.numbers(),
              (QStringList{"1|1|2015-04-02|25", "2|1|2015-04-15|2", "3|1|2015-04-20|1", "3|2|2015-04-20|1",
                           "4|1|2015-05-01|2", "5|1|2015-05-10|1", "6|1|2015-06-01|0", "7|1|2015-07-01|2"}));
    EXPECT_EQ(out.vouchers, 7);
    // Under a single serial the unit-25 line gets its place like any other line, and no note is
    // written.
    EXPECT_TRUE(out.notes.isEmpty());
    EXPECT_EQ(readYearHeader(f.session.aaa).voucherNumbering, 0);
    EXPECT_EQ(f.session.voucherNumbering, 0);
}

// The failure comes after the tool has started. The scheme in both the header and the session
// stays 1, and the work table WTBL7 does not remain.
TEST(JournalToolsRenumber, AFailureHalfWayLeavesJournalAndSchemeAsTheyWere) {
    ToolsFixture f;
    const QStringList before = f.journal();
    EXPECT_THROW(renumberVouchers(f.session, 0, {failHalfway}), StoreError);
    EXPECT_EQ(f.journal(), before);
    EXPECT_EQ(readYearHeader(f.session.aaa).voucherNumbering, 1);
    EXPECT_FALSE(f.session.aaa.tableExists("WTBL7"));
    EXPECT_EQ(f.session.voucherNumbering, 1);
}

TEST(JournalToolsRenumber, AUnitBeyondItsBlockIsRefusedWithNothingChanged) {
    ToolsFixture f;
    // 10,000 vouchers of unit 2 (numbered outside its block, as a single serial leaves them).
    f.session.aaa.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<10000) "
                       "INSERT INTO denpyou1 (SNo,Sub_No,hizuke,Lcode,Rcode,Lkingaku,Rkingaku,FlgT) "
                       "SELECT 1000000+i,1,'2015-08-01','51100','11100',1,1,2 FROM n");
    const QStringList before = f.journal();
    try {
        renumberVouchers(f.session, 1);
        // Reaching this line means the tool did not refuse, which fails the test.
        ADD_FAILURE();
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("部門 2 の伝票が 9,999 件を超えます")));
    }
    EXPECT_EQ(f.journal(), before);
}

TEST(JournalToolsDelete, LimitedToTheUnitUnlessAllUnits) {
    ToolsFixture f;
    // Unit 1's vouchers and unit 2's carry numbers in one range after a single serial.
    renumberVouchers(f.session, 0);
    // UnitCount{2, 3} is unit 1's two vouchers (3 and 5) and their three lines. Only unit 1 is
    // reported because the count is limited to that unit.
    const UnitCounts inUnit = rangeCounts(f.session.aaa, {1, 5}, 1);
    ASSERT_EQ(inUnit.size(), 1u);
    EXPECT_EQ(inUnit.at(1), (UnitCount{2, 3}));
    const ToolOutcome out = deleteVoucherRange(f.session, {1, 5}, 1);
    // The changed map counts deleted lines per unit: three lines of unit 1. Unit 2's vouchers 2
    // and 4 in the same range stay.
    EXPECT_EQ(out.changed, (std::map<int, int>{{1, 3}}));
    EXPECT_EQ(out.before.at(1), (UnitCount{2, 3}));
    EXPECT_EQ(out.after.count(1), 0u);
    EXPECT_EQ(out.after.at(2), (UnitCount{2, 2}));
    EXPECT_EQ(f.numbers(),
              (QStringList{"1|1|2015-04-02|25", "2|1|2015-04-15|2", "4|1|2015-05-01|2", "6|1|2015-06-01|0"}));

    const ToolOutcome all = deleteVoucherRange(f.session, {1, 5}, std::nullopt);
    // With no unit given, every voucher left in 1–5 goes: two lines of unit 2 and the unit-25 line
    // at number 1. Voucher 6 lies outside the range and remains.
    EXPECT_EQ(all.changed, (std::map<int, int>{{2, 2}, {25, 1}}));
    EXPECT_EQ(f.numbers(), QStringList{"6|1|2015-06-01|0"});
}

TEST(JournalToolsDelete, RefusalsAndAFailureHalfWayChangeNothing) {
    ToolsFixture f;
    const QStringList before = f.journal();
    // The fixture has no unit-3 vouchers. A range whose start is above its end is refused as well,
    // and neither refusal may touch the journal.
    EXPECT_THROW(deleteVoucherRange(f.session, {30001, 30009}, 3), ToolRefused);
    EXPECT_THROW(deleteVoucherRange(f.session, {9, 1}, std::nullopt), ToolRefused);
    EXPECT_THROW(deleteVoucherRange(f.session, {10001, 20002}, std::nullopt, {failHalfway}), StoreError);
    EXPECT_EQ(f.journal(), before);
}

TEST(JournalToolsCodes, AccountCodesChangeInScopeOnly) {
    ToolsFixture f;
    LineScope scope;
    scope.unit = 1;
    // The pair of empty codes is passed alongside a real pair. Only unit 1's two 51100 debit lines
    // (10001 and 10002/1) change, one line in each of two vouchers.
    const ToolOutcome out = changeAccountCodes(f.session, {{"51100", "51200"}, {"", ""}}, scope);
    EXPECT_EQ(out.changed, (std::map<int, int>{{1, 2}}));
    EXPECT_EQ(out.vouchers, 2);
    EXPECT_EQ(f.session.aaa.scalar("SELECT COUNT(*) FROM denpyou1 WHERE Lcode='51200'").toInt(), 2);
    // Unit 2's and unit 25's lines keep the old code.
    EXPECT_EQ(f.session.aaa.scalar("SELECT COUNT(*) FROM denpyou1 WHERE Lcode='51100'").toInt(), 2);

    // By period: only the lines dated within it.
    LineScope may;
    may.from = QDate(2015, 5, 1);
    may.to = QDate(2015, 5, 31);
    // Only 10001 (May 10) holds 51200 within May, and it goes back to 51100. The 11100→11100 pair
    // alters no line, so unit 1 counts one change.
    const ToolOutcome m = changeAccountCodes(f.session, {{"11100", "11100"}, {"51200", "51100"}}, may);
    EXPECT_EQ(m.changed, (std::map<int, int>{{1, 1}})); // 11100 → 11100 changes nothing
    EXPECT_EQ(f.numbers("Lcode='51200'"), QStringList{"10002|1|2015-04-20|1"});
}

TEST(JournalToolsCodes, ACodeTheRulesRefuseChangesNothing) {
    ToolsFixture f;
    const QStringList before = f.journal();
    // Not in the chart; a heading line that takes no postings; an old code listed twice;
    // an account that takes sub-accounts, on lines without one.
    EXPECT_THROW(changeAccountCodes(f.session, {{"51100", "59999"}}, {}), ToolRefused);
    try {
        // The refusal names the first voucher whose entry would break the posting rules, 10001,
        // the lowest number that holds 51100.
        changeAccountCodes(f.session, {{"51100", "10000"}}, {});
        ADD_FAILURE();
    } catch (const ToolRefused& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("伝票番号 10001 が仕訳の規則に合わなくなります")))
            << e.message().toStdString();
    }
    // The same old code mapped to two new codes is refused, and so is moving 51100 lines onto
    // 11200, an account that takes sub-accounts, when those lines carry none.
    EXPECT_THROW(changeAccountCodes(f.session, {{"51100", "51200"}, {"51100", "71100"}}, {}), ToolRefused);
    EXPECT_THROW(changeAccountCodes(f.session, {{"51100", "11200"}}, {}), ToolRefused);
    EXPECT_THROW(changeAccountCodes(f.session, {{"51100", "51200"}}, {}, {failHalfway}), StoreError);
    EXPECT_EQ(f.journal(), before);
}

TEST(JournalToolsCodes, SubAccountCodesChangeOnlyRegisteredOnes) {
    ToolsFixture f;
    const QStringList before = f.journal();
    try {
        // The new sub-account code is checked against the register before any line changes, and
        // the message names the unknown code.
        changeSubAccountCodes(f.session, "11200", {{"001", "009"}}, {});
        ADD_FAILURE();
    } catch (const ToolRefused& e) {
        EXPECT_EQ(e.message(), QStringLiteral("009は存在しない補助コードですので処理を中断します。"));
    }
    EXPECT_EQ(f.journal(), before);
    // Only 10002/2 carries 11200 with sub-account 001. It is in unit 1, so the change counts as
    // one line of unit 1.
    const ToolOutcome out = changeSubAccountCodes(f.session, "11200", {{"001", "002"}}, {});
    EXPECT_EQ(out.changed, (std::map<int, int>{{1, 1}}));
    EXPECT_EQ(f.numbers("RHcode='002'"), QStringList{"10002|2|2015-04-20|1"});
}

TEST(JournalToolsCodes, RemovingSubAccountCodes) {
    ToolsFixture f;
    // Adds a debit sub-account 005 on 51100 so that the removal test has something to clear.
    f.line(10003, 1, 1, "51100", 5, "11100", 5, QDate(2015, 6, 5), "", "005");
    // An empty account code is refused, as is 11200, which has registered sub-accounts.
    EXPECT_THROW(removeSubAccountCodes(f.session, ""), ToolRefused);
    try {
        removeSubAccountCodes(f.session, "11200");
        ADD_FAILURE();
    } catch (const ToolRefused& e) {
        EXPECT_EQ(e.message(), QStringLiteral("補助科目がついている科目ですので処理を中止します。"));
    }
    // Only the new 10003 line carried a sub-account on 51100. Afterwards no line in the journal
    // has a debit sub-account, with NULL and empty counted alike.
    const ToolOutcome out = removeSubAccountCodes(f.session, "51100");
    EXPECT_EQ(out.changed, (std::map<int, int>{{1, 1}}));
    EXPECT_EQ(f.session.aaa.scalar("SELECT COUNT(*) FROM denpyou1 WHERE IFNULL(LHcode,'')<>''").toInt(), 0);
}

TEST(JournalToolsTax, SettingGivesTheExpenseItsClassAndClearsTheCashSide) {
    ToolsFixture f;
    // A credit class is put on 10001's cash side first, so the test can show that setting the
    // expense's class clears it.
    f.session.aaa.exec("UPDATE denpyou1 SET RflgS=5 WHERE SNo=10001");
    // Over April–May, the four 51100 debit lines, including the unit-25 one, get class 3 and their
    // credit classes are cleared. The 11100 debit of 20002 and the June water line get nothing.
    // Unit 1 accounts for 10001 and 10002/1.
    const ToolOutcome out =
        setTaxClasses(f.session, TaxBulkMode::Set, 1, 9, QDate(2015, 4, 1), QDate(2015, 5, 31));
    // 10001: 給料手当 (FlgF 3) against cash; 10002 is a compound entry; 20001 the same as 10001.
    EXPECT_EQ(test::queryRows(f.session.aaa,
                              "SELECT SNo,Sub_No,LflgS,RflgS FROM denpyou1 WHERE LflgS IS NOT NULL "
                              "OR RflgS IS NOT NULL ORDER BY SNo,Sub_No"),
              (QStringList{"10001|1|3|∅", "10002|1|3|∅", "20001|1|3|∅", "250001|1|3|∅"}));
    EXPECT_EQ(out.changed.at(1), 2);

    // Every line holding class 3 moves to class 4, four lines in all.
    const ToolOutcome change = changeTaxClass(f.session, 3, 4);
    EXPECT_EQ(change.changedLines(), 4);
    EXPECT_EQ(f.session.aaa.scalar("SELECT COUNT(*) FROM denpyou1 WHERE LflgS=4").toInt(), 4);

    const ToolOutcome clear =
        setTaxClasses(f.session, TaxBulkMode::ClearAll, 0, 0, QDate(2015, 4, 1), QDate(2016, 3, 31));
    EXPECT_EQ(clear.changedLines(), 4);
    EXPECT_EQ(f.session.aaa.scalar("SELECT COUNT(*) FROM denpyou1 WHERE LflgS IS NOT NULL").toInt(), 0);
}

TEST(JournalToolsTax, BothSidesOfClassThreeBecomeFourAndUnknownClassesAreRefused) {
    ToolsFixture f;
    f.session.aaa.exec("UPDATE denpyou1 SET LflgS=3,RflgS=3 WHERE SNo=20001");
    const QStringList before = f.journal();
    // Class 777 is refused, and a failure part-way through leaves 20001's class 3 on both sides.
    EXPECT_THROW(changeTaxClass(f.session, 3, 777), ToolRefused);
    EXPECT_THROW(changeTaxClass(f.session, 3, 4, {failHalfway}), StoreError);
    EXPECT_EQ(f.journal(), before);
    changeTaxClass(f.session, 3, 4);
    EXPECT_EQ(f.numbers("LflgS=4 AND RflgS=4"), QStringList{"20001|1|2015-05-01|2"});
}

TEST(JournalToolsMove, MovedVouchersTakeTheNewUnitsNumbers) {
    ToolsFixture f;
    // Voucher 10001 (May 10) moves to unit 3 and takes the first number of that block, 30001. Unit
    // 1 goes from 2 vouchers and 3 lines to 1 and 2.
    const ToolOutcome out = moveVouchers(f.session, {10001, 10001}, 1, 3);
    EXPECT_EQ(out.changed, (std::map<int, int>{{1, 1}}));
    EXPECT_EQ(out.before.at(1), (UnitCount{2, 3}));
    EXPECT_EQ(out.after.at(1), (UnitCount{1, 2}));
    EXPECT_EQ(out.after.at(3), (UnitCount{1, 1}));
    EXPECT_EQ(f.numbers("FlgT=3"), QStringList{"30001|1|2015-05-10|3"});
    // Unit 1's remaining voucher, the old 10002 with its two lines, now carries 10001. The source
    // unit is renumbered after the move.
    EXPECT_EQ(f.numbers("FlgT=1"), (QStringList{"10001|1|2015-04-20|1", "10001|2|2015-04-20|1"}));
}

TEST(JournalToolsMove, RefusalsAndAFailureHalfWayChangeNothing) {
    ToolsFixture f;
    const QStringList before = f.journal();
    // Moving to the same unit is refused. Unit 7 is refused as unregistered even though it is
    // below maxUnitIndex 19.
    EXPECT_THROW(moveVouchers(f.session, {10001, 10002}, 1, 1), ToolRefused);
    EXPECT_THROW(moveVouchers(f.session, {10001, 10002}, 2, 3), ToolRefused); // none of unit 2 there
    EXPECT_THROW(moveVouchers(f.session, {10001, 10002}, 1, 7), ToolRefused); // unit 7 not registered
    EXPECT_THROW(moveVouchers(f.session, {10001, 10002}, 1, 3, {failHalfway}), StoreError);
    EXPECT_EQ(f.journal(), before);
}

// A second data folder of the same corporation: a copy of the books.
QString copyOfBooks(ToolsFixture& f, const QString& name) {
    // Copies the fixture's data file into another folder under the same root, so that a second set
    // of books starts equal to the first.
    const QString folder = f.folders.path(name);
    QDir().mkpath(folder);
    EXPECT_TRUE(QFile::copy(f.folders.path("2015/k9.db"), folder + "/k9.db"));
    return folder;
}

TEST(JournalToolsLoad, LoadsAPeriodUnderNewNumbersOnceOnly) {
    ToolsFixture f;
    // The copy is taken before the deletion below, so the source still holds 10001 (May 10), 20001
    // (May 1) and 990001 (Jun 1).
    const QString source = copyOfBooks(f, "returned");
    // The books keep only April; the returned copy brings May and June.
    f.session.aaa.exec("DELETE FROM denpyou1 WHERE hizuke>='2015-05-01'");
    // Loaded lines take the next free number of their unit in the books. Unit 1 continues after
    // 10002 with 10003, unit 2 after 20002 with 20003, and unit 0, which has nothing left, starts
    // at 990001.
    const ToolOutcome out = loadPeriod(f.session, source, QDate(2015, 5, 1), QDate(2015, 6, 30));
    EXPECT_EQ(out.changed, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(f.numbers("hizuke>='2015-05-01'"),
              (QStringList{"10003|1|2015-05-10|1", "20003|1|2015-05-01|2", "990001|1|2015-06-01|0"}));
    EXPECT_TRUE(loadDoneText(out).startsWith(QStringLiteral("3件の仕訳の読み込みが完了しました。")));
    // Each load is recorded as a period, and the June load below overlaps it and is refused.
    ASSERT_EQ(loadedPeriods(f.session.aaa).size(), 1u);

    const QStringList after = f.journal();
    try {
        loadPeriod(f.session, source, QDate(2015, 6, 1), QDate(2015, 6, 30));
        ADD_FAILURE();
    } catch (const ToolRefused& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("既に読み込んでいます")))
            << e.message().toStdString();
    }
    EXPECT_EQ(f.journal(), after);
}

TEST(JournalToolsLoad, RefusesForeignBooksTheCurrentFolderAndAFailureHalfWay) {
    ToolsFixture f;
    const QString other = copyOfBooks(f, "other");
    const QString stranger = copyOfBooks(f, "stranger");
    {
        Database db;
        db.open(other + "/k9.db", Database::Kind::Data);
        updateYearHeader(db, [](YearHeader& h) { h.corporationName = QStringLiteral("別の法人"); });
        Database s;
        s.open(stranger + "/k9.db", Database::Kind::Data);
        updateYearHeader(s, [](YearHeader& h) { h.ownerStamp = QStringLiteral("zzzzzzz"); });
    }
    const QString source = copyOfBooks(f, "returned");
    f.session.aaa.exec("DELETE FROM denpyou1 WHERE hizuke>='2015-05-01'");
    const QStringList before = f.journal();
    EXPECT_THROW(loadPeriod(f.session, other, QDate(2015, 5, 1), QDate(2015, 6, 30)), ToolRefused);
    EXPECT_THROW(loadPeriod(f.session, stranger, QDate(2015, 5, 1), QDate(2015, 6, 30)), ToolRefused);
    EXPECT_THROW(loadPeriod(f.session, f.folders.path("2015"), QDate(2015, 5, 1), QDate(2015, 6, 30)),
                 ToolRefused);
    EXPECT_THROW(loadPeriod(f.session, f.folders.path("missing"), QDate(2015, 5, 1), QDate(2015, 6, 30)),
                 ToolRefused);
    // The copy holds no lines dated in August. This refusal, like the ones for another
    // corporation, another owner stamp, the current folder and a missing folder, must leave no
    // loaded period recorded.
    EXPECT_THROW(loadPeriod(f.session, source, QDate(2015, 8, 1), QDate(2015, 8, 30)), ToolRefused);
    EXPECT_THROW(loadPeriod(f.session, source, QDate(2015, 5, 1), QDate(2015, 6, 30), {failHalfway}),
                 StoreError);
    EXPECT_EQ(f.journal(), before);
    EXPECT_TRUE(loadedPeriods(f.session.aaa).empty());
}

TEST(JournalToolsLearning, RebuildsPerPairKeepsTheUsersDescriptionsAndCapsTheDebitList) {
    ToolsFixture f;
    // A description entered by the user for the 51100/11100 pair. The rebuild has to keep it at
    // RenNo 1.
    f.session.www.insertRow("TEKIYOU", {{"code1", "51100"},
                                        {"code2", "11100"},
                                        {"RenNo", 1},
                                        {"摘要名", QStringLiteral("私の摘要")},
                                        {"BMNFlg", 1}});
    // The same description on another pair is learned for that pair too.
    f.line(10009, 1, 1, "51200", 1, "11100", 1, QDate(2015, 4, 3), "給料／3");
    for (int i = 0; i < 50; ++i)
        f.line(10100 + i, 1, 1, QString::number(60000 + i), 1, "11100", 1, QDate(2015, 4, 1), "");
    const LearningRebuild r = rebuildLearningLists(f.session);
    EXPECT_EQ(r.debitRows, kRebuiltDebitRows);
    EXPECT_EQ(r.descriptionsKept, 1);
    // Per the expected rows, "給料／5月分" and "給料／3" are both learned as "給料／". The 10002/1 line,
    // which has no credit code, gives a pair with code2 NULL. The 51100/11100 pair lists the kept
    // user text first, then the learned ones.
    EXPECT_EQ(test::queryRows(f.session.www, "SELECT renNo,code1 FROM WKTBL0 WHERE renNo<=4 ORDER BY renNo"),
              (QStringList{"1|52100", "2|51100", "3|11100", "4|51200"}));
    EXPECT_EQ(test::queryRows(f.session.www,
                              "SELECT code1,code2,RenNo,摘要名 FROM TEKIYOU WHERE code1 IN ('51100','51200') "
                              "ORDER BY code1,code2,RenNo"),
              (QStringList{"51100|∅|1|給料／", "51100|11100|1|私の摘要", "51100|11100|2|給料／",
                           "51100|11100|3|古い部門", "51200|11100|1|給料／"}));
    EXPECT_EQ(test::queryRows(f.session.www, "SELECT code1,renNo,code2 FROM WKTBL1 WHERE code1='11100'"),
              QStringList{"11100|1|71100"});
}

} // namespace
} // namespace k9
