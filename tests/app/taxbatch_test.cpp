// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs tax and tax-summary on small books of the standard chart: the worksheet's
// lines under their official captions with the figures worked out by hand, the method given
// on the command line, the add-back input, a refund, the class summary, refused options, and
// the same file written by a child process as by the verb in the process.
#include "app/batch.h"
#include "app/batchtotals.h"
#include "app/unitregister.h"
#include "chart/chartsync.h"
#include "store/cp932.h"
#include "store/session.h"
#include "support/demobatch.h"
#include "support/fixture.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <map>
#include <ostream>

[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace k9 {
namespace {

const QDate kToday(2024, 5, 1);

const char* const kHeader =
    "\"SNo\",\"Sub_No\",\"hizuke\",\"Lcode\",\"Rcode\",\"LHcode\",\"RHcode\",\"Lkingaku\",\"Rkingaku\","
    "\"tekiyou1\",\"tekiyou2\",\"LflgS\",\"RflgS\",\"FlgT\",\"FlgU\",\"FlgV\",\"FlgW\"";

// The items of a CSV line of plain or quoted items without commas inside.
QStringList items(const QString& line) {
    QStringList out = line.split(QLatin1Char(','));
    for (QString& s : out)
        if (s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')) && s.size() >= 2)
            s = s.mid(1, s.size() - 2);
    return out;
}

// The last item (the total column) of each line by its first item (the caption).
std::map<QString, QString> totalsByCaption(const QStringList& lines) {
    std::map<QString, QString> out;
    for (const QString& line : lines) {
        const QStringList i = items(line);
        if (i.size() >= 2 && !out.count(i.first()))
            out[i.first()] = i.last();
    }
    return out;
}

// A program folder with the data folder 2024/ on the standard chart, unit 1 named, and a
// year's vouchers: fees at 10 % (11,000,000), supplies at 10 % (5,500,000) and a donation
// without a class.
class TaxBatch : public ::testing::Test {
protected:
    void SetUp() override {
        appDir = folders.path(QStringLiteral("k9/"));
        ASSERT_EQ(test::runVerb(appDir, {"init", "--data", "2024"}, kToday).rc, kExitOk);
        {
            Session s;
            openBatchSession(s, appDir, QStringLiteral("2024"), kToday);
            s.aaa.updateRows(
                QStringLiteral("BUMON"),
                {{QStringLiteral("Bumonmei"), QStringLiteral("公益目的事業会計")}, {QStringLiteral("F1"), 1}},
                QStringLiteral("\"code\"=1"));
            copyTemplateChart(s, 0);
            syncChartToUnits(s.aaa, s.www, UnitSubAccountNames::Common);
        }
        import(
            {"1,1,\"2024/06/01\",\"10100\",\"41410\",\"\",\"\",11000000,11000000,\"会費\",\"\",,21,1,0,0,0",
             "2,1,\"2024/06/02\",\"51090\",\"10100\",\"\",\"\",5500000,5500000,\"消耗品\",\"\",21,,1,0,0,0",
             "3,1,\"2024/06/03\",\"10100\",\"41410\",\"\",\"\",300000,300000,\"寄付\",\"\",,,1,0,0,0"});
    }

    void import(const QStringList& lines) {
        const QString file = folders.path(QStringLiteral("in.csv"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp932::encode((QStringList{QString::fromUtf8(kHeader)} + lines).join(QStringLiteral("\r\n")) +
                              QStringLiteral("\r\n")));
        f.close();
        const test::VerbRun r =
            test::runVerb(appDir, {"import-vouchers", "--data", "2024", "--file", file}, kToday);
        ASSERT_EQ(r.rc, kExitOk) << r.err.toStdString();
    }

    QStringList taxArgs(const char* method, const QString& out, const QStringList& more = {}) const {
        return QStringList{"tax",
                           "--data",
                           "2024",
                           "--unit",
                           "1",
                           "--from",
                           "2024-04-01",
                           "--to",
                           "2025-03-31",
                           "--method",
                           QString::fromLatin1(method)} +
               more + QStringList{"--format", "csv", "--out", out};
    }

    test::TempFolders folders;
    QString appDir;
};

// 課税標準額 10,000,000 (11,000,000 / 1.1); 消費税額 780,000 (× 7.8 %); 控除対象仕入税額
// 5,500,000 × 7.8 / 110 = 390,000 (課税売上割合 100 %); 差引税額 390,000; the local tax
// 390,000 × 22 / 78 = 110,000; together 500,000.
TEST_F(TaxBatch, WritesTheWorksheetLinesUnderTheirOfficialCaptions) {
    const QString out = folders.path(QStringLiteral("tax.csv"));
    const test::VerbRun r = test::runVerb(appDir, taxArgs("ikkatsu", out), kToday);
    ASSERT_EQ(r.rc, kExitOk) << r.err.toStdString();
    const std::map<QString, QString> totals = totalsByCaption(test::readCp932Lines(out));
    const std::pair<const char*, const char*> expected[] = {
        {"課税標準額", "10000000"},
        {"消費税額", "780000"},
        {"控除対象仕入税額", "390000"},
        {"差引税額", "390000"},
        {"納付税額", "390000"},
        {"納税額", "110000"},
        {"消費税及び地方消費税の合計（納付又は還付）税額", "500000"},
    };
    for (const auto& [caption, total] : expected) {
        const auto it = totals.find(QString::fromUtf8(caption));
        ASSERT_NE(it, totals.end()) << caption;
        EXPECT_EQ(it->second, QString::fromUtf8(total)) << caption;
    }
}

// Unit 0 works on the total's journal: with one unit in the total its figures are the unit's.
TEST_F(TaxBatch, TheTotalWorksOnTheConsolidatedJournal) {
    const QString out = folders.path(QStringLiteral("total.csv"));
    QStringList args = taxArgs("kobetsu", out);
    args[args.indexOf(QStringLiteral("--unit")) + 1] = QStringLiteral("0");
    const test::VerbRun r = test::runVerb(appDir, args, kToday);
    ASSERT_EQ(r.rc, kExitOk) << r.err.toStdString();
    const std::map<QString, QString> totals = totalsByCaption(test::readCp932Lines(out));
    EXPECT_EQ(totals.at(QStringLiteral("課税標準額")), QStringLiteral("10000000"));
    EXPECT_EQ(totals.at(QStringLiteral("消費税及び地方消費税の合計（納付又は還付）税額")),
              QStringLiteral("500000"));
}

// A purchase larger than the sales: 22,000,000 more at 10 % makes the credit
// 27,500,000 × 7.8 / 110 = 1,950,000 and the position a refund, written negative: 差引
// 780,000 − 1,950,000 = −1,170,000, the local refund 1,170,000 × 22 / 78 = 330,000, together
// −1,500,000.
TEST_F(TaxBatch, ARefundIsNegative) {
    import({"4,1,\"2024/07/01\",\"51090\",\"10100\",\"\",\"\",22000000,22000000,\"備品\",\"\",21,,1,0,0,0"});
    const QString out = folders.path(QStringLiteral("refund.csv"));
    const test::VerbRun r = test::runVerb(appDir, taxArgs("kobetsu", out), kToday);
    ASSERT_EQ(r.rc, kExitOk) << r.err.toStdString();
    const std::map<QString, QString> totals = totalsByCaption(test::readCp932Lines(out));
    EXPECT_EQ(totals.at(QStringLiteral("控除対象仕入税額")), QStringLiteral("1950000"));
    EXPECT_EQ(totals.at(QStringLiteral("消費税及び地方消費税の合計（納付又は還付）税額")),
              QStringLiteral("-1500000"));
}

// The class summary writes both listings; the simplified method's tax is there.
TEST_F(TaxBatch, SummaryWritesTheClassSummaryAndItsSides) {
    const QString out = folders.path(QStringLiteral("summary.csv"));
    const test::VerbRun r =
        test::runVerb(appDir,
                      {"tax-summary", "--data", "2024", "--unit", "1", "--from", "2024-04-01", "--to",
                       "2025-03-31", "--format", "csv", "--out", out},
                      kToday);
    ASSERT_EQ(r.rc, kExitOk) << r.err.toStdString();
    const QString text = test::readCp932Lines(out).join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("消費税集計一覧表"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("消費税取引明細書"))) << text.toStdString();
    // 41410: the fees of class 21 carry no business category, so they go to the default
    // category, 第五種 (仕入率50%) when the period records none; the donation without a class is
    // 課税対象外.
    QStringList fees;
    for (const QString& line : test::readCp932Lines(out))
        if (line.startsWith(QStringLiteral("\"41410\"")))
            fees = items(line);
    ASSERT_EQ(fees.size(), 10) << text.toStdString();
    EXPECT_EQ(fees[2], QStringLiteral("300000"));
    EXPECT_EQ(fees[8], QStringLiteral("11000000"));
}

// Refused options: a method it does not know, an amount that is not whole yen, a missing
// period; 2割特例 for a period after 2026-09-30.
TEST_F(TaxBatch, RefusesBadOptions) {
    const QString out = folders.path(QStringLiteral("bad.csv"));
    const QStringList bad[] = {
        taxArgs("honsoku", out),
        taxArgs("ikkatsu", out, {"--nonqualified-from-designated-10", "12.5"}),
        taxArgs("ikkatsu", out, {"--nonqualified-from-designated-common-8", "-1"}),
        {"tax", "--data", "2024", "--unit", "1", "--to", "2025-03-31", "--method", "ikkatsu", "--format",
         "csv", "--out", out},
        {"tax", "--data", "2024", "--unit", "1", "--from", "2026-10-01", "--to", "2027-09-30", "--method",
         "niwari", "--format", "csv", "--out", out},
    };
    for (const QStringList& args : bad) {
        const test::VerbRun r = test::runVerb(appDir, args, kToday);
        EXPECT_EQ(r.rc, kExitUsage) << args.join(' ').toStdString() << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << args.join(' ').toStdString();
    }
}

// The add-back input reaches the worksheet: with a subsidy designated for common purchases
// (特定収入割合 1,000,000 / 11,000,000, above 5 %), the common purchases without a qualified
// invoice paid from it (55,000, tax-inclusive) appear on their line in the 7.8 % column.
TEST_F(TaxBatch, TakesTheAddBackAmounts) {
    import({"5,1,\"2024/08/01\",\"10100\",\"41510\",\"\",\"\",1000000,1000000,\"補助金\",\"\",,23,1,0,0,0"});
    const QString caption = QStringLiteral("控除対象外仕入れ（使途特定の特定収入・共通対応）");
    auto addBackLine = [&](const QStringList& more) {
        const QString out = folders.path(QStringLiteral("addback.csv"));
        QFile::remove(out);
        const test::VerbRun r = test::runVerb(appDir, taxArgs("ikkatsu", out, more), kToday);
        EXPECT_EQ(r.rc, kExitOk) << r.err.toStdString();
        for (const QString& line : test::readCp932Lines(out))
            if (items(line).value(0) == caption)
                return items(line);
        return QStringList();
    };
    EXPECT_EQ(addBackLine({}).value(1), QStringLiteral("0"));
    const QStringList given =
        addBackLine({"--nonqualified-from-designated-10", "110000", "--nonqualified-from-designated-8", "0",
                     "--nonqualified-from-designated-common-10", "55000",
                     "--nonqualified-from-designated-common-8", "10800"});
    ASSERT_FALSE(given.isEmpty());
    EXPECT_EQ(given.value(1), QStringLiteral("55000")) << given.join(QLatin1Char(',')).toStdString();
}

// A child process of the batch mode writes the same file as the verb run in this process.
TEST_F(TaxBatch, AChildProcessWritesTheSameWorksheet) {
    const QString inProcess = folders.path(QStringLiteral("in.csv.out"));
    ASSERT_EQ(test::runVerb(appDir, taxArgs("kobetsu", inProcess), kToday).rc, kExitOk);
    const QString child = folders.path(QStringLiteral("child.csv"));
    QProcess p;
    p.setProgram(QStringLiteral(K9_TESTTOOL));
    p.setArguments(QStringList{"batch", appDir} + taxArgs("kobetsu", child));
    p.start();
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), kExitOk) << p.readAllStandardError().toStdString();
    EXPECT_EQ(test::readCp932Lines(child), test::readCp932Lines(inProcess));
    EXPECT_FALSE(test::readCp932Lines(child).isEmpty());
}

} // namespace
} // namespace k9
