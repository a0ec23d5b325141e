// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verbs "budget" and "budget-import" on the demo corporation, whose budgets carry a
// first correction: the statement's figures are the stored budget, the total unit is the sum
// of the units in the total, the correction statement is written, a CSV budget is read all
// or nothing, and bad arguments are refused.
#include "app/batchtotals.h"
#include "app/budgetbatch.h"
#include "budget/budget.h"
#include "budget/budgetprint.h"
#include "store/cp932.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"
#include "support/demobatch.h"

#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <gtest/gtest.h>

namespace k9 {
namespace {

class BudgetVerbs : public test::DemoBatchTest {
protected:
    struct Run {
        int rc = 0;
        QString err;
    };
    // The verb as the k9 binary runs it.
    Run run(const QStringList& args) {
        const test::VerbRun r = test::runVerb(appDir, args, kToday);
        return {r.rc, r.err};
    }
    static QStringList readLines(const QString& file) { return test::readCp932Lines(file); }
    // The data folder's budget of a unit, as stored.
    static std::vector<budget::BudgetLine> stored(int unit) {
        Session session;
        openBatchSession(session, appDir, QStringLiteral("demo"), kToday);
        return budget::loadBudget(session.aaa, unit);
    }
};

// Reads the printed statement back as CSV and checks it against a fresh load of unit 1's stored
// budget, not against figures written into the test.
TEST_F(BudgetVerbs, TheStatementShowsTheStoredBudgetWithItsCorrection) {
    const QString out = appDir + QStringLiteral("budget1.csv");
    const Run r = run({"budget", "--data", "demo", "--unit", "1", "--format", "csv", "--out", out});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QStringList lines = readLines(out);
    ASSERT_GT(lines.size(), 5);
    // The header row is checked only as a prefix: its first three quoted column names.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\"科目\",\"本年度予算\",\"前年度予算\"")));
    const auto budget = stored(1);
    // Finds the first input line whose first correction is positive; the assert below stops the
    // test if the demo has none.
    const auto corrected = std::find_if(budget.begin(), budget.end(), [](const budget::BudgetLine& l) {
        return l.isInput() && l[budget::BCol::Correction1].raw() > 0;
    });
    ASSERT_NE(corrected, budget.end());
    // The stored budget must be the initial amount plus the first correction; for example, 100,000
    // plus 10,000 is stored as 110,000.
    EXPECT_EQ((*corrected)[budget::BCol::Budget],
              (*corrected)[budget::BCol::Initial] + (*corrected)[budget::BCol::Correction1]);
    // The demo's lines are small lines, printed through their 小科目計 (small lines are not
    // printed by default): the 小科目計 above the corrected line carries the correction.
    auto subtotal = std::make_reverse_iterator(corrected);
    while (subtotal != budget.rend() && !subtotal->levelIs(1))
        ++subtotal;
    ASSERT_NE(subtotal, budget.rend());
    Money members = Money::zero();
    // `subtotal.base()` is the line just after the subtotal. The loop walks its level-0 members
    // with flgE 1: a member with the subtotal's flgC adds its budget, any other subtracts. For
    // example, 50,000 and 8,000 of the opposite nature give 42,000.
    for (auto it = subtotal.base(); it != budget.end() && it->levelIs(0) && it->flgE == 1; ++it)
        members += it->flgC == subtotal->flgC ? (*it)[budget::BCol::Budget] : -(*it)[budget::BCol::Budget];
    EXPECT_EQ((*subtotal)[budget::BCol::Budget], members);
    // The subtotal's yen figure must appear somewhere in the CSV as a field between commas, so the
    // printout carries the correction through the subtotal.
    EXPECT_TRUE(
        lines.join('\n').contains(QStringLiteral(",%1,").arg((*subtotal)[budget::BCol::Budget].yen())));
}

TEST_F(BudgetVerbs, TheTotalIsTheSumOfItsUnits) {
    const QString out = appDir + QStringLiteral("budget0.csv");
    // The verb must succeed for the total unit 0; the checks below then compare the stored
    // budgets.
    ASSERT_EQ(run({"budget", "--data", "demo", "--unit", "0", "--format", "csv", "--out", out}).rc, 0);
    const auto total = stored(0);
    // Units 1 to 3 are taken as the members of the demo's total.
    std::vector<std::vector<budget::BudgetLine>> units = {stored(1), stored(2), stored(3)};
    for (std::size_t i = 0; i < total.size(); ++i) {
        // Only input lines are compared; the total's other lines are not summed here.
        if (!total[i].isInput())
            continue;
        Money sum = Money::zero();
        for (const auto& u : units)
            for (const auto& l : u)
                if (l.sNo == total[i].sNo)
                    sum += l[budget::BCol::Budget];
        EXPECT_EQ(total[i][budget::BCol::Budget], sum) << total[i].sNo;
    }
}

TEST_F(BudgetVerbs, CorrectionStatementAndNextYearAreWritten) {
    const QString csv = appDir + QStringLiteral("correction1.csv");
    ASSERT_EQ(
        run({"budget", "--data", "demo", "--unit", "2", "--correction", "1", "--format", "csv", "--out", csv})
            .rc,
        0);
    // `value(0)` gives an empty string on an empty file, so the check fails instead of indexing
    // out of range.
    EXPECT_TRUE(readLines(csv).value(0).contains(QStringLiteral("今次補正額")));
    const QString xlsx = appDir + QStringLiteral("next.xlsx");
    ASSERT_EQ(
        run({"budget", "--data", "demo", "--unit", "2", "--next-year", "--format", "xlsx", "--out", xlsx}).rc,
        0);
    // For xlsx the only check is that a non-empty file was written.
    EXPECT_GT(QFile(xlsx).size(), 0);
    // Correction 5, unit 20 and format "doc" must each end with exit code 2, which differs from
    // the 1 a refused import gives.
    for (const QStringList& bad :
         {QStringList{"budget", "--data", "demo", "--unit", "2", "--correction", "5", "--format", "csv",
                      "--out", csv},
          QStringList{"budget", "--data", "demo", "--unit", "20", "--format", "csv", "--out", csv},
          QStringList{"budget", "--data", "demo", "--unit", "1", "--format", "doc", "--out", csv}})
        EXPECT_EQ(run(bad).rc, 2) << bad.join(' ').toStdString();
}

// The batch printouts carry the header the budget screen's printouts carry after the main
// menu's unit list chose the unit: the period of the fiscal year and, when the print options
// ask for it (年度の表示 す　る), the fiscal-year caption; for the next year its own period.
TEST_F(BudgetVerbs, PrintoutsCarryThePeriodAndTheFiscalYearAsTheScreensDo) {
    {
        // Changes the stored print settings inside its own scope, so this session is closed before
        // any case opens the data folder again.
        Session session;
        openBatchSession(session, appDir, QStringLiteral("demo"), kToday);
        budget::BudgetPrintSettings s = budget::readBudgetPrintSettings(session.hm);
        s.fiscalYear = 0;
        budget::writeBudgetPrintSettings(session.hm, s);
    }
    // Each case names itself, gives the batch request (unit, next year, correction, print date),
    // the expected start of the period, and the expected caption prefix, or nullptr to skip that
    // check.
    const struct {
        const char* what;
        BudgetPrintRequest request;
        const char* from;
        const char* fiscalYear;
    } cases[] = {
        {"this year", {1, false, 0, kToday}, "令和8年 4月 1日から", "令和8 年度"},
        {"the next year", {2, true, 0, kToday}, "令和9年 4月 1日から", "令和9 年度"},
        {"the total", {0, false, 0, kToday}, "令和8年 4月 1日から", "令和8 年度"},
        {"the first correction", {1, false, 1, kToday}, "令和8年 4月 1日から", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Session batch;
        openBatchSession(batch, appDir, QStringLiteral("demo"), kToday);
        const ReportTable printed = budgetPrintout(batch, c.request);
        // The screen: the unit chosen on the main menu, then the print dialog's table.
        Session screen;
        openBatchSession(screen, appDir, QStringLiteral("demo"), kToday);
        // For the total, the menu selection is unit 1, while the heading and the statement still
        // use unit 0.
        selectBatchUnit(screen, c.request.unit == 0 ? 1 : c.request.unit);
        const budget::BudgetHeading heading = budget::budgetHeading(screen, c.request.unit);
        const std::vector<budget::BudgetLine> lines =
            budget::recalculate(screen.aaa, c.request.unit, budget::readCorrectionSwitches(screen.aaa));
        ReportTable shown;
        // Corrections go through the correction table: fillCorrectionTable must fill www before
        // loadCorrectionTable reads it back.
        if (c.request.correction > 0) {
            budget::CorrectionPrintSettings s = budget::readCorrectionPrintSettings(screen.hm);
            s.correction = c.request.correction;
            s.printDate = c.request.printDate;
            budget::fillCorrectionTable(screen.aaa, screen.www, c.request.unit, c.request.correction);
            shown = budget::correctionStatement(budget::loadCorrectionTable(screen.www), s, heading);
        } else {
            shown = budget::budgetStatement(
                lines, c.request.nextYear ? budget::BudgetYear::Next : budget::BudgetYear::Current,
                budget::readBudgetPrintSettings(screen.hm), heading);
        }
        EXPECT_EQ(printed.header.periodFrom, shown.header.periodFrom);
        EXPECT_EQ(printed.header.periodTo, shown.header.periodTo);
        EXPECT_EQ(printed.header.subtitle, shown.header.subtitle);
        EXPECT_EQ(printed.header.title, shown.header.title);
        EXPECT_EQ(printed.header.corporationName, shown.header.corporationName);
        EXPECT_EQ(printed.header.unitName, shown.header.unitName);
        EXPECT_EQ(printed.header.periodFrom, QString::fromUtf8(c.from));
        if (c.fiscalYear) {
            EXPECT_TRUE(printed.header.subtitle.startsWith(QString::fromUtf8(c.fiscalYear)))
                << printed.header.subtitle.toStdString();
        }
    }
}

TEST_F(BudgetVerbs, ImportIsAllOrNothing) {
    const auto before = stored(3);
    // Picks unit 3's first level-0 line with flgC 0 as the line to import into.
    const auto input = std::find_if(before.begin(), before.end(),
                                    [](const budget::BudgetLine& l) { return l.levelIs(0) && l.flgC == 0; });
    ASSERT_NE(input, before.end());
    const QString file = appDir + QStringLiteral("import.csv");
    auto write = [&](const QString& text) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp932::encode(text));
    };
    // The file's third line has code 00000 and must be refused, with the error naming 3行目; the
    // valid second line must not be written either.
    write(QStringLiteral("code,当初予算\r\n%1,123456\r\n00000,1\r\n").arg(input->code));
    Run r = run({"budget-import", "--data", "demo", "--unit", "3", "--file", file});
    // Exit code 1 marks a refused file, as opposed to 2 for bad arguments.
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("3行目"))) << r.err.toStdString();
    auto unchanged = stored(3);
    // The line is looked up at the same position in the reloaded budget, which the test takes to
    // be unchanged by the import.
    EXPECT_EQ(unchanged[static_cast<std::size_t>(input - before.begin())][budget::BCol::Initial],
              (*input)[budget::BCol::Initial]);
    write(QStringLiteral("code,当初予算\r\n%1,123456\r\n").arg(input->code));
    r = run({"budget-import", "--data", "demo", "--unit", "3", "--file", file});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const auto after = stored(3);
    const auto& line = after[static_cast<std::size_t>(input - before.begin())];
    EXPECT_EQ(line[budget::BCol::Initial], Money::fromYen(123456));
    // Importing the initial amount also recomputes the budget as the new initial amount plus the
    // first correction.
    EXPECT_EQ(line[budget::BCol::Budget], Money::fromYen(123456) + line[budget::BCol::Correction1]);
}

} // namespace
} // namespace k9
