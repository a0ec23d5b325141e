// SPDX-License-Identifier: GPL-3.0-or-later
// Every file the program imports is read by the same strict reader, so every importer
// refuses the same malformed files: a grouped, fractional or oversized amount, junk after
// the digits, bad bytes, an unclosed or stray quote, an extra item, a line cut short, an
// empty, header-only or CR-only file. Each refusal names the file and the line, exits 1 and
// leaves the books as they were; the well-formed file of each importer, in CP932 and in
// UTF-8, is read.
#include "app/batch.h"
#include "app/batchtotals.h"
#include "store/cp932.h"
#include "support/demobatch.h"

#include <QFile>
#include <gtest/gtest.h>

namespace k9::test {
namespace {

// One importer: its verb, the header line of its file, and a line whose amount item is
// "{A}" (a well-formed file is the header and that line with {A} = `good`).
struct Importer {
    const char* name;
    QStringList args; // "{F}" stands for the file
    QByteArray header;
    QByteArray line;
    QByteArray good;
    QString snapshot; // the rows the import would change
};

const Importer kImporters[] = {
    {"Journal",
     {"import-vouchers", "--data", "demo", "--file", "{F}"},
     "\"SNo\",\"Sub_No\",\"hizuke\",\"Lcode\",\"Rcode\",\"LHcode\",\"RHcode\",\"Lkingaku\",\"Rkingaku\","
     "\"tekiyou1\",\"tekiyou2\",\"LflgS\",\"RflgS\",\"FlgT\",\"FlgU\",\"FlgV\",\"FlgW\"",
     "50001,1,\"2026/05/01\",\"10100\",\"10210\",\"\",\"\",{A},{A},\"振替\",\"\",,,1,0,0,0",
     "1000",
     QStringLiteral("SELECT COUNT(*), SUM(\"Lkingaku\") FROM \"denpyou1\"")},
    {"OpeningBalances",
     {"opening-balances", "--data", "demo", "--unit", "1", "--file", "{F}", "--allow-unbalanced"},
     "code,hojo_CD,期首繰越",
     "10100,,{A}",
     "2658400",
     QStringLiteral("SELECT \"B_ID\", \"code\", \"期首繰越\" FROM \"Mkamoku\" WHERE \"期首繰越\" IS NOT NULL "
                    "ORDER BY 1, 2")},
    {"Budget",
     {"budget-import", "--data", "demo", "--unit", "1", "--file", "{F}"},
     "code,FlgC,当初予算",
     "51210,0,{A}",
     "350000",
     QStringLiteral("SELECT \"B_ID\", \"SNo\", \"当初予算\", \"予算\" FROM \"Mkamoku2\" ORDER BY 1, 2")},
    {"AllocationRatios",
     {"allocation-import", "--data", "demo", "--file", "{F}"},
     "code,A01,A02,A03",
     "41810,{A},0,0",
     "100",
     QStringLiteral("SELECT \"code\", \"A00\", \"A01\", \"A02\", \"A03\", \"A05\" FROM \"kamoku\" "
                    "ORDER BY 1")},
};

struct Malformed {
    const char* name;
    const char* amount; // put for {A}; nullptr: the whole file is `file`
    QByteArray file;
};

const Malformed kMalformed[] = {
    {"GroupedQuoted", "\"1,000\"", {}},
    {"GroupedUnquoted", "1,000", {}},
    {"FractionOfAYen", "900000.5", {}},
    {"BeyondTwelveDigits", "900000000000000", {}},
    {"JunkAfterDigits", "50\x01", {}},
    {"BadBytes",
     "5\x80\xfd"
     "0",
     {}},
    {"UnclosedQuote", "\"12", {}},
    {"QuoteInside", "1\"2", {}},
    {"Blank", " 1 2", {}},
    {"EmptyFile", nullptr, ""},
    {"CarriageReturnsOnly", nullptr, "\r\r\n\r"},
    {"HeaderOnly", nullptr, "{H}\r\n"},
    {"CutInTheAmount", nullptr, "{H}\r\n{L4}"},
    {"NotAHeader", nullptr, "\x01\x02garbage\r\n{L}\r\n"},
};

class ImportFiles : public DemoBatchTest {
protected:
    QString write(const QByteArray& bytes) {
        const QString file = folders->path(QStringLiteral("in.csv"));
        QFile f(file);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        f.close();
        return file;
    }
    VerbRun import(const Importer& importer, const QByteArray& bytes) {
        const QString file = write(bytes);
        QStringList args = importer.args;
        args.replaceInStrings(QStringLiteral("{F}"), file);
        return run(args);
    }
    QStringList snapshot(const Importer& importer) {
        Session s;
        openBatchSession(s, appDir, QStringLiteral("demo"), kToday);
        return queryRows(s.aaa, importer.snapshot);
    }
};

// Texts of the file in CP932, as a spreadsheet writes them; the amount's bytes as they are.
QByteArray sjis(const QByteArray& utf8) {
    return cp932::encode(QString::fromUtf8(utf8));
}

QByteArray lineWith(const Importer& importer, const QByteArray& amount) {
    QByteArray line = sjis(importer.line);
    return line.replace("{A}", amount);
}

TEST_F(ImportFiles, EveryImporterRefusesTheSameMalformedFiles) {
    for (const Importer& importer : kImporters) {
        const QStringList before = snapshot(importer);
        for (const Malformed& m : kMalformed) {
            SCOPED_TRACE(std::string(importer.name) + "/" + m.name);
            QByteArray bytes;
            if (m.amount) {
                bytes = sjis(importer.header) + "\r\n" + lineWith(importer, m.amount) + "\r\n";
            } else {
                bytes = m.file;
                bytes.replace("{H}", sjis(importer.header));
                bytes.replace("{L}", lineWith(importer, importer.good));
                const QByteArray full = lineWith(importer, "42000");
                bytes.replace("{L4}", full.left(full.indexOf("42000") + 2));
            }
            const VerbRun r = import(importer, bytes);
            EXPECT_EQ(r.rc, kExitFailed) << r.err.toStdString() << r.messages.join(' ').toStdString();
            EXPECT_TRUE(r.err.startsWith(QStringLiteral("in.csv"))) << r.err.toStdString();
            EXPECT_FALSE(r.err.contains(QStringLiteral("Unknown"))) << r.err.toStdString();
            EXPECT_EQ(snapshot(importer), before);
        }
    }
}

TEST_F(ImportFiles, WellFormedFilesAreReadInEitherEncoding) {
    for (const Importer& importer : kImporters) {
        SCOPED_TRACE(importer.name);
        const QByteArray cp932 = sjis(importer.header) + "\r\n" + lineWith(importer, importer.good) + "\r\n";
        VerbRun r = import(importer, cp932);
        EXPECT_EQ(r.rc, kExitOk) << r.err.toStdString();
        const QString utf8 = cp932::decode(cp932);
        r = import(importer, QByteArray("\xEF\xBB\xBF") + utf8.toUtf8());
        EXPECT_EQ(r.rc, kExitOk) << r.err.toStdString();
    }
}

// A share for a unit outside the total (a read-only column on the screen) is refused,
// naming the line, the column and the unit; before, it made the common line vanish.
TEST_F(ImportFiles, AllocationSharesOnlyForUnitsInTheTotal) {
    const Importer& ratios = kImporters[3];
    const QStringList before = snapshot(ratios);
    const VerbRun r = import(ratios, "code,A01,A02,A03,A05\r\n41810,0,0,0,100\r\n");
    EXPECT_EQ(r.rc, kExitFailed);
    EXPECT_TRUE(r.err.contains(QStringLiteral("in.csv の 2行目 5列目（A05）"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("会計 5"))) << r.err.toStdString();
    EXPECT_EQ(snapshot(ratios), before);
    // A zero in such a column, as the export writes it, is read.
    EXPECT_EQ(import(ratios, "code,A01,A02,A03,A05\r\n41810,50,50,0,0\r\n").rc, kExitOk);
}

// A code on both an income and an expenditure line of the budget is told apart by FlgC; the
// export reads back into the same books.
TEST_F(ImportFiles, BudgetLinesByNatureAndTheRoundTrip) {
    const Importer& budget = kImporters[2];
    const QString initial =
        QStringLiteral("SELECT \"FlgC\", \"当初予算\" FROM \"Mkamoku2\" WHERE \"B_ID\"=1 AND "
                       "TRIM(\"code\")='10410' AND \"FlgA\"=0 ORDER BY 1");
    Session s;
    openBatchSession(s, appDir, QStringLiteral("demo"), kToday);
    ASSERT_EQ(queryRows(s.aaa, initial).size(), 2) << "10410 stands on both natures in the standard chart";
    VerbRun r = import(budget, sjis("code,当初予算\r\n10410,1000\r\n"));
    EXPECT_EQ(r.rc, kExitFailed);
    EXPECT_TRUE(r.err.contains(QStringLiteral("FlgC"))) << r.err.toStdString();
    r = import(budget, sjis("code,FlgC,当初予算\r\n10410,0,1000\r\n10410,1,2000\r\n"));
    ASSERT_EQ(r.rc, kExitOk) << r.err.toStdString();
    EXPECT_EQ(queryRows(s.aaa, initial), (QStringList{QStringLiteral("0|1000"), QStringLiteral("1|2000")}));

    const QString all = QStringLiteral("SELECT * FROM \"Mkamoku2\" WHERE \"B_ID\"=1 ORDER BY \"SNo\"");
    const QStringList books = queryRows(s.aaa, all);
    const QString file = folders->path(QStringLiteral("budget1.csv"));
    r = run({"budget-export", "--data", "demo", "--unit", "1", "--file", file});
    ASSERT_EQ(r.rc, kExitOk) << r.err.toStdString();
    ASSERT_EQ(import(budget, sjis("code,FlgC,当初予算,次年度予算\r\n51210,0,1,2\r\n10410,1,3,4\r\n")).rc,
              kExitOk);
    EXPECT_NE(queryRows(s.aaa, all), books);
    r = run({"budget-import", "--data", "demo", "--unit", "1", "--file", file});
    ASSERT_EQ(r.rc, kExitOk) << r.err.toStdString();
    EXPECT_EQ(queryRows(s.aaa, all), books);
}

} // namespace
} // namespace k9::test
