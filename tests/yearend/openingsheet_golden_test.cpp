// SPDX-License-Identifier: GPL-3.0-or-later
// Golden outputs of the opening balance sheet of the two-unit corporation: unit 1 as CSV and
// as the printout, the printout without zero and small accounts starting a page after each
// side's total, and unit 0 (the sum of the units in the total) as CSV.
#include "output/reportrenderers.h"
#include "support/golden.h"
#include "yearend/openingsheet.h"
#include "yearendfixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace k9::test {
namespace {

struct OpeningSheetGolden : ::testing::Test, YearEndFixture {
    QTemporaryDir out;

    static yearend::OpeningSheetOptions options() {
        yearend::OpeningSheetOptions o;
        o.printedAt = QDateTime(QDate(2016, 4, 20), QTime(9, 30));
        return o;
    }
    void expectCsv(const char* golden, const ReportTable& t) {
        const GoldenResult r = compareGolden(QString::fromUtf8(golden), reportAsCsv({t}).bytes());
        EXPECT_TRUE(r.ok) << r.message.toStdString();
    }
    void expectPdf(const char* golden, const ReportTable& t) {
        const QString file = out.filePath(QStringLiteral("sheet.pdf"));
        writeReport({t}, ReportFormat::Pdf, file);
        const GoldenResult r = comparePdfGolden(QString::fromUtf8(golden), file);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
    }
};

TEST_F(OpeningSheetGolden, UnitOneAsCsvAndPrintout) {
    const ReportTable t = yearend::openingBalanceSheet(session, 1, options());
    expectCsv("yearend/golden/openingsheet_unit1.csv", t);
    expectPdf("yearend/golden/openingsheet_unit1.pdf.txt", t);
}

TEST_F(OpeningSheetGolden, WithoutZeroAndSmallAccountsAPageForEachSide) {
    yearend::OpeningSheetOptions o = options();
    o.zeroAccounts = false;
    o.smallAccounts = false;
    o.newPageOnGroup = true;
    o.rowHeight = 20;
    o.fontSize = 11;
    expectPdf("yearend/golden/openingsheet_unit1_short.pdf.txt", yearend::openingBalanceSheet(session, 1, o));
}

TEST_F(OpeningSheetGolden, TotalOfTheUnits) {
    expectCsv("yearend/golden/openingsheet_total.csv", yearend::openingBalanceSheet(session, 0, options()));
}

} // namespace
} // namespace k9::test
