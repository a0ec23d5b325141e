// SPDX-License-Identifier: GPL-3.0-or-later
// Golden outputs of the three statements on their small unit after a full-year run: the CSV
// of batch mode, layout A of the three statements (shaded, numbered from page 3, the
// footnote under the balance sheet) and the receipts-and-payments layouts B, C and D.
#include "output/reportrenderers.h"
#include "statements/statementlayouts.h"
#include "statements/statementsfixture.h"
#include "statements/statementsprint.h"
#include "store/cp932.h"
#include "support/golden.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace k9::test {
namespace {

struct StatementsGolden : ::testing::Test, StatementsUnit {
    QTemporaryDir out;
    Statements st;

    StatementsGolden() {
        runYear();
        st = loadStatements(session.www);
        QFile notes(footnoteFile(session));
        if (notes.open(QIODevice::WriteOnly))
            notes.write(cp932::encode(
                QStringLiteral("１．重要な会計方針\r\n（１）固定資産は定額法で償却する。\r\n")));
    }

    void expectPdf(const char* golden, const std::vector<ReportDocument>& docs) {
        const QString file = out.filePath(QStringLiteral("report.pdf"));
        writeReportPdf(docs, file);
        const GoldenResult r = comparePdfGolden(QString::fromUtf8(golden), file);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
    }
};

TEST_F(StatementsGolden, BatchCsv) {
    const GoldenResult r = compareGolden(QStringLiteral("statements/golden/statements.csv"),
                                         reportAsCsv(statementTables(session, st, {})).bytes());
    EXPECT_TRUE(r.ok) << r.message.toStdString();
}

TEST_F(StatementsGolden, LayoutAOfTheThreeStatements) {
    StatementPrintSettings s;
    s.shading = 1;
    s.firstPage = 3;
    s.pageBreak = 0;
    expectPdf("statements/golden/statements_a.pdf.txt", reportAsPages(statementTables(session, st, s)));
}

TEST_F(StatementsGolden, LayoutAMajorLinesOnly) {
    StatementPrintSettings s;
    s.range = 2;
    s.pageNumbers = 1;
    expectPdf("statements/golden/statements_a_major.pdf.txt", reportAsPages(statementTables(session, st, s)));
}

TEST_F(StatementsGolden, ReceiptsAndPaymentsLayoutsBCD) {
    StatementPrintSettings s;
    s.zeroLines = 0;
    const ReportHeader h = statementReportHeader(session, st, StatementKind::Funds);
    expectPdf("statements/golden/statements_b.pdf.txt", {reportAsPages(statementLayoutB(st, s, h))});
    expectPdf("statements/golden/statements_c.pdf.txt",
              {reportAsPages(statementLayoutC(st, loadDescriptionAmounts(session.www), s, h))});
    expectPdf("statements/golden/statements_d.pdf.txt", {reportAsPages(statementLayoutD(st, s, h))});
}

} // namespace
} // namespace k9::test
