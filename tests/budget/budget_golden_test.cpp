// SPDX-License-Identifier: GPL-3.0-or-later
// Golden outputs of the budget statements on the small budget chart of unit 1 (補正額２
// switched off): 収支予算書 of the current year with remarks and shading, 収支予算書(案) of
// the next year, the statement with the correction columns, the first correction statement,
// and the CSV of the current year's statement as batch mode writes it.
#include "budget/budgetfixture.h"
#include "budget/budgetprint.h"
#include "output/reportrenderers.h"
#include "support/golden.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace k9::test {
namespace {

using namespace budget;

struct BudgetGolden : ::testing::Test, BudgetUnits {
    QTemporaryDir out;
    CorrectionSwitches switches;
    std::vector<BudgetLine> lines;
    BudgetHeading heading;

    BudgetGolden() {
        switches.on[1] = false;
        Database& aaa = session.aaa;
        aaa.run(QStringLiteral("UPDATE Mkamoku2 SET \"注記\"='会員120名', \"注記２\"='会員増を見込む' "
                               "WHERE B_ID=1 AND SNo=2"));
        lines = recalculate(aaa, 1, switches);
        heading.corporationName = QStringLiteral("公益財団法人　見本会");
        heading.unitName = QStringLiteral("本部会計");
        heading.fiscalYearStart = QDate(2015, 4, 1);
        heading.datePrintStyle = 1;
    }

    void expectPdf(const char* golden, const ReportTable& table) {
        const QString file = out.filePath(QStringLiteral("budget.pdf"));
        writeReport({table}, ReportFormat::Pdf, file);
        const GoldenResult r = comparePdfGolden(QString::fromUtf8(golden), file);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
    }
};

TEST_F(BudgetGolden, CurrentYearWithRemarksAndShading) {
    BudgetPrintSettings s;
    s.remarks = 0;
    s.look.shading = 2;
    s.fiscalYear = 0;
    expectPdf("budget/golden/budget_current.pdf.txt",
              budgetStatement(lines, BudgetYear::Current, s, heading));
}

TEST_F(BudgetGolden, NextYearDraftWithSmallLines) {
    BudgetPrintSettings s;
    s.draft = 0;
    s.smallLines = 0;
    s.fiscalYear = 0;
    s.pageNumbers = 0;
    s.firstPage = 5;
    expectPdf("budget/golden/budget_next_draft.pdf.txt",
              budgetStatement(lines, BudgetYear::Next, s, heading));
}

TEST_F(BudgetGolden, CorrectionColumnsLeaveASwitchedOffColumnEmpty) {
    BudgetPrintSettings s;
    s.look.zeroLines = 0;
    expectPdf("budget/golden/budget_corrections.pdf.txt",
              budgetCorrectionColumns(lines, switches, s, heading));
}

TEST_F(BudgetGolden, FirstCorrectionStatement) {
    CorrectionPrintSettings s;
    s.correction = 1;
    s.printDate = QDate(2015, 10, 1);
    s.remarks = 0;
    fillCorrectionTable(session.aaa, session.www, 1, 1);
    expectPdf("budget/golden/budget_correction1.pdf.txt",
              correctionStatement(loadCorrectionTable(session.www), s, heading));
}

TEST_F(BudgetGolden, CurrentYearCsv) {
    BudgetPrintSettings s;
    s.remarks = 0;
    const GoldenResult r =
        compareGolden(QStringLiteral("budget/golden/budget_current.csv"),
                      reportAsCsv({budgetStatement(lines, BudgetYear::Current, s, heading)}).bytes());
    EXPECT_TRUE(r.ok) << r.message.toStdString();
}

} // namespace
} // namespace k9::test
