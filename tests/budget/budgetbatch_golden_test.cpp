// SPDX-License-Identifier: GPL-3.0-or-later
// Golden printouts of the batch verb "budget" on the demo corporation: 収支予算書 of unit 1 with
// the fiscal-year caption asked for (年度の表示 す　る), the next year's of the total, and the
// first correction statement of unit 2; each page header carries the period of the year.
#include "app/batchtotals.h"
#include "budget/budgetprint.h"
#include "store/session.h"
#include "support/demobatch.h"
#include "support/golden.h"

#include <gtest/gtest.h>

namespace k9::test {
namespace {

class BudgetBatchGolden : public DemoBatchTest {
protected:
    static void SetUpTestSuite() {
        DemoBatchTest::SetUpTestSuite();
        Session session;
        openBatchSession(session, appDir, QStringLiteral("demo"), kToday);
        budget::BudgetPrintSettings s = budget::readBudgetPrintSettings(session.hm);
        s.fiscalYear = 0;
        budget::writeBudgetPrintSettings(session.hm, s);
    }

    static void expectPdf(const char* golden, QStringList args) {
        const QString file = folders->path(QStringLiteral("budget.pdf"));
        QFile::remove(file);
        args << QStringLiteral("--format") << QStringLiteral("pdf") << QStringLiteral("--out") << file;
        const VerbRun r = run(
            QStringList{QStringLiteral("budget"), QStringLiteral("--data"), QStringLiteral("demo")} + args);
        ASSERT_EQ(r.rc, 0) << r.err.toStdString();
        const GoldenResult g = comparePdfGolden(QString::fromUtf8(golden), file);
        EXPECT_TRUE(g.ok) << g.message.toStdString();
    }
};

TEST_F(BudgetBatchGolden, ThisYearOfAUnitWithTheFiscalYear) {
    expectPdf("budget/golden/budget_batch_unit1.pdf.txt", {"--unit", "1"});
}

TEST_F(BudgetBatchGolden, TheNextYearOfTheTotal) {
    expectPdf("budget/golden/budget_batch_total_next.pdf.txt", {"--unit", "0", "--next-year"});
}

TEST_F(BudgetBatchGolden, TheFirstCorrection) {
    expectPdf("budget/golden/budget_batch_correction1.pdf.txt", {"--unit", "2", "--correction", "1"});
}

} // namespace
} // namespace k9::test
