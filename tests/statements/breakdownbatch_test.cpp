// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verb breakdown on the demo corporation: the grid of a tab as CSV (the total's name,
// one column per unit headed with its name, 内部取引消去) with the demo's inter-unit transfer
// eliminated, and the refusals of its options.
#include "store/csv.h"
#include "support/demobatch.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace k9 {
namespace {

using test::VerbRun;

class BreakdownVerb : public test::DemoBatchTest {
protected:
    VerbRun run(const QStringList& extra) {
        QStringList args = {"breakdown", "--data", "demo", "--from", "2026-04-01", "--to", "2027-03-31"};
        args << extra;
        return DemoBatchTest::run(args);
    }
};

TEST_F(BreakdownVerb, WritesTheTabsGridWithTheUnitsAndTheElimination) {
    const QString file = folders->path(QStringLiteral("pl.csv"));
    const VerbRun r = run({"--tab", "pl", "--format", "csv", "--out", file});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QStringList lines = test::readCp932Lines(file);
    ASSERT_GT(lines.size(), 30);
    EXPECT_EQ(lines.front(),
              QStringLiteral("\"科目ｺｰﾄﾞ\",\"科目名\",\"合　計\",\"公益目的事業会計\",\"収益事業等会計\","
                             "\"法人会計\",\"内部取引消去\""));
    // The transfer between the units: received by one, paid by the other, eliminated in the total.
    int eliminated = 0;
    for (const QString& line : lines) {
        const QStringList cells = splitCsvLine(line);
        if (cells.size() != 7 || cells[6].isEmpty() || cells[6] == QLatin1String("0") ||
            cells[0] == "科目ｺｰﾄﾞ")
            continue;
        ++eliminated;
        EXPECT_EQ(cells[2], QStringLiteral("0")) << line.toStdString();
        EXPECT_EQ(cells[3].toLongLong() + cells[4].toLongLong() + cells[5].toLongLong(),
                  -cells[6].toLongLong())
            << line.toStdString();
    }
    EXPECT_EQ(eliminated, 2);
}

TEST_F(BreakdownVerb, RefusesAMissingTabAColumnCountOutsideOneToTwentyOneAndAPeriodOutsideTheYear) {
    const QString file = folders->path(QStringLiteral("x.pdf"));
    EXPECT_EQ(run({"--format", "csv", "--out", file}).rc, 2);
    EXPECT_EQ(run({"--tab", "xx", "--format", "csv", "--out", file}).rc, 2);
    for (const char* columns : {"0", "22", "x"}) {
        const VerbRun r = run({"--tab", "bs", "--columns", columns, "--format", "pdf", "--out", file});
        EXPECT_EQ(r.rc, 2) << columns;
        EXPECT_TRUE(r.err.contains(QStringLiteral("1～21"))) << r.err.toStdString();
    }
    const VerbRun outside =
        DemoBatchTest::run({"breakdown", "--data", "demo", "--from", "2026-03-31", "--to", "2027-03-31",
                            "--tab", "bs", "--format", "csv", "--out", file});
    EXPECT_EQ(outside.rc, 1);
    EXPECT_FALSE(outside.err.isEmpty());
}

} // namespace
} // namespace k9
