// SPDX-License-Identifier: GPL-3.0-or-later
// The result line 他会計振替前当期一般正味財産増減額 added to an older chart when its folder is
// opened: once, before the inter-unit transfer heading, in the chart and in every unit's
// master, with no other row touched; charts without the transfer block, or already holding
// the line, are left as they are.
#include "chart/chartupgrades.h"
#include "store/database.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace k9::test {
namespace {

struct ChartUpgrade : ::testing::Test, SessionFixture {
    // Adds one chart row to kamoku and a copy of it to Mkamoku for each of units 1 and 2. Each
    // copy gets B_ID and 期首繰越 = 100 × unit (100 and 200), so the two masters differ and any change
    // to an existing master row would show. FlgB is always 2, and a flgG of 0 is stored as null
    // rather than as 0.
    void line(const char* code, const char* name, int flgA, int flgC, int flgG = 0) {
        const std::vector<std::pair<QString, QVariant>> row = {
            {QStringLiteral("code"), QString::fromUtf8(code)},
            {QStringLiteral("科目名"), QString::fromUtf8(name)},
            {QStringLiteral("FlgA"), flgA},
            {QStringLiteral("FlgB"), 2},
            {QStringLiteral("FlgC"), flgC},
            {QStringLiteral("FlgG"), flgG == 0 ? QVariant() : QVariant(flgG)}};
        session.aaa.insertRow(QStringLiteral("kamoku"), row);
        for (int unit : {1, 2}) {
            // Each unit takes its own copy of the row, so the B_ID and 期首繰越 pairs never build up
            // across the two passes.
            auto m = row;
            m.emplace_back(QStringLiteral("B_ID"), unit);
            m.emplace_back(QStringLiteral("期首繰越"), 100 * unit);
            session.aaa.insertRow(QStringLiteral("Mkamoku"), m);
        }
    }

    // The standard net-assets block around the inter-unit transfers.
    void standardBlock() {
        // The codes leave a gap between 62100 and the 62200 heading, and the upgrade is expected
        // to fill that gap with 62190.
        line("62100", "　　　当期経常外増減額", 6, 1);
        line("62200", "　　他会計振替額", 9, 1);
        line("62210", "　　　他会計からの繰入額", 0, 1, 30);
        line("62220", "　　　他会計への繰出額", 0, 0, 30);
        line("62900", "　　　当期一般正味財産増減額", 7, 1, 114);
    }

    // Gives the whole chart in code order as one string per row, so a test can compare before and
    // after as lists; in the expected strings, fields are joined by | and ∅ marks a null.
    QStringList chart() {
        return queryRows(session.aaa,
                         QStringLiteral("SELECT code, 科目名, FlgA, FlgB, FlgC, FlgG FROM kamoku "
                                        "ORDER BY code"));
    }
    // Sorts by B_ID and then code so that unit 1's rows come before unit 2's; 期首繰越 is selected so
    // a new master row can be seen to start with a null carry-over.
    QStringList masters() {
        return queryRows(
            session.aaa,
            QStringLiteral("SELECT B_ID, code, 科目名, FlgA, 期首繰越 FROM Mkamoku ORDER BY B_ID, code"));
    }
};

TEST_F(ChartUpgrade, AddsTheLineOnceBeforeTheTransfers) {
    standardBlock();
    const QStringList chartBefore = chart();
    const QStringList mastersBefore = masters();

    // The returned text is present only when the line was added, and it must name both the line
    // and its code 62190.
    const std::optional<QString> told = addTransferResultLine(session.aaa);
    ASSERT_TRUE(told.has_value());
    EXPECT_TRUE(told->contains(QStringLiteral("他会計振替前当期一般正味財産増減額"))) << told->toStdString();
    EXPECT_TRUE(told->contains(QStringLiteral("62190")));

    // Index 1 puts the new row right after 62100 and before the 62200 heading in code order; its
    // flags are FlgA 7, FlgB 2, FlgC 1 and a null FlgG.
    QStringList expected = chartBefore;
    expected.insert(1, QStringLiteral("62190|　　　他会計振替前当期一般正味財産増減額|7|2|1|∅"));
    EXPECT_EQ(chart(), expected);
    const QStringList after = masters();
    // Exactly two master rows are added, one per unit, each with a null 期首繰越.
    EXPECT_EQ(after.size(), mastersBefore.size() + 2);
    EXPECT_TRUE(after.contains(QStringLiteral("1|62190|　　　他会計振替前当期一般正味財産増減額|7|∅")));
    EXPECT_TRUE(after.contains(QStringLiteral("2|62190|　　　他会計振替前当期一般正味財産増減額|7|∅")));
    // Every master row that was there before must still be there, field for field.
    for (const QString& row : mastersBefore)
        EXPECT_TRUE(after.contains(row)) << row.toStdString();

    // The second opening finds the line and says nothing.
    EXPECT_FALSE(addTransferResultLine(session.aaa).has_value());
    // The chart is also compared after the second call, to show that nothing was written then.
    EXPECT_EQ(chart(), expected);
}

TEST_F(ChartUpgrade, LeavesOtherChartsAlone) {
    struct Case {
        const char* what;
        std::function<void(ChartUpgrade&)> build;
    };
    // Each case builds a chart that the upgrade must refuse: no 62200 heading; the line already
    // present under 62150 with a different indentation; or 62199 sitting right before the heading,
    // so no code lies between them.
    const Case cases[] = {
        {"no transfer block",
         [](ChartUpgrade& f) {
             f.line("62100", "　　　当期経常外増減額", 6, 1);
             f.line("62900", "　　　当期一般正味財産増減額", 7, 1, 114);
         }},
        {"the line is there under another code",
         [](ChartUpgrade& f) {
             f.standardBlock();
             f.line("62150", "　　他会計振替前当期一般正味財産増減額", 7, 1);
         }},
        {"no code free before the heading",
         [](ChartUpgrade& f) {
             f.line("62199", "　　　当期経常外増減額", 6, 1);
             f.line("62200", "　　他会計振替額", 9, 1);
             f.line("62210", "　　　他会計からの繰入額", 0, 1, 30);
         }},
    };
    for (const Case& c : cases) {
        // Both tables are emptied before each case because all the cases share this one fixture
        // and its session.
        session.aaa.run(QStringLiteral("DELETE FROM kamoku"));
        session.aaa.run(QStringLiteral("DELETE FROM Mkamoku"));
        c.build(*this);
        const QStringList before = chart();
        const QStringList mastersBefore = masters();
        // c.what labels each failure with the case that caused it, and both tables must compare
        // equal to their earlier state.
        EXPECT_FALSE(addTransferResultLine(session.aaa).has_value()) << c.what;
        EXPECT_EQ(chart(), before) << c.what;
        EXPECT_EQ(masters(), mastersBefore) << c.what;
    }
}

} // namespace
} // namespace k9::test
