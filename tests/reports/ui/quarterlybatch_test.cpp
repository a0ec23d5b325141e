// SPDX-License-Identifier: GPL-3.0-or-later
// "k9 batch quarterly" on the demo corporation: the second quarter of every unit and of the
// total holds figures in both quarters, the CSV holds the three tabs, the PDF the printed
// 定期報告書 of the three statements, xlsx one sheet a tab, and bad options are refused
// before anything is written. Runs as a screen test because PDF output paints text.
#include "app/batch.h"
#include "store/cp932.h"
#include "store/prompter.h"
#include "support/fixture.h"
#include "support/xlsxread.h"

#include <QFile>
#include <QTextStream>
#include <QtTest>

using namespace k9;

namespace {

// Each test builds its own Demo, so every test starts from fresh folders, an empty error text and
// a fixed today of 2026-12-11 that runBatch receives in place of the clock.
struct Demo {
    test::TempFolders folders;
    RecordingPrompter prompter;
    QString errors;
    // The batch writes its messages to this stream, which appends them to errors, so tests read
    // refusals and warnings from that string.
    QTextStream err{&errors};
    const QDate today{2026, 12, 11};

    // The "demo" verb runs first because every quarterly call below reads --data demo.
    Demo() { QVERIFY(run({"demo"}) == kExitOk); }

    int run(const QStringList& args) { return runBatch(folders.appDir(), args, prompter, err, today); }

    // Options in `more` land between --quarter and --format; for example quarterly(1, "3", "xlsx",
    // file, {"--tab", "cf"}) runs quarterly --data demo --unit 1 --quarter 3 --tab cf --format
    // xlsx --out file.
    int quarterly(int unit, const QString& quarter, const QString& format, const QString& out,
                  const QStringList& more = {}) {
        return run(QStringList{"quarterly", "--data", "demo", "--unit", QString::number(unit), "--quarter",
                               quarter} +
                   more + QStringList{"--format", format, "--out", out});
    }

    // A file that cannot be opened reads as an empty string, so a missing output shows up as
    // failed comparisons on its lines; the bytes are decoded from CP932.
    QString read(const QString& file) {
        QFile f(folders.path(file));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return cp932::decode(f.readAll());
    }
};

// The CSV line of `code` in the table titled `title`, split at commas (no field of these lines
// holds one).
QStringList lineOf(const QStringList& lines, const QString& title, const QString& code) {
    // inTable is true only while the last title line seen was `title`.
    bool inTable = false;
    for (const QString& line : lines) {
        // A title line is quoted and holds no comma, while the column header and data lines hold
        // commas. Every title line resets inTable, so a code that also appears in a later table is
        // not matched there.
        if (line.startsWith(QLatin1Char('"')) && !line.contains(QLatin1Char(',')))
            inTable = line == QLatin1Char('"') + title + QLatin1Char('"');
        else if (inTable && line.startsWith(QLatin1Char('"') + code + QLatin1Char('"')))
            return line.split(QLatin1Char(','));
    }
    // An empty list is returned when the code is not in that table, which the caller's size check
    // then reports.
    return {};
}

} // namespace

class QuarterlyBatchTest : public QObject {
    Q_OBJECT

private slots:
    // Units 1 to 3 and unit 0, the total, are written in turn to the same q.csv, each run
    // replacing the last.
    void secondQuarterOfEveryUnitAndTheTotal() {
        Demo demo;
        for (int unit : {1, 2, 3, 0}) {
            QCOMPARE(demo.quarterly(unit, "2", "csv", "q.csv"), kExitOk);
            // Lines are split at CRLF.
            const QStringList lines = demo.read("q.csv").split(QStringLiteral("\r\n"));
            QCOMPARE(lines.value(0), QStringLiteral("\"貸借対照表\""));
            QCOMPARE(lines.value(1),
                     QStringLiteral("\"科目ｺｰﾄﾞ\",\"科目名\",\"前年度繰越\",\"前四半期①\",\"当四半期②\","
                                    "\"差異②－①\",\"前四半期末\",\"当四半期末\""));
            QVERIFY(lines.contains(QStringLiteral("\"正味財産増減計算書\"")));
            QVERIFY(lines.contains(QStringLiteral("\"収支計算書\"")));
            // 資産合計 moves in both quarters, and its end of the quarter before plus this
            // quarter's movement is its end of this quarter.
            const QStringList assets = lineOf(lines, QStringLiteral("貸借対照表"), QStringLiteral("10990"));
            // Eight fields match the eight column captions checked above; the joined line is
            // printed when the count differs.
            QVERIFY2(assets.size() == 8, qPrintable(assets.join(QLatin1Char('|'))));
            QVERIFY2(!assets[3].isEmpty() && !assets[4].isEmpty(), qPrintable(assets.join(QLatin1Char('|'))));
            // Index 3 is 前四半期①, 4 当四半期②, 5 差異②－①, 6 前四半期末 and 7 当四半期末; for example an end of 1,000
            // before and a movement of 300 must give an end of 1,300.
            QCOMPARE(assets[6].toLongLong() + assets[4].toLongLong(), assets[7].toLongLong());
            // The difference column is ② minus ①, e.g. 200 − 300 = −100.
            QCOMPARE(assets[4].toLongLong() - assets[3].toLongLong(), assets[5].toLongLong());
        }
        // The error text is checked once after all four units, so a message from any of them fails
        // the test.
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors));
    }

    void pdfHoldsThePeriodicReportOfTheThreeStatements() {
        Demo demo;
        QCOMPARE(demo.quarterly(1, "2", "pdf", "q.pdf"), kExitOk);
        // An empty text is reported as the missing pdftotext tool rather than as missing titles.
        const QString text = test::pdfText(demo.folders.path("q.pdf"));
        QVERIFY2(!text.isEmpty(), "pdftotext gave no text (scripts/deps.sh installs poppler-utils)");
        for (const char* title : {"定期報告書", "貸借対照表", "損益計算書", "収支計算書"})
            QVERIFY2(text.contains(QString::fromUtf8(title)), title);
        // Quarter "2" is printed as 第二期.
        QVERIFY(text.contains(QStringLiteral("第二期")));
        QVERIFY(text.contains(QStringLiteral("当四半期末")));
    }

    // Without --tab all three tabs give three sheets; --tab cf and --tab pl each give one sheet,
    // told apart by a caption only that sheet holds.
    void xlsxHasASheetPerTab_data() {
        QTest::addColumn<QStringList>("more");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<QString>("caption");
        QTest::newRow("three tabs") << QStringList{} << 3 << "前年度繰越";
        QTest::newRow("fund statement") << QStringList{"--tab", "cf"} << 1 << "番号";
        QTest::newRow("activity") << QStringList{"--tab", "pl"} << 1 << "当四半期累計";
    }
    void xlsxHasASheetPerTab() {
        QFETCH(QStringList, more);
        QFETCH(int, sheets);
        QFETCH(QString, caption);
        Demo demo;
        const QString file = demo.folders.path("q.xlsx");
        QCOMPARE(demo.quarterly(1, "3", "xlsx", file, more), kExitOk);
        // Each sheet has one <sheet element in xl/workbook.xml, so counting "<sheet " counts the
        // sheets.
        QCOMPARE(test::zipPart(file, "xl/workbook.xml").count("<sheet "), sheets);
        bool found = false;
        bool number = false;
        // Over the cells of sheet 1, found records whether the expected caption appears and number
        // whether any cell is numeric.
        for (const auto& [ref, cell] : test::readCells(file, 1)) {
            found = found || cell.value == caption;
            number = number || cell.number;
        }
        QVERIFY2(found, qPrintable(caption));
        QVERIFY(number);
    }

    void badOptionsAreRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        const QStringList base = {"quarterly", "--data", "demo", "--unit", "1"};
        // This row checks the whole message, including the rejected value 5.
        QTest::newRow("quarter 5") << (base +
                                       QStringList{"--quarter", "5", "--format", "csv", "--out", "x.csv"})
                                   << "--quarter は 1、2、3、4 のいずれかで指定してください。指定された値: 5";
        // The other rows only check that the message names the offending option.
        QTest::newRow("no quarter") << (base + QStringList{"--format", "csv", "--out", "x.csv"})
                                    << "--quarter";
        // quarterly refuses an explicit period end; --to must be named in the message.
        QTest::newRow("a period") << (base + QStringList{"--quarter", "1", "--to", "2026-09-30", "--format",
                                                         "csv", "--out", "x.csv"})
                                  << "--to";
        // A unit number the demo data does not accept.
        QTest::newRow("unit 20") << QStringList{"quarterly", "--data",    "demo", "--unit",
                                                "20",        "--quarter", "1",    "--format",
                                                "csv",       "--out",     "x.csv"}
                                 << "--unit";
    }
    void badOptionsAreRefused() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        Demo demo;
        // Every row must end with the usage exit code.
        QCOMPARE(demo.run(args), kExitUsage);
        QVERIFY2(demo.errors.contains(message), qPrintable(demo.errors));
        // No output file may exist, since the options are refused before anything is written.
        QVERIFY(!QFile::exists(demo.folders.path("x.csv")));
    }
};

QTEST_MAIN(QuarterlyBatchTest)
#include "quarterlybatch_test.moc"
