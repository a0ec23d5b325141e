// SPDX-License-Identifier: GPL-3.0-or-later
// The total of the units: layout, the chart and journal passes on a small corporation with
// hand-computed figures, and the units adding up to the total on generated journals.
#include "engine/consolidation.h"
#include "engine/runtotals.h"
#include "engine/totaljournal.h"
#include "engine/unitjournal.h"
#include "engine/workjournal.h"
#include "engine/workstore.h"
#include "reports/monthlytotals.h"
#include "store/database.h"
#include "support/demobatch.h"
#include "support/fixture.h"
#include "yearend/yearendfixture.h"

#include <QDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace k9 {
namespace {

struct WorkLine {
    long long sNo;
    QString lcode, rcode;
    long long left, right;
    int flgT;
    friend bool operator==(const WorkLine&, const WorkLine&) = default;
};

void PrintTo(const WorkLine& l, std::ostream* os) {
    *os << "{" << l.sNo << " " << l.lcode.toStdString() << "/" << l.rcode.toStdString() << " " << l.left
        << "/" << l.right << " FlgT " << l.flgT << "}";
}

QVariant opt(long long v) {
    return v == 0 ? QVariant() : QVariant(v);
}

// A line as the engines receive it, kept beyond the visit.
struct SeenLine {
    long long sNo, subNo;
    int day;
    std::string lcode, rcode, lhcode, rhcode, tekiyou1;
    long long left, right;
    int flgU, flgV;
    friend auto operator<=>(const SeenLine&, const SeenLine&) = default;
};

void PrintTo(const SeenLine& l, std::ostream* os) {
    *os << "{" << l.sNo << "-" << l.subNo << " " << l.day << " " << l.lcode << "(" << l.lhcode << ")/"
        << l.rcode << "(" << l.rhcode << ") " << l.left << "/" << l.right << " U" << l.flgU << " V" << l.flgV
        << "}";
}

// Every line a journal source hands over, ordered by number.
std::vector<SeenLine> seen(totals::JournalSource& source) {
    std::vector<SeenLine> out;
    source.forEach([&](const totals::JournalLine& l) {
        out.push_back({l.sNo, l.subNo, l.day, std::string(l.lcode), std::string(l.rcode),
                       std::string(l.lhcode), std::string(l.rhcode), std::string(l.tekiyou1), l.lAmount.raw(),
                       l.rAmount.raw(), l.flgU, l.flgV});
    });
    std::sort(out.begin(), out.end());
    return out;
}

// The total's journal as the journal pass wrote it into the work folder, against the same total
// streamed from the data folder for the session's layout.
void expectStreamedEqualsWritten(Session& s) {
    consolidateFromRegister(s);
    totals::WorkJournalSource written(s.www);
    TotalJournalSource streamed(s.aaa, unitsInTotal(s));
    const std::vector<SeenLine> lines = seen(written);
    EXPECT_FALSE(lines.empty());
    EXPECT_EQ(seen(streamed), lines);
}

// Every column the chart pass sums, in the work kamoku, kamoku2 and hojokamoku that 合計処理
// left, against the sum over the units in the total of the same rows of their masters (an
// inter-unit account, FlgG 30, empty; a statement line repeated under one key summed into its
// first line, the others empty): the cells that differ, "table key column: work ≠ expected".
QStringList totalChartMismatches(Session& s) {
    const QStringList summed = {"当初予算",     "補正額１", "補正額２",   "補正額３",   "補正額４",
                                "補正額５",     "予算",     "前年度予算", "予算増減額", "次年度予算",
                                "予算増減額２", "期首繰越", "前残高"};
    QStringList members;
    for (const TotalColumn& c : readTotalLayout(s.aaa).columns)
        if (c.kind == 1 && c.unit >= 1 && c.unit <= 19)
            members << QString::number(c.unit);
    struct Table {
        const char* work;
        const char* master;
        QString key;
        QString masterFilter;
        QStringList columns;
        bool interUnit; // FlgG 30 rows are empty in the total
    };
    const Table tables[] = {
        {"kamoku", "Mkamoku", "TRIM(\"code\")", "1", summed, true},
        {"kamoku2", "Mkamoku2", "IFNULL(\"FlgC\",0)||'/'||TRIM(\"code\")",
         "TRIM(IFNULL(\"code\",''))<>'' AND TRIM(\"code\")<>'*****'", summed, true},
        {"hojokamoku",
         "Mhojokamoku",
         "TRIM(\"kamoku_CD\")||'/'||TRIM(\"hojo_CD\")",
         "1",
         {"予算", "期首繰越", "前残高"},
         false},
    };
    QStringList out;
    for (const Table& t : tables) {
        QStringList sums, cols;
        for (const QString& c : t.columns) {
            sums << QStringLiteral("SUM(%1)").arg(quoteId(c));
            cols << quoteId(c);
        }
        std::map<QString, std::vector<QVariant>> expected;
        if (!members.isEmpty()) {
            Statement st = s.aaa.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE \"B_ID\" IN (%4) AND %5 "
                                                        "GROUP BY 1")
                                             .arg(t.key, sums.join(','), QString::fromUtf8(t.master),
                                                  members.join(','), t.masterFilter));
            while (st.step())
                for (int i = 0; i < t.columns.size(); ++i)
                    expected[st.text(0)].push_back(st.value(1 + i));
        }
        std::map<QString, int> seen;
        Statement st = s.www.prepare(
            QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY rowid")
                .arg(t.key, t.interUnit ? QStringLiteral("IFNULL(\"FlgG\",0)") : QStringLiteral("0"),
                     cols.join(','), QString::fromUtf8(t.work)));
        int compared = 0;
        while (st.step()) {
            const QString key = st.text(0);
            const bool first = seen[key]++ == 0;
            const bool empty = st.integer(1) == 30 || !first || !expected.count(key);
            for (int i = 0; i < t.columns.size(); ++i) {
                const Money work = st.money(2 + i);
                const Money want =
                    empty ? Money() : Money::fromVariant(expected[key][static_cast<std::size_t>(i)]);
                ++compared;
                if (!(work == want))
                    out << QStringLiteral("%1 %2 %3: %4 ≠ %5")
                               .arg(QString::fromUtf8(t.work), key, t.columns[i],
                                    work.isEmpty() ? QStringLiteral("∅") : work.format(),
                                    want.isEmpty() ? QStringLiteral("∅") : want.format());
            }
        }
        if (compared == 0)
            out << QStringLiteral("%1: no rows").arg(QString::fromUtf8(t.work));
    }
    return out;
}

// Units 1 and 3 in the total, unit 2 outside it, unit 5 a subtotal column. Accounts:
// 11101 cash; 13101 and 21101 inter-unit (FlgG 30); 41300 the counter-account (FlgH 130);
// 51101 expense 60 % unit 1 / 40 % unit 3; 41101 revenue 50 % unit 1 / 50 % unit 2; 51102
// expense shared without percentages.
class Consolidation : public ::testing::Test {
protected:
    test::SessionFixture fx;
    Session& s = fx.session;
    Database& aaa = fx.session.aaa;
    Database& www = fx.session.www;

    struct Account {
        const char* code;
        int flgB, flgC, flgG, flgH;
        std::map<int, int> percents;
    };

    void SetUp() override {
        for (int u = 0; u < 20; ++u)
            aaa.run("INSERT OR IGNORE INTO BUMON (code) VALUES (?1)", {u});
        unit(1, "本部", 1);
        unit(2, "事業", 0);
        unit(3, "収益", 1);
        unit(5, "小計", 2);
        const std::vector<Account> chart = {
            {"11101", 1, 0, 1, 0, {}},   {"13101", 1, 0, 30, 0, {}},
            {"21101", 1, 1, 30, 0, {}},  {"41101", 2, 1, 0, 0, {{1, 50}, {2, 50}}},
            {"41300", 2, 1, 0, 130, {}}, {"51101", 2, 0, 0, 0, {{1, 60}, {3, 40}}},
            {"51102", 2, 0, 0, 0, {}},
        };
        for (const auto& a : chart) {
            std::vector<std::pair<QString, QVariant>> v = {
                {"code", a.code},     {"科目名", QStringLiteral("科目") + a.code},
                {"FlgA", 0},          {"FlgB", a.flgB},
                {"FlgC", a.flgC},     {"FlgG", opt(a.flgG)},
                {"FlgH", opt(a.flgH)}};
            for (auto [u, p] : a.percents)
                v.push_back({QStringLiteral("A%1").arg(u, 2, 10, QLatin1Char('0')), p});
            aaa.insertRow("kamoku", v);
            for (int u : {0, 1, 2, 3, 5})
                aaa.insertRow("Mkamoku", {{"B_ID", u},
                                          {"code", a.code},
                                          {"科目名", QStringLiteral("科目") + a.code},
                                          {"FlgA", 0},
                                          {"FlgB", a.flgB},
                                          {"FlgC", a.flgC},
                                          {"FlgG", opt(a.flgG)},
                                          {"FlgH", opt(a.flgH)}});
        }
        aaa.insertRow("kamoku2", {{"SNo", 1}, {"code", "51101"}, {"FlgC", 0}, {"FlgB", 2}});
        aaa.insertRow("kamoku2", {{"SNo", 2}, {"code", "13101"}, {"FlgC", 0}, {"FlgB", 1}, {"FlgG", 30}});
        for (int u : {0, 1, 2, 3, 5}) {
            aaa.insertRow("Mkamoku2", {{"B_ID", u}, {"SNo", 1}, {"code", "51101"}, {"FlgC", 0}, {"FlgB", 2}});
            aaa.insertRow(
                "Mkamoku2",
                {{"B_ID", u}, {"SNo", 2}, {"code", "13101"}, {"FlgC", 0}, {"FlgB", 1}, {"FlgG", 30}});
            aaa.insertRow("Mhojokamoku", {{"B_ID", u}, {"kamoku_CD", "11101"}, {"hojo_CD", "001"}});
        }
        // Budgets and opening balances of the units.
        setMaster("Mkamoku", 1, "code", "11101", "期首繰越", 10000);
        setMaster("Mkamoku", 2, "code", "11101", "期首繰越", 5000);
        setMaster("Mkamoku", 3, "code", "11101", "期首繰越", 2000);
        setMaster("Mkamoku", 1, "code", "51101", "予算", 800);
        setMaster("Mkamoku", 3, "code", "51101", "予算", 300);
        setMaster("Mkamoku", 1, "code", "13101", "期首繰越", 500);
        setMaster("Mkamoku", 1, "code", "13101", "予算", 50);
        setMaster("Mkamoku2", 1, "code", "51101", "予算", 800);
        setMaster("Mkamoku2", 3, "code", "51101", "予算", 300);
        setMaster("Mkamoku2", 1, "code", "13101", "予算", 200);
        setMaster("Mkamoku2", 1, "code", "13101", "次年度予算", 70);
        setMaster("Mhojokamoku", 1, "kamoku_CD", "11101", "期首繰越", 100);
        setMaster("Mhojokamoku", 3, "kamoku_CD", "11101", "期首繰越", 50);
        setMaster("Mhojokamoku", 2, "kamoku_CD", "11101", "期首繰越", 9);

        line(1, "51101", "11101", 1001, 0); // common expense paid from cash
        line(2, "11101", "41101", 1001, 0); // common revenue into cash: unit 2's half is dropped
        line(3, "51101", "51102", 1000, 0); // between two shared expenses: by the debit one
        line(4, "51102", "11101", 500, 0);  // shared without percentages: nobody's share
        line(5, "13101", "11101", 3000, 1); // unit 1 lends to unit 3
        line(6, "11101", "21101", 3000, 3); // unit 3 borrows from unit 1
        line(7, "51101", "11101", 777, 2);  // unit outside the total
        line(8, "51101", "11101", 0, 1);    // no amounts
        line(9, "51101", "11101", 250, 3);  // an ordinary line of unit 3
        s.setCurrentUnit(0, QStringLiteral("合計"));
    }

    void unit(int code, const char* name, int f1) {
        aaa.run("INSERT OR REPLACE INTO BUMON (code, Bumonmei, F1) VALUES (?1, ?2, ?3)",
                {code, QString::fromUtf8(name), opt(f1)});
    }

    void setMaster(const char* table, int unit, const char* key, const char* code, const char* column,
                   long long v) {
        aaa.run(QStringLiteral("UPDATE %1 SET \"%2\"=?1 WHERE B_ID=?2 AND %3=?3").arg(table, column, key),
                {v, unit, code});
    }

    void line(long long sNo, const char* l, const char* r, long long amount, int flgT) {
        aaa.insertRow("denpyou1", {{"SNo", sNo},
                                   {"Sub_No", 1},
                                   {"hizuke", QDate(2015, 5, 1)},
                                   {"Lcode", l},
                                   {"Rcode", r},
                                   {"RHcode", "001"},
                                   {"Lkingaku", amount},
                                   {"Rkingaku", amount},
                                   {"FlgT", flgT}});
    }

    std::vector<WorkLine> workLines() {
        std::vector<WorkLine> out;
        auto st = www.prepare(
            "SELECT SNo, Lcode, Rcode, Lkingaku, Rkingaku, FlgT FROM denpyou1 ORDER BY SNo, Sub_No");
        while (st.step())
            out.push_back({st.integer(0), st.text(1).trimmed(), st.text(2).trimmed(), st.money(3).yen(),
                           st.money(4).yen(), static_cast<int>(st.integer(5))});
        return out;
    }

    Money workValue(const QString& sql) {
        auto st = www.prepare(sql);
        return st.step() ? st.money(0) : Money();
    }
};

TEST_F(Consolidation, LayoutHasTheChosenUnitsInRegisterOrderAndTheEliminationColumnLast) {
    const TotalLayout layout = readTotalLayout(aaa);
    const std::vector<TotalColumn> expected = {
        {1, "本部", 1}, {3, "収益", 1}, {5, "小計", 2}, {20, "内部取引消去", 1}};
    EXPECT_EQ(layout.columns, expected);
    EXPECT_EQ(layout.columnCount(), 4);
    EXPECT_EQ(layout.visibleCount, 5);
    applyTotalLayout(s, layout);
    EXPECT_EQ(s.totalColumnCount, 4);
    EXPECT_EQ(s.totalColumns[1], 3);
    EXPECT_EQ(s.totalColumns[3], 20);
    EXPECT_EQ(s.unitKind[5], 2);
    EXPECT_EQ(s.unitKind[2], 0);
}

TEST_F(Consolidation, JournalPassCopiesApportionsOnceAndEliminatesInterUnitLines) {
    const ConsolidationSummary summary = consolidateFromRegister(s);
    // Unit 3's lines carry its column number 2; eliminations the last column 4.
    const std::vector<WorkLine> expected = {
        {5, "13101", "11101", 3000, 3000, 1},         {6, "11101", "21101", 3000, 3000, 2},
        {9, "51101", "11101", 250, 250, 2},           {990001, "51101", "11101", 601, 601, 1},
        {990002, "51101", "11101", 400, 400, 2},      {990003, "11101", "41101", 501, 501, 1},
        {990004, "51101", "51102", 600, 600, 1},      {990005, "51101", "51102", 400, 400, 2},
        {1000005, "13101", "41300", -3000, -3000, 4}, {1000006, "41300", "21101", -3000, -3000, 4},
    };
    EXPECT_EQ(workLines(), expected);
    EXPECT_EQ(summary.units, 2);
    EXPECT_EQ(summary.unitLines, 3);
    EXPECT_EQ(summary.apportionedLines, 5);
    EXPECT_EQ(summary.eliminationLines, 2);
    // The counter-account's side of an elimination has no sub-account.
    EXPECT_EQ(workValue("SELECT COUNT(*) FROM denpyou1 WHERE SNo=1000005 AND RHcode IS NULL").yen(), 1);
}

TEST_F(Consolidation, WithoutACounterAccountTheEliminationKeepsTheCodes) {
    aaa.exec("UPDATE kamoku SET FlgH=NULL WHERE code='41300'");
    consolidateFromRegister(s);
    auto st =
        www.prepare("SELECT Lcode, Rcode, Lkingaku, FlgT FROM denpyou1 WHERE SNo>=1000000 ORDER BY SNo");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), "13101");
    EXPECT_EQ(st.text(1), "11101");
    EXPECT_EQ(st.money(2), Money::fromYen(-3000));
    EXPECT_EQ(st.integer(3), 4);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), "11101");
    EXPECT_EQ(st.text(1), "21101");
    EXPECT_FALSE(st.step());
}

TEST_F(Consolidation, ChartPassSumsBudgetsAndOpeningsOfTheUnitsInTheTotalOnly) {
    consolidateFromRegister(s);
    EXPECT_EQ(workValue("SELECT 期首繰越 FROM kamoku WHERE code='11101'"), Money::fromYen(12000));
    EXPECT_EQ(workValue("SELECT 予算 FROM kamoku WHERE code='51101'"), Money::fromYen(1100));
    EXPECT_EQ(workValue("SELECT 予算 FROM kamoku WHERE code='41101'"), Money());
    // An inter-unit account has neither budget nor opening balance in the total.
    EXPECT_EQ(workValue("SELECT 期首繰越 FROM kamoku WHERE code='13101'"), Money());
    EXPECT_EQ(workValue("SELECT 予算 FROM kamoku WHERE code='13101'"), Money());
    EXPECT_EQ(workValue("SELECT 期首繰越 FROM hojokamoku WHERE kamoku_CD='11101'"), Money::fromYen(150));
    EXPECT_EQ(workValue("SELECT 予算 FROM kamoku2 WHERE code='51101'"), Money::fromYen(1100));
    EXPECT_EQ(workValue("SELECT 予算 FROM kamoku2 WHERE code='13101'"), Money());
    // The breakdown: one column per unit, the elimination column takes the inter-unit budgets out.
    EXPECT_EQ(workValue("SELECT 部門１ FROM Bumonbetu WHERE code='11101'"), Money::fromYen(10000));
    EXPECT_EQ(workValue("SELECT 残高２ FROM Bumonbetu WHERE code='11101'"), Money::fromYen(2000));
    EXPECT_EQ(workValue("SELECT 予算１ FROM Bumonbetu WHERE code='51101'"), Money::fromYen(800));
    EXPECT_EQ(workValue("SELECT 予算２ FROM Bumonbetu2 WHERE code='51101'"), Money::fromYen(300));
    EXPECT_EQ(workValue("SELECT 予算４ FROM Bumonbetu2 WHERE code='13101'"), Money::fromYen(-200));
    EXPECT_EQ(workValue("SELECT 残高４ FROM Bumonbetu2 WHERE code='13101'"), Money::fromYen(-70));
}

// Unit 0's own stored figures in every summed column (as the total's budget and the roll-over
// leave them in its masters) are never added to: each column is emptied before the units are
// added, so every run, the second as the first, gives the sum of the units.
TEST_F(Consolidation, ChartPassGivesTheSumOfTheUnitsInEveryColumnRunAfterRun) {
    const QStringList columns = {"当初予算",     "補正額１", "補正額２",   "補正額３",   "補正額４",
                                 "補正額５",     "予算",     "前年度予算", "予算増減額", "次年度予算",
                                 "予算増減額２", "期首繰越", "前残高"};
    long long v = 1;
    for (const char* table : {"Mkamoku", "Mkamoku2"})
        for (const QString& c : columns)
            for (int u : {0, 1, 2, 3})
                aaa.run(QStringLiteral("UPDATE %1 SET %2=?1 WHERE B_ID=?2 AND code IN ('11101','51101')")
                            .arg(QString::fromUtf8(table), quoteId(c)),
                        {(v++) * 10, u});
    for (const char* c : {"予算", "期首繰越", "前残高"})
        for (int u : {0, 1, 2, 3})
            aaa.run(QStringLiteral("UPDATE Mhojokamoku SET %1=?1 WHERE B_ID=?2").arg(quoteId(c)),
                    {(v++) * 10, u});
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        consolidateFromRegister(s);
        const QStringList wrong = totalChartMismatches(s);
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
    }
    // By hand: 次年度予算 of 51101 in kamoku2 is units 1 and 3 only, not unit 0's stored figure.
    const auto stored = [&](int unit) {
        return Money::fromVariant(
            aaa.scalar("SELECT 次年度予算 FROM Mkamoku2 WHERE B_ID=?1 AND code='51101'", {unit}));
    };
    EXPECT_EQ(workValue("SELECT 次年度予算 FROM kamoku2 WHERE code='51101'").format(),
              (stored(1) + stored(3)).format());
}

// No unit chosen for the total: refused with the menu's message before anything is written.
TEST_F(Consolidation, ATotalWithoutUnitsIsRefusedAndWritesNothing) {
    consolidateFromRegister(s);
    const QStringList before = test::tableRows(www, {"kamoku", "kamoku2", "hojokamoku", "denpyou1"});
    aaa.exec("UPDATE BUMON SET F1=NULL WHERE code BETWEEN 1 AND 19 AND F1=1");
    try {
        consolidateFromRegister(s);
        ADD_FAILURE() << "an empty total was built";
    } catch (const EmptyTotalError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("会計が「選択」されていないか、会計の登録がされていません。"));
    }
    EXPECT_EQ(test::tableRows(www, {"kamoku", "kamoku2", "hojokamoku", "denpyou1"}), before);
    // A subtotal column alone is no unit of the total either.
    EXPECT_THROW(consolidateFromRegister(s, {}, TotalJournal::Streamed), EmptyTotalError);
}

TEST_F(Consolidation, ARowMissingFromTheBreakdownIsSkippedNotWrittenElsewhere) {
    aaa.exec("DELETE FROM kamoku WHERE code='13101'"); // the breakdown has no row for it
    consolidateFromRegister(s);
    EXPECT_EQ(workValue("SELECT COUNT(*) FROM Bumonbetu WHERE 部門１ IS NOT NULL").yen(), 1); // 11101 only
}

TEST_F(Consolidation, RefusesWithoutUnitZeroAndLeavesTheWorkFolderOnFailure) {
    s.setCurrentUnit(1, QStringLiteral("本部"));
    EXPECT_THROW(consolidateFromRegister(s), K9Error);
    s.setCurrentUnit(0, QStringLiteral("合計"));
    www.insertRow("denpyou1", {{"SNo", 42}, {"Sub_No", 1}, {"Lkingaku", 5}});
    aaa.exec("DROP TABLE Mhojokamoku");
    EXPECT_THROW(consolidateFromRegister(s), StoreError);
    EXPECT_EQ(www.rowCount("denpyou1"), 1);
}

TEST_F(Consolidation, NumbersAboveTheJournalsHighestWhenTheJournalReachesThem) {
    line(1200000, "51101", "13101", 10, 1);
    consolidateFromRegister(s);
    EXPECT_EQ(workValue("SELECT COUNT(*) FROM denpyou1 WHERE SNo=1200000").yen(), 1);
    EXPECT_EQ(workValue("SELECT MIN(SNo) FROM denpyou1 WHERE FlgT=1 AND SNo>1200000").yen(), 1200001);
    EXPECT_EQ(workValue("SELECT COUNT(*) FROM denpyou1 WHERE SNo=11200000 AND FlgT=4").yen(), 1);
}

// ---------------------------------------------------------------- the selection dialog's rules

TEST_F(Consolidation, SelectionDialogSavesChoicesNameAndLayoutOnClose) {
    auto rows = openTotalSelection(aaa);
    EXPECT_EQ(aaa.scalar("SELECT F1 FROM BUMON WHERE code=0").toInt(), 1);
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(rows[0], (TotalSelectionRow{1, "本部", 1, 0}));
    rows[1].chosen = 1; // unit 2 joins
    rows[2].hidden = 1;
    const TotalLayout layout = closeTotalSelection(s, rows, QStringLiteral("法人合計"));
    EXPECT_EQ(layout.columnCount(), 5);
    EXPECT_EQ(layout.visibleCount, 5); // units 1, 2, 5 visible, 3 hidden, plus 2
    EXPECT_EQ(aaa.scalar("SELECT Bumonmei FROM BUMON WHERE code=0").toString(), QStringLiteral("法人合計"));
    EXPECT_EQ(aaa.scalar("SELECT F3 FROM BUMON WHERE code=3").toInt(), 1);
    EXPECT_EQ(s.currentUnitName, QStringLiteral("法人合計"));
    EXPECT_EQ(s.totalColumnCount, 5);
    EXPECT_EQ(s.hiddenColumns[2], 1);
}

TEST_F(Consolidation, SelectionDialogRefusesAChoiceAboveThreeAndWritesNothing) {
    auto rows = openTotalSelection(aaa);
    rows[1].chosen = 1;
    rows[3].chosen = 4;
    EXPECT_FALSE(checkTotalSelection(rows).isEmpty());
    EXPECT_THROW(closeTotalSelection(s, rows, QStringLiteral("x")), K9Error);
    EXPECT_EQ(aaa.scalar("SELECT IFNULL(F1,0) FROM BUMON WHERE code=2").toInt(), 0);
}

// ---------------------------------------------------------------- the total streamed

// What the totals of unit 0 stream from the data folder is line for line what the journal pass
// writes: copies, shares and their numbers, eliminations with and without a counter-account,
// numbers above a journal that reaches 990001, units outside the total and subtotal columns.
TEST_F(Consolidation, StreamedTotalHandsOverTheLinesTheJournalPassWrites) {
    {
        SCOPED_TRACE("counter-account");
        // Unit 1 borrows from unit 3 into a sub-account of cash: the counter-account replaces
        // the debit side with its sub-account.
        aaa.insertRow("denpyou1", {{"SNo", 10},
                                   {"Sub_No", 1},
                                   {"hizuke", QDate(2015, 6, 1)},
                                   {"Lcode", "11101"},
                                   {"LHcode", "001"},
                                   {"Rcode", "21101"},
                                   {"Lkingaku", 700},
                                   {"Rkingaku", 700},
                                   {"FlgT", 1}});
        expectStreamedEqualsWritten(s);
    }
    {
        SCOPED_TRACE("no counter-account, numbers above 990001");
        aaa.exec("UPDATE kamoku SET FlgH=NULL WHERE code='41300'");
        line(1200000, "51101", "13101", 10, 1);
        expectStreamedEqualsWritten(s);
    }
    {
        SCOPED_TRACE("unit 2 joins the total");
        unit(2, "事業", 1);
        expectStreamedEqualsWritten(s);
    }
}

// The batch totals of unit 0 leave out the journal pass and stream: every figure is as when the
// totals read the written journal, and the work journal is left empty.
TEST_F(Consolidation, TotalsOfUnitZeroAreTheSameStreamedOrWritten) {
    s.fiscalYearStart = QDate(2015, 4, 1);
    auto tables = [&] { return test::tableRows(www, {"kamoku", "kamoku2", "hojokamoku", "WTBL7", "WTBL"}); };
    const PeriodChoice year{QDate(2015, 4, 1), QDate(2016, 3, 31), 0, 0};
    consolidateFromRegister(s);
    runTotals(s, year, UnitJournalCopy::Kept);
    const QStringList written = tables();
    EXPECT_EQ(workValue("SELECT 借方 FROM kamoku WHERE code='51101'"),
              Money::fromYen(600 + 400 + 601 + 400 + 250));
    const ConsolidationSummary summary = consolidateFromRegister(s, {}, TotalJournal::Streamed);
    EXPECT_EQ(summary.units, 2);
    EXPECT_EQ(www.rowCount("denpyou1"), 0);
    runTotals(s, year, UnitJournalCopy::Emptied);
    EXPECT_EQ(tables(), written);
    EXPECT_EQ(www.rowCount("denpyou1"), 0);
}

// 合計処理 from the main menu leaves the total's journal unwritten: the totals of unit 0 are the
// same, its monthly figures too, and the first reader writes line for line what the journal
// pass writes, for the columns noted (units 1 and 3 in columns 1 and 2, unit 5's subtotal column
// without books, the eliminations in the last column).
TEST_F(Consolidation, TheMenusTotalWritesItsJournalWhenItIsFirstRead) {
    s.fiscalYearStart = QDate(2015, 4, 1);
    auto tables = [&] { return test::tableRows(www, {"kamoku", "kamoku2", "hojokamoku", "WTBL7", "WTBL"}); };
    const PeriodChoice year{QDate(2015, 4, 1), QDate(2016, 3, 31), 0, 0};
    consolidateFromRegister(s);
    const QStringList journal = test::tableRows(www, {"denpyou1"});
    runTotals(s, year, UnitJournalCopy::Kept);
    const QStringList written = tables();
    storeMonthlyPeriod(s, year);
    const MonthlyFigures monthly = loadMonthlyFigures(s);

    const ConsolidationSummary summary = consolidateFromRegister(s, {}, kScreenTotalJournal);
    EXPECT_EQ(summary.units, 2);
    EXPECT_EQ(www.rowCount("denpyou1"), 0);
    const TotalLayout layout = readTotalLayout(aaa);
    EXPECT_EQ(pendingWorkJournal(www),
              (PendingWorkJournal{0, {{{1, 1}, {2, 3}}, layout.eliminationColumn()}}));
    runTotals(s, year, kScreenJournalCopy);
    EXPECT_EQ(tables(), written);
    EXPECT_EQ(www.rowCount("denpyou1"), 0);
    storeMonthlyPeriod(s, year);
    const MonthlyFigures streamed = loadMonthlyFigures(s);
    ASSERT_EQ(streamed.accounts.size(), monthly.accounts.size());
    for (std::size_t i = 0; i < monthly.accounts.size(); ++i)
        for (int m = 0; m <= kMonths; ++m)
            EXPECT_EQ(streamed.accounts[i].monthEnd[m], monthly.accounts[i].monthEnd[m])
                << monthly.accounts[i].code.toStdString() << " month " << m;
    EXPECT_EQ(www.rowCount("denpyou1"), 0);

    EXPECT_TRUE(writePendingWorkJournal(s));
    EXPECT_EQ(test::tableRows(www, {"denpyou1"}), journal);
    EXPECT_FALSE(pendingWorkJournal(www));
}

// ---------------------------------------------------------------- units add up to the total

// On generated journals with every unit in the total and no inter-unit accounts, the sum over
// the units' journal views of every account's debits and credits equals the total's.
TEST(ConsolidationIdentity, UnitsAddUpToTheTotalForEveryKindOfCommonLine) {
    test::SessionFixture fx;
    Database& aaa = fx.session.aaa;
    Database& www = fx.session.www;
    std::mt19937 rng(20150401);
    const int units = 3;
    Transaction tx(aaa);
    for (int u = 1; u <= units; ++u)
        aaa.run("INSERT OR REPLACE INTO BUMON (code, Bumonmei, F1) VALUES (?1, ?2, 1)",
                {u, QStringLiteral("U%1").arg(u)});
    const QStringList shared = {"51101", "51102", "41101", "51103"};
    const QStringList sheet = {"11101", "11102"};
    for (const auto& code : shared) {
        std::vector<std::pair<QString, QVariant>> v = {{"code", code}, {"FlgB", 2}};
        if (code != "51103") { // 51103: shared without percentages
            int left = 100;
            for (int u = 1; u <= units; ++u) {
                const int p = u == units ? left : static_cast<int>(rng() % static_cast<unsigned>(left + 1));
                left -= p;
                v.push_back({QStringLiteral("A%1").arg(u, 2, 10, QLatin1Char('0')), p});
            }
        }
        aaa.insertRow("kamoku", v);
    }
    for (const auto& code : sheet)
        aaa.insertRow("kamoku", {{"code", code}, {"FlgB", 1}});
    QStringList all = shared;
    all += sheet;
    for (int sNo = 1; sNo <= 600; ++sNo) {
        const int unit = static_cast<int>(rng() % (units + 1)); // 0: a common line
        QString l = all[rng() % all.size()];
        QString r = all[rng() % all.size()];
        if (unit == 0 && !shared.contains(l) && !shared.contains(r))
            l = shared[rng() % shared.size()];
        const long long amount = static_cast<long long>(rng() % 100000) + 1;
        aaa.insertRow("denpyou1", {{"SNo", sNo},
                                   {"Sub_No", 1},
                                   {"Lcode", l},
                                   {"Rcode", r},
                                   {"Lkingaku", amount},
                                   {"Rkingaku", amount},
                                   {"FlgT", unit}});
    }
    tx.commit();
    using Sums = std::map<QString, std::pair<long long, long long>>;
    auto sums = [&](const QString& where) {
        Sums out;
        auto st = www.prepare("SELECT Lcode, Rcode, Lkingaku, Rkingaku FROM denpyou1 WHERE " + where);
        while (st.step()) {
            out[st.text(0)].first += st.money(2).yen();
            out[st.text(1)].second += st.money(3).yen();
        }
        return out;
    };
    Sums byUnits;
    for (int u = 1; u <= units; ++u) {
        buildUnitJournal(aaa, www, u);
        for (const auto& [code, dc] : sums("1")) {
            byUnits[code].first += dc.first;
            byUnits[code].second += dc.second;
        }
    }
    fx.session.setCurrentUnit(0, QStringLiteral("合計"));
    consolidateFromRegister(fx.session);
    Sums total = sums("FlgT<4");
    for (auto it = byUnits.begin(); it != byUnits.end();)
        it = it->second == std::pair<long long, long long>{0, 0} ? byUnits.erase(it) : std::next(it);
    EXPECT_EQ(total, byUnits);
    EXPECT_GT(total.size(), 3u);
    // The same total streamed to the engines hands over the lines written.
    expectStreamedEqualsWritten(fx.session);
}

// ---------------------------------------------------------------- the demo's total

// The demo's total (its units' budgets rolled up into unit 0's masters, an inter-unit transfer):
// every summed column of unit 0's work chart is the sum of the units in the total, on the first
// 合計処理 and on the next.
TEST(ConsolidationDemo, EveryColumnOfTheTotalIsTheSumOfTheUnitsRunAfterRun) {
    test::DemoBooks books;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        selectBatchUnit(books.session, 0);
        const QStringList wrong = totalChartMismatches(books.session);
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
    }
    // 41010 (基本財産受取利息): unit 0's next-year budget is the units' 31,000, not twice it.
    const Money units = Money::fromVariant(books.session.aaa.scalar(
        "SELECT SUM(次年度予算) FROM Mkamoku2 WHERE B_ID IN (1,2,3) AND code='41010' AND FlgC=1"));
    EXPECT_EQ(Money::fromVariant(
                  books.session.www.scalar("SELECT 次年度予算 FROM kamoku2 WHERE code='41010' AND FlgC=1"))
                  .format(),
              units.format());
}

// ---------------------------------------------------------------- an empty total in batch

// Batch reports of unit 0 with no unit chosen for the total: the menu's message on stderr, exit
// 1, no file written.
TEST(ConsolidationBatch, TotalsAndStatementsOfAnEmptyTotalAreRefused) {
    test::YearEndFixture books;
    books.session.aaa.exec("UPDATE BUMON SET F1=NULL WHERE code BETWEEN 1 AND 19");
    const QString out = books.folders.path(QStringLiteral("out"));
    const QStringList period = {"--data", "2015/",      "--unit", "0",
                                "--from", "2015-04-01", "--to",   "2016-03-31"};
    const QStringList verbs[] = {
        QStringList{"totals"} + period + QStringList{"--out", out},
        QStringList{"statements"} + period + QStringList{"--format", "csv", "--out", out + "/s.csv"},
        QStringList{"trial-balance"} + period + QStringList{"--format", "pdf", "--out", out + "/t.pdf"},
    };
    for (const QStringList& args : verbs) {
        SCOPED_TRACE(args.first().toStdString());
        const auto run = books.batch(args);
        EXPECT_EQ(run.rc, 1);
        EXPECT_EQ(run.err.trimmed(),
                  QStringLiteral("会計が「選択」されていないか、会計の登録がされていません。"));
        EXPECT_FALSE(QFileInfo::exists(out));
    }
    // With a unit in the total the same verb writes its files.
    books.session.aaa.exec("UPDATE BUMON SET F1=1 WHERE code=1");
    EXPECT_EQ(books.batch(verbs[0]).rc, 0);
    EXPECT_TRUE(QFileInfo::exists(out + "/kamoku2.csv"));
}

} // namespace
} // namespace k9
