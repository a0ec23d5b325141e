// SPDX-License-Identifier: GPL-3.0-or-later
// Opening balances: the roll-up of the subtotal rows, the editing rule, keyed balances that
// balance on day one, unit 0 as the sum of the units in the total, and the CSV import that
// stores all or nothing, also through the batch verb.
#include "support/demobatch.h"
#include "yearend/openingbalances.h"
#include "yearend/openingimport.h"
#include "yearend/openingsheet.h"
#include "yearendfixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace k9::test {
namespace {

using yearend::OpeningRow;

OpeningRow row(const char* code, std::optional<int> a, int c, long long amount, int e = 0, int g = 0,
               int d = 0) {
    OpeningRow r;
    r.code = QString::fromLatin1(code);
    r.flgA = a;
    r.flgB = 1;
    r.flgC = c;
    r.flgD = d;
    r.flgE = e;
    r.flgG = g;
    r.opening = amount < 0 ? Money() : Money::fromYen(amount);
    return r;
}

TEST(OpeningRollUp, SubtotalsFollowTheLevels) {
    // Two small accounts under a level-1 row, a level-2 and level-3 row below them, an empty
    // level-1 row, the side totals and the special line fed by sub-account 921.
    std::vector<OpeningRow> rows = {
        row("10000", 9, 0, 7),         row("10100", 1, 0, -1), row("10110", 0, 0, 100, 1),
        row("10120", 0, 0, 50, 1),     row("10190", 2, 0, -1), row("10200", 1, 0, 5),
        row("10350", 0, 0, 30, 0, 11), row("10390", 3, 0, -1), row("10990", 4, 0, -1),
        row("20100", 0, 1, 80),        row("20990", 4, 1, -1), row("30200", 10, 1, -1, 0, 921),
        row("30300", 0, 1, 100),       row("30990", 5, 1, -1),
    };
    yearend::SpecialSums s{};
    s[0] = Money::fromYen(30);
    const yearend::OpeningTotals totals = yearend::rollUpOpenings(rows, {{QStringLiteral("10350"), s}});
    auto at = [&rows](const char* code) {
        for (const auto& r : rows)
            if (r.code == QLatin1String(code))
                return r.opening;
        return Money::fromYen(-999);
    };
    EXPECT_EQ(at("10000"), Money());             // heading: blank
    EXPECT_EQ(at("10100"), Money::fromYen(150)); // the small accounts below it
    EXPECT_EQ(at("10190"), Money::fromYen(150)); // middle total
    EXPECT_EQ(at("10200"), Money());             // a level-1 row with nothing below: blank, not 0
    EXPECT_EQ(at("10390"), Money::fromYen(180)); // major total of every posting row above
    EXPECT_EQ(at("10990"), Money::fromYen(180)); // debit side
    EXPECT_EQ(at("20990"), Money::fromYen(80));  // since the previous side total
    EXPECT_EQ(at("30200"), Money::fromYen(30));  // sub-account 921 of the FlgG 11 account
    EXPECT_EQ(at("30990"), Money::fromYen(180)); // the credit side as a whole
    EXPECT_EQ(totals.debit, Money::fromYen(180));
    EXPECT_EQ(totals.credit, Money::fromYen(180));
    EXPECT_TRUE(totals.agree());
}

TEST(OpeningRollUp, EditingRule) {
    struct Case {
        OpeningRow r;
        bool editable;
    };
    const Case cases[] = {
        {row("1", 0, 0, 0), true},           {row("2", 10, 1, 0), true},
        {row("3", 1, 0, 0), false},          {row("4", std::nullopt, 0, 0), false},
        {row("5", 0, 0, 0, 10), false},      {row("6", 0, 0, 0, 0, 0, 1), false},
        {row("7", 10, 1, 0, 0, 921), false}, {row("8", 10, 1, 0, 0, 925), false},
        {row("9", 10, 1, 0, 0, 926), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(yearend::openingEditable(c.r), c.editable) << c.r.code.toStdString();
}

struct OpeningBalances : ::testing::Test, YearEndFixture {};

TEST_F(OpeningBalances, KeyedBalancesBalanceOnDayOneAndSumIntoTheTotal) {
    const yearend::OpeningTotals unit1 = yearend::recalcOpeningBalances(session.aaa, 1);
    EXPECT_EQ(unit1.debit, Money::fromYen(4700000));
    EXPECT_TRUE(unit1.agree());
    EXPECT_EQ(opening(1, "10120"), Money::fromYen(1200000)); // the sum of its sub-accounts
    EXPECT_EQ(opening(1, "30200"), Money::fromYen(3000000)); // うち基本財産への充当額
    EXPECT_EQ(opening(1, "10290"), Money::fromYen(1700000)); // 流動資産合計
    EXPECT_EQ(opening(1, "10990"), Money::fromYen(4700000)); // 資産合計
    EXPECT_EQ(opening(1, "30990"), Money::fromYen(4700000)); // 負債及び正味財産合計

    // A subtotal column holds no books: whatever stands in it stays out of the total.
    session.aaa.run(
        QStringLiteral("UPDATE \"Mkamoku\" SET \"期首繰越\"=999 WHERE \"B_ID\"=3 AND \"code\"='10100'"));
    const yearend::OpeningTotals total = yearend::consolidateOpeningBalances(session.aaa);
    EXPECT_EQ(opening(0, "10100"), Money::fromYen(700000));
    EXPECT_EQ(opening(0, "30300"), Money::fromYen(2100000));
    EXPECT_EQ(total.debit, Money::fromYen(5200000));
    EXPECT_TRUE(total.agree());
    EXPECT_EQ(Money::fromVariant(
                  data(QStringLiteral("SELECT \"期首繰越\" FROM \"Mhojokamoku\" WHERE \"B_ID\"=0 AND "
                                      "\"kamoku_CD\"='10120' AND \"hojo_CD\"='001'"))),
              Money::fromYen(1000000));
    EXPECT_FALSE(yearend::unitSelectable(session.aaa, 3));
    EXPECT_TRUE(yearend::unitSelectable(session.aaa, 0));
}

TEST_F(OpeningBalances, ClosingTheSubAccountGridOverwritesTheAccount) {
    yearend::setSubOpening(session.aaa, 1, QStringLiteral("10120"), QStringLiteral("002"), Money::fromYen(1));
    EXPECT_THROW(yearend::setAccountOpening(session.aaa, 1, QStringLiteral("10120"), Money::fromYen(5)),
                 K9Error);
    EXPECT_EQ(yearend::carrySubAccountSum(session.aaa, 1, QStringLiteral("10120")), Money::fromYen(1000001));
    EXPECT_EQ(opening(1, "10120"), Money::fromYen(1000001));
}

TEST_F(OpeningBalances, AFaultyFileStoresNothing) {
    struct Case {
        int unit;
        const char* csv;
        const char* expected; // part of the message
    };
    const Case cases[] = {
        {1, "10100,,1\n99999,,5\n", "opening.csv の 2行目 1列目（code）: 科目コード「99999」"},
        {1, "10100,,1\n10120,,5\n", "補助科目ごとに"},
        {1, "10120,009,5\n", "補助科目 009 がありません"},
        {1, "10290,,5\n", "計算で求まる"},
        {1, "10100,,abc\n", "円単位の金額ではありません"},
        {1, "10100,,1\n10100,,2\n", "1 行目にもあります"},
        {1, "41310,,1\n", "貸借対照表の科目にありません"},
        {3, "10100,,1\n", "[小計]"},
        {0, "10100,,1\n", "合計は各会計の和"},
    };
    const QVariant before =
        data(QStringLiteral("SELECT GROUP_CONCAT(IFNULL(\"期首繰越\",'-')) FROM \"Mkamoku\""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.csv);
        try {
            openings(c.unit, c.csv);
            ADD_FAILURE() << "accepted";
        } catch (const K9Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.expected))) << e.message().toStdString();
        }
        EXPECT_EQ(data(QStringLiteral("SELECT GROUP_CONCAT(IFNULL(\"期首繰越\",'-')) FROM \"Mkamoku\"")),
                  before);
    }
}

// A file that leaves the unit's debits and credits apart is refused whole, unless allowed;
// the export reads back into the same books; a first line that is neither the header nor a
// balance is refused, not skipped; the computed うち line is refused by name.
TEST_F(OpeningBalances, UnbalancedFilesExportAndComputedLines) {
    const QStringList before = queryRows(session.aaa, QStringLiteral("SELECT \"B_ID\",\"code\",\"期首繰越\" "
                                                                     "FROM \"Mkamoku\" ORDER BY 1,2"));
    auto refusal = [&](const char* csv, const yearend::OpeningImportOptions& options = {}) {
        try {
            yearend::importOpeningBalancesCsv(session.aaa, 2, cp932::encode(QString::fromUtf8(csv)),
                                              QStringLiteral("opening.csv"), options);
        } catch (const K9Error& e) {
            return e.message();
        }
        return QString();
    };
    QString message = refusal("10100,,317000\r\n");
    EXPECT_TRUE(message.contains(QStringLiteral("貸借不一致（差額 117,000）"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("--allow-unbalanced"))) << message.toStdString();
    message = refusal("科目,補助,金額\r\n10100,,200000\r\n");
    EXPECT_TRUE(message.contains(QStringLiteral("opening.csv の 1行目 1列目（code）: 科目コード「科目」")))
        << message.toStdString();
    message = refusal("30200,,5\r\n");
    EXPECT_TRUE(message.contains(QStringLiteral("30200（"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("計算で求まる"))) << message.toStdString();
    EXPECT_EQ(queryRows(session.aaa, QStringLiteral("SELECT \"B_ID\",\"code\",\"期首繰越\" FROM \"Mkamoku\" "
                                                    "ORDER BY 1,2")),
              before);

    yearend::OpeningImportOptions allow;
    allow.allowUnbalanced = true;
    EXPECT_EQ(refusal("10100,,317000\r\n", allow), QString());
    EXPECT_EQ(opening(2, "10100"), Money::fromYen(317000));

    // Export unit 1 (sub-accounts, the special sub-account 921) and read it into unit 1
    // again after a change: the books are as they were before the change.
    const QString file = folders.path(QStringLiteral("unit1.csv"));
    const QString sql =
        QStringLiteral("SELECT \"code\",\"期首繰越\" FROM \"Mkamoku\" WHERE \"B_ID\" IN (0,1) "
                       "UNION ALL SELECT \"kamoku_CD\"||'/'||\"hojo_CD\",\"期首繰越\" FROM "
                       "\"Mhojokamoku\" WHERE \"B_ID\" IN (0,1) ORDER BY 1");
    const QStringList exported = queryRows(session.aaa, sql);
    EXPECT_GT(yearend::exportOpeningBalancesCsv(session.aaa, 1, file), 5);
    yearend::setSubOpening(session.aaa, 1, QStringLiteral("10120"), QStringLiteral("001"), Money::fromYen(1));
    yearend::setAccountOpening(session.aaa, 1, QStringLiteral("10100"), Money::fromYen(2));
    yearend::importOpeningBalancesFile(session.aaa, 1, file);
    EXPECT_EQ(queryRows(session.aaa, sql), exported);
    const QStringList lines = readCp932Lines(file);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], QStringLiteral("\"code\",\"hojo_CD\",\"期首繰越\""));
    EXPECT_TRUE(lines.contains(QStringLiteral("\"10120\",\"001\",1000000"))) << lines.join('|').toStdString();
}

TEST_F(OpeningBalances, BatchVerbImportsAndWritesTheSheet) {
    QFile f(folders.path(QStringLiteral("unit2.csv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("10100,,250000\r\n10210,,300000\r\n30300,,550000\r\n");
    f.close();
    const BatchRun ok =
        batch({QStringLiteral("opening-balances"), QStringLiteral("--unit"), QStringLiteral("2"),
               QStringLiteral("--file"), QStringLiteral("unit2.csv"), QStringLiteral("--format"),
               QStringLiteral("csv"), QStringLiteral("--out"), QStringLiteral("sheet.csv")});
    ASSERT_EQ(ok.rc, kExitOk) << ok.err.toStdString();
    EXPECT_TRUE(ok.messages.join(' ').contains(QStringLiteral("貸借一致")));
    QFile sheet(folders.path(QStringLiteral("sheet.csv")));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    EXPECT_TRUE(cp932::decode(sheet.readAll()).contains(QStringLiteral("\"借方合計\",550000")));

    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("10100,,1\r\n10210,,x\r\n");
    f.close();
    const BatchRun refused =
        batch({QStringLiteral("opening-balances"), QStringLiteral("--unit"), QStringLiteral("2"),
               QStringLiteral("--file"), QStringLiteral("unit2.csv")});
    EXPECT_EQ(refused.rc, kExitFailed);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("unit2.csv の 2行目 3列目（期首繰越）")))
        << refused.err.toStdString();
    Session check;
    openBatchSession(check, appDir, QStringLiteral("2015/"), today());
    EXPECT_EQ(Money::fromVariant(check.aaa.scalar(QStringLiteral(
                  "SELECT \"期首繰越\" FROM \"Mkamoku\" WHERE \"B_ID\"=2 AND \"code\"='10100'"))),
              Money::fromYen(250000));
    EXPECT_EQ(batch({QStringLiteral("opening-balances"), QStringLiteral("--unit"), QStringLiteral("2")}).rc,
              kExitUsage);
}

} // namespace
} // namespace k9::test
