// SPDX-License-Identifier: GPL-3.0-or-later
// 新年度更新処理 on the two-unit corporation: the new year opens with the old year's closing
// balances of every account and sub-account of every unit, the previous-year figures are the
// old year's activity totals, unit 0 is the sum of the units in the total, the journal holds
// exactly the lines after the boundary, renumbered, and lines of unknown units survive. A
// failure at any step, and a roll-over killed half-way (a real child process), leave the old
// folder byte for byte as it was, the program folder's record unchanged and no new folder.
#include "app/demo.h"
#include "engine/runtotals.h"
#include "yearend/newyear.h"
#include "yearend/openingbalances.h"
#include "yearend/previousyear.h"
#include "yearendfixture.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <map>

namespace k9::test {
namespace {

using yearend::NewYearStep;

// Every file of a folder (recursively) with its bytes' hash.
std::map<QString, QByteArray> snapshot(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files[QDir(folder).relativeFilePath(path)] =
                QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    return files;
}

struct NewYear : ::testing::Test, YearEndFixture {
    QString oldDir = session.dataDir();
    QString newDir = folders.path(QStringLiteral("2016"));

    // The program folder's record of the years.
    QString record() {
        QStringList parts{
            session.hm.scalar(QStringLiteral("SELECT \"PathName1\" FROM \"HeadM\"")).toString()};
        if (session.hm.tableExists(QStringLiteral("PathRec"))) {
            Statement st = session.hm.prepare(QStringLiteral("SELECT * FROM \"PathRec\" ORDER BY \"No\""));
            while (st.step())
                for (int i = 0; i < st.columnCount(); ++i)
                    parts << st.text(i);
        }
        return parts.join('|');
    }

    bool leftovers() {
        return !QDir(folders.path(QString()))
                    .entryList({QStringLiteral(".2016*")}, QDir::AllEntries | QDir::Hidden)
                    .isEmpty();
    }
};

TEST_F(NewYear, NewYearOpensWithTheClosingBalancesOfEveryUnit) {
    // The old year's closing figures of units 1 and 2 as the trial balance computes them.
    std::map<std::pair<int, QString>, Money> closing;
    std::map<std::pair<int, QString>, Money> subClosing;
    for (int unit : {1, 2}) {
        selectBatchUnit(session, unit);
        runTotals(session, {QDate(2015, 4, 1), boundary(), 0, 0});
        Statement a = session.www.prepare(
            QStringLiteral("SELECT TRIM(\"code\"), \"残高合計\", \"FlgB\" FROM \"kamoku\" WHERE \"FlgA\"=0"));
        while (a.step())
            closing[{unit, a.text(0)}] = a.money(1);
        Statement s = session.www.prepare(QStringLiteral(
            "SELECT TRIM(\"kamoku_CD\")||'/'||TRIM(\"hojo_CD\"), \"残高合計\" FROM \"hojokamoku\""));
        while (s.step())
            subClosing[{unit, s.text(0)}] = s.money(1);
    }

    const BatchRun run = batch({QStringLiteral("new-year"), QStringLiteral("--to"), QStringLiteral("2016/"),
                                QStringLiteral("--boundary"), QStringLiteral("2016-03-31")});
    ASSERT_EQ(run.rc, kExitOk) << run.err.toStdString();

    Database fresh;
    fresh.open(QDir(newDir).filePath(QStringLiteral("k9.db")), Database::Kind::Data);
    auto money = [&fresh](const QString& sql, const std::vector<QVariant>& p) {
        return Money::fromVariant(fresh.scalar(sql, p));
    };
    int compared = 0;
    for (const auto& [key, amount] : closing) {
        const auto [unit, code] = key;
        Statement st =
            fresh.prepare(QStringLiteral("SELECT \"FlgB\", \"期首繰越\", \"当初予算\", IFNULL(\"FlgG\",0) "
                                         "FROM \"Mkamoku\" WHERE \"B_ID\"=?1 AND TRIM(\"code\")=?2"));
        st.bindInt(1, unit).bindText(2, code);
        ASSERT_TRUE(st.step()) << code.toStdString();
        const bool balanceSheet = st.integer(0) == 1;
        const Money carried = balanceSheet ? st.money(1) : st.money(2);
        if (balanceSheet && st.integer(3) == 130)
            continue;
        EXPECT_EQ(carried.orZero(), amount.orZero()) << unit << ' ' << code.toStdString();
        ++compared;
    }
    EXPECT_GT(compared, 100);
    for (const auto& [key, amount] : subClosing) {
        const QStringList parts = key.second.split('/');
        if (parts[0].startsWith('4') || parts[0].startsWith('5'))
            continue;
        EXPECT_EQ(money(QStringLiteral("SELECT \"期首繰越\" FROM \"Mhojokamoku\" WHERE \"B_ID\"=?1 AND "
                                       "TRIM(\"kamoku_CD\")=?2 AND TRIM(\"hojo_CD\")=?3"),
                        {key.first, parts[0], parts[1]})
                      .orZero(),
                  amount.orZero())
            << key.first << ' ' << key.second.toStdString();
    }
    // The figures by hand: cash, a bank sub-account, the net assets with the year's result.
    auto bs = [&money](int unit, const char* code) {
        return money(QStringLiteral("SELECT \"期首繰越\" FROM \"Mkamoku\" WHERE \"B_ID\"=?1 AND \"code\"=?2"),
                     {unit, QString::fromLatin1(code)});
    };
    EXPECT_EQ(bs(1, "10100"), Money::fromYen(570000));
    EXPECT_EQ(bs(1, "10120"), Money::fromYen(1205000));
    EXPECT_EQ(bs(1, "30300"), Money::fromYen(1675000));
    EXPECT_EQ(bs(2, "10100"), Money::fromYen(450000));
    EXPECT_EQ(bs(0, "10100"), Money::fromYen(1020000)); // units 1 and 2, not the subtotal column
    EXPECT_EQ(bs(0, "30300"), Money::fromYen(2425000));
    EXPECT_EQ(money(QStringLiteral("SELECT \"当初予算\" FROM \"Mkamoku\" WHERE \"B_ID\"=?1 AND \"code\"=?2"),
                    {1, QStringLiteral("41310")}),
              Money::fromYen(100000));
    for (int unit = 0; unit <= 2; ++unit)
        EXPECT_TRUE(yearend::openingTotals(yearend::loadOpeningRows(fresh, unit)).agree()) << unit;

    // The journal: the lines after the boundary only, renumbered per unit.
    std::vector<std::tuple<long long, long long, QString>> lines;
    Statement j = fresh.prepare(QStringLiteral(
        "SELECT \"SNo\", \"Sub_No\", \"tekiyou1\" FROM \"denpyou1\" ORDER BY \"SNo\", \"Sub_No\""));
    while (j.step())
        lines.emplace_back(j.integer(0), j.integer(1), j.text(2).trimmed());
    const std::vector<std::tuple<long long, long long, QString>> expected = {
        {10001, 1, QStringLiteral("新年度の旅費")},
        {10001, 2, QStringLiteral("新年度の郵送")},
        {20001, 1, QStringLiteral("新年度の収益")}};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(fresh.scalar(QStringLiteral("SELECT \"会計期首\" FROM \"Head\"")).toDate(), QDate(2016, 4, 1));

    // The program folder now works on the new year and lists both.
    Session after;
    after.appDir = appDir;
    after.openProgramFolder();
    EXPECT_EQ(after.hm.scalar(QStringLiteral("SELECT \"PathName1\" FROM \"HeadM\"")).toString(),
              QStringLiteral("2016/"));
    EXPECT_EQ(after.hm.scalar(QStringLiteral("SELECT GROUP_CONCAT(\"データパス名\", '|') FROM \"PathRec\""))
                  .toString(),
              QStringLiteral("2015/|2016/"));
    EXPECT_FALSE(leftovers());
}

TEST_F(NewYear, LinesOfUnknownUnitsAreKeptAndListed) {
    session.aaa.run(
        QStringLiteral("INSERT INTO \"denpyou1\" (\"SNo\",\"Sub_No\",\"hizuke\",\"Lcode\",\"Rcode\","
                       "\"Lkingaku\",\"Rkingaku\",\"FlgT\") VALUES (250007,1,'2016-04-03','10100',"
                       "'41310',10,10,25)"));
    const yearend::NewYearResult r = yearend::rollOverToNewYear(session, QStringLiteral("2016/"), boundary());
    EXPECT_EQ(r.remainingLines, 4);
    ASSERT_EQ(r.unknownUnitLines.size(), 1);
    EXPECT_TRUE(r.unknownUnitLines[0].contains(QStringLiteral("250007")))
        << r.unknownUnitLines[0].toStdString();
    EXPECT_EQ(
        session.aaa.scalar(QStringLiteral("SELECT \"SNo\" FROM \"denpyou1\" WHERE \"FlgT\"=25")).toInt(),
        250007);
    EXPECT_EQ(session.dataPath, QStringLiteral("2016/"));
}

// A boundary before the year's last day (31 January for a year ending 31 March) leaves February
// and March in the new year and opens it with the balances of 31 January: the batch verb refuses
// it, saying so, unless --boundary-after-start is given; the roll-over itself refuses it unless
// it was accepted.
TEST_F(NewYear, ABoundaryBeforeTheYearsEndIsTakenOnlyWhenAskedFor) {
    EXPECT_FALSE(yearend::earlyBoundaryMeaning(QDate(2015, 4, 1), boundary()));
    EXPECT_FALSE(yearend::earlyBoundaryMeaning(QDate(2015, 4, 1), QDate(2016, 4, 30)));
    const auto meaning = yearend::earlyBoundaryMeaning(QDate(2015, 4, 1), QDate(2016, 1, 31));
    ASSERT_TRUE(meaning);
    EXPECT_EQ(*meaning,
              QStringLiteral("会計期末期日 2016/01/31 は前年度の会計期末 2016/03/31 より前です。"
                             "この期日で新年度更新処理を行うと、2016/02/01 から 2016/03/31 までの"
                             "仕訳は新年度（会計期首 2016/04/01）のデータに残り、新年度の期首繰越は "
                             "2016/01/31 現在の残高になります。"));

    const QString recorded = record();
    const QStringList args = {QStringLiteral("new-year"), QStringLiteral("--to"), QStringLiteral("2016/"),
                              QStringLiteral("--boundary"), QStringLiteral("2016-01-31")};
    const BatchRun refused = batch(args);
    EXPECT_EQ(refused.rc, kExitFailed);
    EXPECT_TRUE(refused.err.startsWith(*meaning)) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("--boundary-after-start")));
    EXPECT_FALSE(QFileInfo::exists(newDir));
    EXPECT_EQ(record(), recorded);
    EXPECT_THROW(yearend::rollOverToNewYear(session, QStringLiteral("2016/"), QDate(2016, 1, 31)), K9Error);
    EXPECT_FALSE(QFileInfo::exists(newDir));

    const BatchRun run = batch(args + QStringList{QStringLiteral("--boundary-after-start")});
    ASSERT_EQ(run.rc, kExitOk) << run.err.toStdString();
    Database fresh;
    fresh.open(QDir(newDir).filePath(QStringLiteral("k9.db")), Database::Kind::Data);
    // The interest of 31 March stays in the new year, and is not in its opening balance.
    EXPECT_EQ(fresh.scalar(QStringLiteral("SELECT COUNT(*) FROM \"denpyou1\"")).toInt(), 4);
    EXPECT_EQ(fresh.scalar(QStringLiteral("SELECT COUNT(*) FROM \"denpyou1\" WHERE \"hizuke\"<'2016-04-01'"))
                  .toInt(),
              1);
    EXPECT_EQ(Money::fromVariant(fresh.scalar(QStringLiteral(
                  "SELECT \"期首繰越\" FROM \"Mkamoku\" WHERE \"B_ID\"=1 AND \"code\"='10120'"))),
              Money::fromYen(1200000));
}

// The screen opens on the closing year's last day; a typed boundary that is no date is refused
// with the date as typed.
TEST_F(NewYear, ProposedBoundaryAndImpossibleDates) {
    EXPECT_EQ(yearend::proposedBoundary(session), QDate(2016, 3, 31));
    session.aaa.exec(QStringLiteral("UPDATE \"Head\" SET \"会計期首\" = NULL"));
    session.fiscalYearStart = QDate(2020, 10, 1);
    EXPECT_EQ(yearend::proposedBoundary(session), QDate(2021, 9, 30));

    EXPECT_EQ(yearend::boundaryDateProblem(2016, 3, 31), std::nullopt);
    EXPECT_EQ(yearend::boundaryDateProblem(2016, 2, 29), std::nullopt);
    EXPECT_EQ(yearend::boundaryDateProblem(2015, 2, 29),
              std::optional<QString>(QStringLiteral("会計期末期日に誤りがあります（2015年2月29日）。")));
    EXPECT_EQ(yearend::boundaryDateProblem(2016, 4, 31),
              std::optional<QString>(QStringLiteral("会計期末期日に誤りがあります（2016年4月31日）。")));
}

TEST_F(NewYear, PathsAreComparedAsFolders) {
    ASSERT_TRUE(QDir().mkpath(folders.path(QStringLiteral("taken"))));
    ASSERT_TRUE(QFile::link(oldDir, folders.path(QStringLiteral("alias"))));
    struct Case {
        const char* typed;
        const char* expected; // part of the message; empty = accepted
    };
    const Case cases[] = {
        {"", "誤り"},
        {"2015/", "前年度のデータフォルダと同じ"},
        {"2015/sub/", "その中"},
        {"alias/", "同じ"},
        {"taken/", "既に存在"},
        {"/", "既に存在"},
        {"2016/", ""},
        {"2016", ""},
        {"new\\2016\\", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto problem = yearend::newYearPathProblem(session, QString::fromUtf8(c.typed));
        if (*c.expected == 0)
            EXPECT_FALSE(problem.has_value()) << problem->toStdString();
        else
            EXPECT_TRUE(problem && problem->contains(QString::fromUtf8(c.expected)))
                << (problem ? problem->toStdString() : "accepted");
    }
    EXPECT_EQ(yearend::defaultBoundary(QDate(2015, 4, 1)), QDate(2016, 3, 31));
}

TEST_F(NewYear, AFailureAtAnyStepLeavesTheOldYearAsItWas) {
    const auto before = snapshot(oldDir);
    const QString recorded = record();
    struct Case {
        NewYearStep step;
        int unit;
    };
    const Case cases[] = {{NewYearStep::Copy, -1},   {NewYearStep::Convert, 1}, {NewYearStep::Convert, 0},
                          {NewYearStep::Verify, -1}, {NewYearStep::Move, -1},   {NewYearStep::Switch, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step) * 100 + c.unit);
        yearend::NewYearOptions options;
        options.beforeStep = [&c](NewYearStep step, int unit) {
            if (step == c.step && unit == c.unit)
                throw StoreError(QStringLiteral("disk full"));
        };
        try {
            yearend::rollOverToNewYear(session, QStringLiteral("books/2016/"), boundary(), options);
            ADD_FAILURE() << "finished";
        } catch (const K9Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("disk full"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("前年度のデータは変更されていません")));
        }
        EXPECT_EQ(snapshot(oldDir), before);
        EXPECT_FALSE(QFileInfo::exists(folders.path(QStringLiteral("books"))));
        EXPECT_EQ(record(), recorded);
        EXPECT_EQ(session.dataPath, QStringLiteral("2015/"));
    }
    // An old year that does not balance is not rolled into a new one.
    session.aaa.run(
        QStringLiteral("UPDATE \"Mkamoku\" SET \"期首繰越\"=1 WHERE \"B_ID\"=2 AND \"code\"='10100'"));
    try {
        yearend::rollOverToNewYear(session, QStringLiteral("2016/"), boundary());
        ADD_FAILURE() << "finished";
    } catch (const K9Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("会計 2「事業」の開始貸借対照表")))
            << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(newDir));
}

TEST_F(NewYear, ARollOverKilledHalfWayLeavesTheOldYearAsItWas) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const auto before = snapshot(oldDir);
    const QString recorded = record();
    for (NewYearStep at : {NewYearStep::Copy, NewYearStep::Convert, NewYearStep::Verify, NewYearStep::Move}) {
        SCOPED_TRACE(static_cast<int>(at));
        auto pullThePlug = [this, at] {
            yearend::NewYearOptions options;
            int converted = 0;
            options.beforeStep = [at, &converted](NewYearStep step, int) {
                // In the conversion the plug is pulled after two units.
                if (step == at && (at != NewYearStep::Convert || ++converted == 3))
                    std::raise(SIGKILL);
            };
            yearend::rollOverToNewYear(session, QStringLiteral("2016/"), boundary(), options);
            std::exit(0);
        };
        EXPECT_EXIT(pullThePlug(), ::testing::KilledBySignal(SIGKILL), "");
        EXPECT_EQ(snapshot(oldDir), before);
        EXPECT_FALSE(QFileInfo::exists(newDir));
        EXPECT_EQ(record(), recorded);
    }
    // The next run clears what the killed one left and completes.
    const yearend::NewYearResult r = yearend::rollOverToNewYear(session, QStringLiteral("2016/"), boundary());
    EXPECT_EQ(r.remainingLines, 3);
    EXPECT_TRUE(QFileInfo::exists(QDir(newDir).filePath(QStringLiteral("k9.db"))));
    EXPECT_FALSE(leftovers());
}

// The demo corporation's year is the roll-over of its previous year: every unit opens with the
// previous year's closing balances, and its previous-year figures are that year's results.
TEST(DemoYears, ThisYearIsTheRollOverOfThePreviousYear) {
    TempFolders folders;
    const QString appDir = folders.path(QStringLiteral("app/"));
    const DemoSummary demo = buildDemo(appDir, QDate(2026, 12, 11));
    ASSERT_EQ(demo.fiscalYearStart, QDate(2026, 4, 1));
    Session previous;
    openBatchSession(previous, appDir, QStringLiteral("demo2025/"), QDate(2026, 12, 11));
    Database current;
    current.open(demo.dataDir + QStringLiteral("k9.db"), Database::Kind::Data);
    for (int unit = 1; unit <= demo.units; ++unit) {
        SCOPED_TRACE(unit);
        selectBatchUnit(previous, unit);
        runTotals(previous, {QDate(2025, 4, 1), QDate(2026, 3, 31), 0, 0});
        Statement st =
            previous.www.prepare(QStringLiteral("SELECT TRIM(\"code\"), \"FlgB\", \"残高合計\" FROM "
                                                "\"kamoku\" WHERE \"FlgA\"=0 AND \"残高合計\"<>0"));
        int compared = 0;
        while (st.step()) {
            const QString column =
                st.integer(1) == 1 ? QStringLiteral("期首繰越") : QStringLiteral("当初予算");
            EXPECT_EQ(Money::fromVariant(
                          current.scalar(QStringLiteral("SELECT %1 FROM \"Mkamoku\" WHERE \"B_ID\"=?1 "
                                                        "AND TRIM(\"code\")=?2")
                                             .arg(quoteId(column)),
                                         {unit, st.text(0)})),
                      st.money(2))
                << st.text(0).toStdString();
            ++compared;
        }
        EXPECT_GT(compared, 10);
    }
}

// The demo's previous year has an inter-unit transfer (62210/62220, 2,000,000 in units 1 and 2),
// which its total eliminates. After the roll-over, unit 0's previous-year figures are the old
// total's figures, not the plain sums of the units, and the 再計算 of 前年度実績 on unit 0 keeps
// them so.
TEST(DemoYears, TheTotalsPreviousYearFiguresAreTheOldTotalAfterElimination) {
    TempFolders folders;
    const QString appDir = folders.path(QStringLiteral("app/"));
    const DemoSummary demo = buildDemo(appDir, QDate(2026, 12, 11));
    Session previous;
    openBatchSession(previous, appDir, QStringLiteral("demo2025/"), QDate(2026, 12, 11));
    selectBatchUnit(previous, 0);
    runTotals(previous, {QDate(2025, 4, 1), QDate(2026, 3, 31), 0, 0});
    std::map<QString, Money> oldTotal;
    Statement st = previous.www.prepare(QStringLiteral(
        "SELECT TRIM(\"code\"), \"残高合計\" FROM \"kamoku\" WHERE \"FlgB\"=2 AND \"FlgA\"=0"));
    while (st.step())
        oldTotal[st.text(0)] = st.money(1).orZero();
    EXPECT_EQ(oldTotal[QStringLiteral("62210")], Money::zero());
    EXPECT_EQ(oldTotal[QStringLiteral("62220")], Money::zero());

    Database current;
    current.open(demo.dataDir + QStringLiteral("k9.db"), Database::Kind::Data);
    auto figure = [&current](int unit, const QString& code) {
        return Money::fromVariant(
                   current.scalar(QStringLiteral("SELECT \"当初予算\" FROM \"Mkamoku\" WHERE \"B_ID\"=?1 AND "
                                                 "TRIM(\"code\")=?2"),
                                  {unit, code}))
            .orZero();
    };
    // The units keep their own side of the transfer.
    EXPECT_EQ(figure(1, QStringLiteral("62210")).format(), QStringLiteral("2,000,000"));
    EXPECT_EQ(figure(2, QStringLiteral("62220")).format(), QStringLiteral("2,000,000"));
    auto compare = [&] {
        int nonZero = 0;
        for (const auto& [code, amount] : oldTotal) {
            EXPECT_EQ(figure(0, code).format(), amount.format()) << code.toStdString();
            nonZero += amount.isZero() ? 0 : 1;
        }
        EXPECT_GT(nonZero, 10);
    };
    {
        SCOPED_TRACE("after the roll-over");
        compare();
    }
    {
        SCOPED_TRACE("after 再計算 of unit 0");
        yearend::consolidatePreviousYear(current);
        compare();
    }
}

} // namespace
} // namespace k9::test
