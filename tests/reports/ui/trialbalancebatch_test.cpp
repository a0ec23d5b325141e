// SPDX-License-Identifier: GPL-3.0-or-later
// "k9 batch trial-balance" on the demo corporation: the CSV of every unit holds the three tabs
// with agreeing check pairs, the PDF holds layout A of the three statements, and bad options
// or a refused period end with their exit codes and messages. Runs as a screen test because
// PDF output paints text, which needs a GUI application.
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

// The same setup as the quarterly batch test, with today fixed at 2026-05-10 and a helper for
// trial-balance runs.
struct Demo {
    test::TempFolders folders;
    RecordingPrompter prompter;
    QString errors;
    QTextStream err{&errors};
    const QDate today{2026, 5, 10};

    Demo() { QVERIFY(run({"demo"}) == kExitOk); }

    int run(const QStringList& args) { return runBatch(folders.appDir(), args, prompter, err, today); }

    // The period always ends 2027-03-31; from defaults to the fiscal-year start and adjusting to
    // "0", so most tests pass only unit, format and out.
    int trialBalance(int unit, const QString& format, const QString& out, const QString& from = "2026-04-01",
                     const QString& adjusting = "0") {
        return run({"trial-balance", "--data", "demo", "--unit", QString::number(unit), "--from", from,
                    "--to", "2027-03-31", "--adjusting", adjusting, "--format", format, "--out", out});
    }

    QString read(const QString& file) {
        QFile f(folders.path(file));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return cp932::decode(f.readAll());
    }
};

} // namespace

class TrialBalanceBatchTest : public QObject {
    Q_OBJECT

private slots:
    // Three variants for each of units 1 to 3 give nine data rows.
    void csvOfEveryDemoUnitHasAgreeingCheckPairs_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("adjusting");
        for (int unit = 1; unit <= 3; ++unit) {
            QTest::addRow("unit %d, year", unit) << unit << "2026-04-01"
                                                 << "0";
            QTest::addRow("unit %d, from October", unit) << unit << "2026-10-01"
                                                         << "0";
            // The row named adjusting only passes --adjusting 2.
            QTest::addRow("unit %d, adjusting only", unit) << unit << "2026-04-01"
                                                           << "2";
        }
    }
    void csvOfEveryDemoUnitHasAgreeingCheckPairs() {
        QFETCH(int, unit);
        QFETCH(QString, from);
        QFETCH(QString, adjusting);
        Demo demo;
        QCOMPARE(demo.trialBalance(unit, "csv", "tb.csv", from, adjusting), kExitOk);
        // Lines are split at CRLF.
        const QStringList lines = demo.read("tb.csv").split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(0), QStringLiteral("\"貸借対照表（試算表）\""));
        QVERIFY(lines.contains(QStringLiteral("\"正味財産増減計算書（試算表）\"")));
        QVERIFY(lines.contains(QStringLiteral("\"収支計算書(試算表）\"")));
        int pairs = 0;
        // Any line ending in 不一致 fails at once with that line as the message; lines ending in 一致
        // are counted and must come to exactly three.
        for (const QString& line : lines) {
            if (line.endsWith(QStringLiteral(",\"不一致\"")))
                QFAIL(qPrintable(line));
            if (line.endsWith(QStringLiteral(",\"一致\"")))
                ++pairs;
        }
        QCOMPARE(pairs, 3);
        // A clean run also writes nothing to the error text.
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors));
    }

    void pdfHoldsLayoutAOfTheThreeStatements() {
        Demo demo;
        QCOMPARE(demo.trialBalance(1, "pdf", "tb.pdf"), kExitOk);
        QFile f(demo.folders.path("tb.pdf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file must start with the PDF signature before its text is read.
        QVERIFY(f.read(5) == "%PDF-");
        const QString text = test::pdfText(f.fileName());
        QVERIFY2(!text.isEmpty(), "pdftotext gave no text (scripts/deps.sh installs poppler-utils)");
        QVERIFY(text.contains(QStringLiteral("試算表（貸借対照表）")));
        QVERIFY(text.contains(QStringLiteral("試算表（正味財産増減計算書）")));
        QVERIFY(text.contains(QStringLiteral("試算表（収支計算書）")));
        // A "1 / 1" footer shows a statement printed on a single page.
        QVERIFY(text.contains(QStringLiteral("1 / 1")));
    }

    // Every report verb writes xlsx through the same writer as "エクセル出力": one sheet per
    // table, the grid's captions, amounts as numbers.
    void everyReportVerbWritesXlsx_data() {
        // Each row gives the verb with its own extra options, the sheet count and a caption sheet
        // 1 must hold; the monthly tab caption starts with a space and is compared exactly.
        QTest::addColumn<QStringList>("verb");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<QString>("caption");
        QTest::newRow("trial balance") << QStringList{"trial-balance"} << 3 << "科目名";
        QTest::newRow("statements") << QStringList{"statements"} << 3 << "科　目　名";
        QTest::newRow("ledger") << QStringList{"ledger", "--account", "10100"} << 1 << "伝票番号";
        QTest::newRow("monthly") << QStringList{"monthly", "--view", "cumulative"} << 3 << "科目名";
        QTest::newRow("monthly tab") << QStringList{"monthly", "--tab", "cf"} << 1 << " 26年04月";
    }
    void everyReportVerbWritesXlsx() {
        QFETCH(QStringList, verb);
        QFETCH(int, sheets);
        QFETCH(QString, caption);
        Demo demo;
        const QString file = demo.folders.path("report.xlsx");
        // The monthly totals start at the fiscal-year start and take no --from.
        const QStringList from =
            verb.first() == QLatin1String("monthly") ? QStringList() : QStringList{"--from", "2026-04-01"};
        // Arguments are verb, --data demo --unit 1, then --from unless the verb is monthly, then a
        // period end of 2027-03-31 and xlsx output to file.
        QCOMPARE(demo.run(verb + QStringList{"--data", "demo", "--unit", "1"} + from +
                          QStringList{"--to", "2027-03-31", "--format", "xlsx", "--out", file}),
                 kExitOk);
        const QByteArray workbook = test::zipPart(file, "xl/workbook.xml");
        // Each sheet has one <sheet element in xl/workbook.xml, so counting "<sheet " counts the
        // sheets.
        QCOMPARE(workbook.count("<sheet "), sheets);
        bool found = false;
        bool number = false;
        // found records whether the caption appears in sheet 1 and number whether any of its cells
        // is numeric.
        for (const auto& [ref, cell] : test::readCells(file, 1)) {
            found = found || cell.value == caption;
            number = number || cell.number;
        }
        QVERIFY2(found, qPrintable(caption));
        QVERIFY(number);
    }

    void badOptionsAreRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // base ends with --to, so each row that uses it supplies the date first.
        const QStringList base = {"trial-balance", "--data",     "demo", "--unit", "1",
                                  "--from",        "2026-04-01", "--to"};
        // "xls" is not among the accepted formats.
        QTest::newRow("format") << (base + QStringList{"2027-03-31", "--format", "xls", "--out", "x"})
                                << kExitUsage << "--format は csv、pdf、xlsx のいずれかで指定してください。";
        // The same arguments with no --out.
        QTest::newRow("out") << (base + QStringList{"2027-03-31", "--format", "csv"}) << kExitUsage
                             << "--out FILE を指定してください。";
        // A start after the end is refused with kExitFailed; the empty message means only that
        // some error text must be written.
        QTest::newRow("period refused")
            << QStringList{"trial-balance", "--data",     "demo", "--unit",     "1",
                           "--from",        "2026-06-01", "--to", "2026-05-01", "--format",
                           "csv",           "--out",      "x.csv"}
            << kExitFailed << "";
        QTest::newRow("monthly view")
            << QStringList{"monthly", "--data", "demo",     "--unit", "1",     "--to", "2026-09-30",
                           "--view",  "sum",    "--format", "csv",    "--out", "x.csv"}
            << kExitUsage << "--view は delta、cumulative のいずれかで指定してください。指定された値: sum";
        // --adjusting 2 is accepted by trial-balance above but refused by monthly.
        QTest::newRow("monthly adjusting only")
            << QStringList{"monthly",     "--data", "demo",     "--unit", "1",     "--to", "2026-09-30",
                           "--adjusting", "2",      "--format", "csv",    "--out", "x.csv"}
            << kExitUsage << "--adjusting は 0、1 のいずれかで指定してください。指定された値: 2";
    }
    void badOptionsAreRefused() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        Demo demo;
        QCOMPARE(demo.run(args), code);
        // Every refusal writes something to the error text.
        QVERIFY(!demo.errors.isEmpty());
        // An empty message skips the content check.
        if (!message.isEmpty())
            QVERIFY2(demo.errors.contains(message), qPrintable(demo.errors));
        QVERIFY(!QFile::exists(demo.folders.path("x.csv")));
    }
};

QTEST_MAIN(TrialBalanceBatchTest)
#include "trialbalancebatch_test.moc"
