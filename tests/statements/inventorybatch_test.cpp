// SPDX-License-Identifier: GPL-3.0-or-later
// The batch verb "inventory" on the demo corporation: unit 1's inventory with the demo's
// notes, its net assets equal to the balance sheet's net assets, another unit's inventory
// without unit 1's notes and unit 1's notes untouched by it, the three formats, and the
// refusals of missing or foreign options and of a date outside the year.
#include "store/csv.h"
#include "store/database.h"
#include "support/demobatch.h"

#include <QFile>
#include <gtest/gtest.h>

namespace k9 {
namespace {

using test::VerbRun;

class InventoryVerb : public test::DemoBatchTest {
protected:
    VerbRun run(const QString& unit, const QStringList& extra) {
        QStringList args = {"inventory", "--data", "demo", "--unit", unit, "--to", "2027-03-31"};
        args << extra;
        return DemoBatchTest::run(args);
    }
    static QStringList readLines(const QString& file) { return test::readCp932Lines(file); }
    // The notes of the printed lines: code → note.
    static std::map<QString, QString> notesOf(const QStringList& lines) {
        std::map<QString, QString> out;
        for (const QString& line : lines.mid(1)) {
            const QStringList items = splitCsvLine(line);
            if (items.size() == 4 && !items[3].isEmpty())
                out[items[0]] = items[3];
        }
        return out;
    }
};

TEST_F(InventoryVerb, WritesTheUnitsLinesWithTheirNotesAndTheNetAssets) {
    const QString file = folders->path(QStringLiteral("inventory1.csv"));
    const VerbRun r = run(QStringLiteral("1"), {"--format", "csv", "--out", file});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QStringList lines = readLines(file);
    ASSERT_GE(lines.size(), 10);
    EXPECT_EQ(lines.front(), QStringLiteral("\"コード\",\"科目名\",\"金　　額\",\"注　　記\""));
    const std::map<QString, QString> notes = notesOf(lines);
    EXPECT_EQ(notes.at(QStringLiteral("10100")), QStringLiteral("手元保管　事務局金庫"));
    EXPECT_EQ(notes.at(QStringLiteral("10351")), QStringLiteral("満期　毎年３月　自動継続"));
    EXPECT_EQ(notes.size(), 8u); // seven accounts and the line of its own

    // The last line is the net assets, and they are the balance sheet's.
    const QStringList last = splitCsvLine(lines.back());
    ASSERT_EQ(last.size(), 4);
    EXPECT_EQ(last[1], QStringLiteral("差引純資産"));
    Database www;
    www.open(appDir + QStringLiteral("WKData/k9.db"), Database::Kind::Work);
    const long long netAssets =
        www.scalar(QStringLiteral("SELECT \"残高合計\" FROM \"kamoku\" WHERE \"FlgB\"=1 AND \"FlgA\"=4 AND "
                                  "\"FlgC\"=1 AND \"code\">='30000' ORDER BY \"code\" LIMIT 1"))
            .toLongLong();
    EXPECT_EQ(last[2].toLongLong(), netAssets);
    EXPECT_NE(netAssets, 0);
}

TEST_F(InventoryVerb, AnotherUnitsInventoryHasItsOwnLinesAndLeavesUnitOnesNotes) {
    const QString two = folders->path(QStringLiteral("inventory2.csv"));
    const VerbRun r = run(QStringLiteral("2"), {"--format", "csv", "--out", two});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_TRUE(notesOf(readLines(two)).empty());
    EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join('\n').toStdString();

    const QString one = folders->path(QStringLiteral("inventory1again.csv"));
    ASSERT_EQ(run(QStringLiteral("1"), {"--format", "csv", "--out", one}).rc, 0);
    EXPECT_EQ(notesOf(readLines(one)).at(QStringLiteral("10100")), QStringLiteral("手元保管　事務局金庫"));
}

TEST_F(InventoryVerb, WritesTheSpreadsheetAndRefusesWhatItDoesNotTake) {
    const QString xlsx = folders->path(QStringLiteral("inventory.xlsx"));
    const VerbRun sheet = run(QStringLiteral("1"), {"--format", "xlsx", "--out", xlsx});
    ASSERT_EQ(sheet.rc, 0) << sheet.err.toStdString();
    EXPECT_TRUE(QFile::exists(xlsx));

    const QString file = folders->path(QStringLiteral("refused.csv"));
    // No --to, a --from it does not take, an unknown format.
    EXPECT_EQ(
        DemoBatchTest::run({"inventory", "--data", "demo", "--unit", "1", "--format", "csv", "--out", file})
            .rc,
        2);
    EXPECT_EQ(run(QStringLiteral("1"), {"--from", "2026-04-01", "--format", "csv", "--out", file}).rc, 2);
    EXPECT_EQ(run(QStringLiteral("1"), {"--format", "doc", "--out", file}).rc, 2);
    // A date outside the fiscal year is refused by the totals run.
    const VerbRun outside = DemoBatchTest::run({"inventory", "--data", "demo", "--unit", "1", "--to",
                                                "2028-03-31", "--format", "csv", "--out", file});
    EXPECT_EQ(outside.rc, 1);
    EXPECT_FALSE(outside.err.isEmpty());
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace
} // namespace k9
