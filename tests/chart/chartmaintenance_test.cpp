// SPDX-License-Identifier: GPL-3.0-or-later
// The hidden maintenance functions of the chart editor: the fund-line names copied from the
// accounts, and the chart's CSV dump read back (a faulty file refused whole).
#include "chart/chartmaintenance.h"
#include "chartfixture.h"
#include "store/prompter.h"
#include "store/strictcsv.h"

#include <QFile>
#include <gtest/gtest.h>

namespace k9::test {
namespace {

// One naming case: the account name, the line's flgA and flgE, the suffix to append, and the
// expected fund-line name.
struct NameCase {
    const char* account;
    int flgA, flgE;
    const char* suffix;
    const char* expected;
};

TEST(ChartMaintenance, FundLineNames) {
    // The expected indentation follows the flags: flgA 0 gives four full-width spaces and flgE 1
    // one more, flgA 2 or 3 gives three, and flgA 9 gives none; leading spaces of the account name
    // are dropped.
    const NameCase cases[] = {
        {"　　受取会費", 0, 0, "収入", "　　　　会費収入"},
        {"基本財産運用益", 1, 0, "収入", "　　　　基本財産運用収入"},
        {"事業費／給料 手当", 0, 1, "支出", "　　　　　給料手当支出"},
        {"経常収益", 3, 0, "収入", "　　　経常収入"},
        {"寄付金支出", 2, 0, "支出", "　　　寄付金支出"},
        {"合計", 9, 0, "支出", "合計支出"},
    };
    // A failure message names the account of the failing case.
    for (const NameCase& c : cases)
        EXPECT_EQ(chartmaintenance::fundLineName(QString::fromUtf8(c.account), c.flgA, c.flgE,
                                                 QString::fromUtf8(c.suffix))
                      .toStdString(),
                  c.expected)
            << c.account;
}

TEST(ChartMaintenance, CopyNamesTheLinesOfIncomeAndExpenseAccounts) {
    ChartFolders f;
    // Only 40100 and 40200 are income-side accounts (FlgB 2), and 40200 carries FlgH 11; 10100 is
    // a balance-sheet account (FlgB 1).
    addAccount(f.aaa(), "40100", "受取会費", {{"FlgA", 0}, {"FlgB", 2}, {"FlgC", 1}, {"FlgE", 1}});
    addAccount(f.aaa(), "40200", "受取利息", {{"FlgA", 0}, {"FlgB", 2}, {"FlgH", 11}});
    addAccount(f.aaa(), "10100", "現金", {{"FlgA", 0}, {"FlgB", 1}});
    addFundLine(f.aaa(), 100, "40100", "古い名前", {{"FlgC", 1}});
    addFundLine(f.aaa(), 200, "40100", "古い支出", {{"FlgC", 0}});
    addFundLine(f.aaa(), 300, "40200", "利息", {{"FlgC", 1}});
    addFundLine(f.aaa(), 400, "10100", "現金", {{"FlgC", 0}});
    // Two lines are renamed, SNo 100 and 200, both on 40100; the suffix follows each line's FlgC,
    // 1 giving 収入 and 0 giving 支出.
    EXPECT_EQ(chartmaintenance::copyAccountNames(f.aaa()), 2);
    // Five spaces: the account's FlgE 1 is copied onto the line and adds the fifth, as in the
    // FundLineNames cases.
    EXPECT_EQ(f.cell("SELECT 科目名 FROM kamoku2 WHERE SNo=100").toString(), "　　　　　会費収入");
    EXPECT_EQ(f.cell("SELECT 科目名 FROM kamoku2 WHERE SNo=200").toString(), "　　　　　会費支出");
    EXPECT_EQ(f.cell("SELECT FlgE FROM kamoku2 WHERE SNo=100").toInt(), 1);
    // FlgH 11 keeps the receipt line; a balance-sheet account is no source.
    EXPECT_EQ(f.cell("SELECT 科目名 FROM kamoku2 WHERE SNo=300").toString(), "利息");
    EXPECT_EQ(f.cell("SELECT 科目名 FROM kamoku2 WHERE SNo=400").toString(), "現金");
}

TEST(ChartMaintenance, CsvDumpReadsBackAndAFaultRefusesBothFiles) {
    ChartFolders f;
    addAccount(f.aaa(), "10100", "現金", {{"FlgA", 0}, {"FlgB", 1}, {"FlgG", 1}});
    addFundLine(f.aaa(), 100, "10100", "現金", {{"FlgC", 0}});
    RecordingPrompter prompter;
    const QString folder = f.folders.path("dump");
    QDir().mkpath(folder);
    ASSERT_TRUE(chartmaintenance::exportChart(f.aaa(), folder, prompter));
    // Damages the accounts and empties the fund lines, so only the import can bring them back.
    f.aaa().exec("UPDATE kamoku SET \"科目名\" = '変更', FlgG = NULL");
    f.aaa().exec("DELETE FROM kamoku2");
    const auto counts = chartmaintenance::importChart(f.aaa(), folder);
    EXPECT_EQ(counts.accounts, 1);
    EXPECT_EQ(counts.fundLines, 1);
    // Concatenating the name with FlgG checks in one query that both restored columns are right.
    EXPECT_EQ(f.cell("SELECT 科目名 || FlgG FROM kamoku").toString(), "現金1");
    EXPECT_EQ(f.cell("SELECT code FROM kamoku2 WHERE SNo=100").toString(), "10100");

    // The second file's fault: the first file's lines are not written either.
    QFile lines(chartmaintenance::fundLinesFile(folder));
    ASSERT_TRUE(lines.open(QIODevice::Append));
    // Appends a row with "a" in its fourth field, which the import must refuse.
    lines.write("200,\"10100\",\"x\",a,,,,,,,\r\n");
    lines.close();
    // Renames the accounts again, so any write of the first file before the failure would show up.
    f.aaa().exec("UPDATE kamoku SET \"科目名\" = '変更'");
    EXPECT_THROW(chartmaintenance::importChart(f.aaa(), folder), CsvFileError);
    // Both tables are as they were before the failed import: the changed name stays and kamoku2
    // still has one row.
    EXPECT_EQ(f.cell("SELECT 科目名 FROM kamoku").toString(), "変更");
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM kamoku2"), 1);
}

} // namespace
} // namespace k9::test
