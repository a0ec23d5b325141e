// SPDX-License-Identifier: GPL-3.0-or-later
// Golden outputs of the journal's printouts on the small voucher-entry book: "仕訳検索一覧表"
// of a search of every unit and of one unit (CSV and PDF), "仕訳一覧表" of unit 1, and the cash book
// "現預金入力" with its balances.
#include "journal/cashbook.h"
#include "journal/journalfixture.h"
#include "journal/journalsearch.h"
#include "output/reportrenderers.h"
#include "support/golden.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace k9::test {
namespace {

// Each test gets a fresh fixture, so the constructor's book is rebuilt every time; out is a
// temporary directory that holds the PDF rendered by expect and is removed with the fixture.
struct JournalGolden : ::testing::Test, JournalFixture {
    QTemporaryDir out;

    JournalGolden() {
        session.corporationName = QStringLiteral("公益財団法人テスト協会");
        session.aaa.insertRow("Head", {{"会計期首", QDate(2015, 4, 1)}});
        session.aaa.insertRow("hojokamoku",
                              {{"kamoku_CD", "11200"}, {"hojo_CD", "001"}, {"補助科目名", "第一銀行"}});
        // JournalFixture gives every unit its own Mkamoku copy of the chart, so B_ID = 1 puts the
        // 100000 carry-forward on cash in unit 1 only, the unit the cash book below reads.
        session.aaa.run("UPDATE Mkamoku SET \"期首繰越\" = 100000 WHERE code = '11100' AND B_ID = 1");
        addLine(1, 1, 1, "51100", 20000, "11100", 20000, QDate(2015, 4, 25));
        addLine(2, 1, 1, "11100", 12000, "71100", 12000, QDate(2015, 5, 8));
        addLine(3, 1, 1, "52100", 3000, "11100", 1000, QDate(2015, 5, 12));
        addLine(3, 2, 1, "", 0, "11100", 2000, QDate(2015, 5, 12));
        addLine(4, 1, 1, "11200", 50000, "11100", 50000, QDate(2015, 5, 20));
        // addLine takes no sub-account, so voucher 4's debit into 11200 gets sub-account 001 here,
        // matching the hojokamoku row inserted above.
        session.aaa.run("UPDATE denpyou1 SET LHcode = '001' WHERE SNo = 4");
        // Descriptions are set after the lines exist, since addLine has no description parameter.
        session.aaa.run("UPDATE denpyou1 SET tekiyou1 = '給料／４月分' WHERE SNo = 1");
        session.aaa.run("UPDATE denpyou1 SET tekiyou1 = '会費', tekiyou2 = '５月分' WHERE SNo = 2");
        session.aaa.run("UPDATE denpyou1 SET tekiyou1 = '光熱費' WHERE SNo = 3");
        session.aaa.run("UPDATE denpyou1 SET tekiyou1 = '預け入れ' WHERE SNo = 4");
    }

    // The CSV bytes are compared with journal/golden/<name>.csv and the rendered PDF with
    // journal/golden/<name>.pdf.txt. Both checks use EXPECT, so a CSV mismatch still lets the PDF
    // be compared. Every call overwrites the same report.pdf in out.
    void expect(const char* name, const ReportTable& table) {
        const GoldenResult csv = compareGolden(
            QStringLiteral("journal/golden/%1.csv").arg(QLatin1String(name)), reportAsCsv({table}).bytes());
        EXPECT_TRUE(csv.ok) << csv.message.toStdString();
        const QString file = out.filePath(QStringLiteral("report.pdf"));
        writeReportPdf({reportAsPages(table)}, file);
        const GoldenResult pdf =
            comparePdfGolden(QStringLiteral("journal/golden/%1.pdf.txt").arg(QLatin1String(name)), file);
        EXPECT_TRUE(pdf.ok) << pdf.message.toStdString();
    }
};

// A search of every unit is headed "全部門", a search of one unit with that unit's name,
// whichever unit the session has selected (本部 here).
TEST_F(JournalGolden, SearchPrintout) {
    SearchCondition c;
    c.creditCode = QStringLiteral("11100");
    c.from = QDate(2015, 4, 1);
    c.to = QDate(2016, 3, 31);
    expect("search", searchReport(session, c, searchJournal(session.aaa, c).rows));
}

TEST_F(JournalGolden, SearchPrintoutOfOneUnit) {
    // Voucher 5 is the only line written in unit 2, so the unit-2 search finds it alone while the
    // session still has unit 1 selected.
    addLine(5, 1, 2, "51100", 4000, "11100", 4000, QDate(2015, 6, 1));
    session.aaa.run("UPDATE denpyou1 SET tekiyou1 = '事業の給料' WHERE SNo = 5");
    SearchCondition c;
    c.creditCode = QStringLiteral("11100");
    c.from = QDate(2015, 4, 1);
    c.to = QDate(2016, 3, 31);
    c.unit = 2;
    expect("search_unit", searchReport(session, c, searchJournal(session.aaa, c).rows));
}

TEST_F(JournalGolden, JournalListOfTheUnit) {
    // Every addLine call in this fixture uses unit 1, so the list holds all five lines: 1-1, 2-1,
    // 3-1, 3-2 and 4-1.
    expect("list",
           journalLinesReport(session, QStringLiteral("仕訳一覧表"), journalList(session.aaa, {.unit = 1})));
}

TEST_F(JournalGolden, CashBookPrintout) {
    // The selection starts on May 1 while the balances are asked from April 1, so voucher 1 of
    // April 25 falls between the two dates and outside the May rows.
    const CashBookSelection sel{
        .unit = 1, .fundCode = QStringLiteral("11100"), .from = QDate(2015, 5, 1), .to = QDate(2015, 5, 31)};
    const auto rows = readCashBook(session.aaa, sel);
    const CashBalances balances = cashBalances(session.aaa, sel, QDate(2015, 4, 1));
    // Names are given for the counter accounts of two May cash lines, 71100 in voucher 2 and 11200
    // in voucher 4; voucher 3's 52100 has no entry in this map.
    const QHash<QString, QString> names = {{QStringLiteral("71100"), QStringLiteral("会費収入")},
                                           {QStringLiteral("11200"), QStringLiteral("普通預金")}};
    expect("cashbook",
           cashBookReport(session, QStringLiteral("現金"), QString(), sel, rows, names, balances));
}

} // namespace
} // namespace k9::test
