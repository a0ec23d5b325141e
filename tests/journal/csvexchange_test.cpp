// SPDX-License-Identifier: GPL-3.0-or-later
// The exchanges of the journal with files and with other data folders: the journal CSV
// (overwrite and append) and the office layout over a table of files (quotes, commas and line
// breaks in texts, CP932 and UTF-8, gaps in line numbers, a voucher shrinking on overwrite, a
// voucher of another unit, a broken voucher), each with the journal it leaves, or the journal
// untouched where the file is refused; the round trip of generated journals (export, import
// into an empty year, the same journal); the unit data exchange between two data folders
// (other corporation, other year, the same folder, a voucher number taken, a voucher the
// receiving chart refuses: nothing changed); the conversion files with the books untouched.
#include "journal/conversionexport.h"
#include "journal/journalimport.h"
#include "journal/officecsv.h"
#include "journal/unitexchange.h"
#include "journal/voucherstore.h"
#include "journalfixture.h"
#include "store/cp932.h"
#include "store/csv.h"
#include "store/yearheader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace k9::test {
namespace {

// The seventeen quoted column names ending in CR LF; every import case puts it before its lines,
// and the export test compares the written file's first line with it.
const char* const kHeader =
    "\"SNo\",\"Sub_No\",\"hizuke\",\"Lcode\",\"Rcode\",\"LHcode\",\"RHcode\",\"Lkingaku\","
    "\"Rkingaku\",\"tekiyou1\",\"tekiyou2\",\"LflgS\",\"RflgS\",\"FlgT\",\"FlgU\",\"FlgV\","
    "\"FlgW\"\r\n";

// Books of one corporation and year: the journal fixture's chart with its year header.
struct Books : JournalFixture {
    // The defaults give every Books the same corporation and year start, which the folder
    // exchanges accept; the owner stamp is the session's program code, and the year start is also
    // copied into the session.
    explicit Books(const QString& corporation = QStringLiteral("社団法人テスト会"),
                   QDate start = QDate(2015, 4, 1), int numbering = kSingleSerial) {
        YearHeader h;
        h.corporationName = corporation;
        h.fiscalYearStart = start;
        h.voucherNumbering = numbering;
        h.ownerStamp = session.programCode;
        writeYearHeader(session.aaa, h);
        session.fiscalYearStart = start;
    }
    // The journal as "SNo|Sub_No|FlgT|Lcode|Lkingaku|Rcode|Rkingaku|tekiyou1".
    QStringList journal() {
        // queryRows joins each row's fields with '|' and, as the expectations show, writes a null
        // field as ∅.
        return queryRows(session.aaa, "SELECT SNo, Sub_No, FlgT, Lcode, Lkingaku, Rcode, Rkingaku, tekiyou1 "
                                      "FROM denpyou1 ORDER BY SNo, Sub_No");
    }
    // Every column, for tests that compare whole tables before and after.
    QStringList everything() { return queryRows(session.aaa, "SELECT * FROM denpyou1 ORDER BY SNo, Sub_No"); }
    // Voucher 1 of unit 1 with two lines, voucher 2 of unit 2 with one.
    void standardJournal() {
        // The arguments run voucher number, line number, unit, debit code and amount, credit code
        // and amount, matching the first seven fields of journal().
        addLine(1, 1, 1, "52100", 1000, "11100", 1000);
        addLine(1, 2, 1, "52100", 500, "11100", 500);
        addLine(2, 1, 2, "11100", 800, "71100", 800);
    }
};

enum class Encoding { Cp932, Utf8 };

// CP932 goes through the project's encoder; UTF-8 is written without a byte order mark.
QByteArray encoded(const QString& text, Encoding e) {
    return e == Encoding::Cp932 ? cp932::encode(text) : text.toUtf8();
}

TEST(JournalCsvExchange, FilesGiveTheJournalTheyDescribeOrLeaveItUntouched) {
    // The standard journal in journal()'s format: what every refused case must leave behind.
    const QStringList untouched = {"1|1|1|52100|1000|11100|1000|∅", "1|2|1|52100|500|11100|500|∅",
                                   "2|1|2|11100|800|71100|800|∅"};
    // Overwrite replaces the file's voucher numbers whole, so voucher 1's two lines become one;
    // append renumbers from the next free number and closes gaps in line numbers, while overwrite
    // keeps them; a unit filter drops other units' lines; one unbalanced voucher or unknown
    // account refuses the whole file, good vouchers included.
    const struct Case {
        const char* name;
        const char* lines; // after the header, CR LF between lines
        Encoding encoding;
        JournalImportMode mode;
        std::optional<int> unit;
        QStringList journal; // empty: refused, the journal untouched
    } cases[] = {
        {"a comma and quotes in a description, the voucher shrinking on overwrite",
         "1,1,\"2015/05/01\",\"52100\",\"11100\",\"\",\"\",300,300,\"電気代, \"\"4月\"\"\",\"\",,,1,,,",
         Encoding::Cp932,
         JournalImportMode::Overwrite,
         std::nullopt,
         {"1|1|1|52100|300|11100|300|電気代, \"4月\"", "2|1|2|11100|800|71100|800|∅"}},
        {"the same file in UTF-8",
         "1,1,\"2015/05/01\",\"52100\",\"11100\",\"\",\"\",300,300,\"電気代, \"\"4月\"\"\",\"\",,,1,,,",
         Encoding::Utf8,
         JournalImportMode::Overwrite,
         std::nullopt,
         {"1|1|1|52100|300|11100|300|電気代, \"4月\"", "2|1|2|11100|800|71100|800|∅"}},
        {"blanks kept in a description, a new voucher number added",
         "7,1,\"2015/05/02\",\"52100\",\"11100\",\"\",\"\",10,10,\" 前 後 \",\"\",,,3,,,", Encoding::Cp932,
         JournalImportMode::Overwrite, std::nullopt,
         untouched + QStringList{"7|1|3|52100|10|11100|10| 前 後 "}},
        {"a line break inside a quoted description",
         "1,1,\"2015/05/01\",\"52100\",\"11100\",\"\",\"\",300,300,\"電気\r\n代\",\"\",,,1,,,",
         Encoding::Cp932,
         JournalImportMode::Overwrite,
         std::nullopt,
         {}},
        {"a quote not closed",
         "1,1,\"2015/05/01\",\"52100\",\"11100\",\"\",\"\",300,300,\"電気代,,,1,,,",
         Encoding::Cp932,
         JournalImportMode::Overwrite,
         std::nullopt,
         {}},
        {"gaps in line numbers kept on overwrite",
         "5,2,\"2015/05/01\",\"52100\",\"\",\"\",\"\",40,,\"a\",\"\",,,1,,,\r\n"
         "5,9,\"2015/05/01\",\"\",\"11100\",\"\",\"\",,40,\"b\",\"\",,,1,,,",
         Encoding::Cp932, JournalImportMode::Overwrite, std::nullopt,
         untouched + QStringList{"5|2|1|52100|40|∅|∅|a", "5|9|1|∅|∅|11100|40|b"}},
        {"gaps in line numbers closed on append, the next numbers taken",
         "5,2,\"2015/05/01\",\"52100\",\"\",\"\",\"\",40,,\"a\",\"\",,,1,,,\r\n"
         "5,9,\"2015/05/01\",\"\",\"11100\",\"\",\"\",,40,\"b\",\"\",,,1,,,\r\n"
         "6,1,\"2015/05/03\",\"11100\",\"71100\",\"\",\"\",9,9,\"c\",\"\",,,2,,,",
         Encoding::Utf8, JournalImportMode::Append, std::nullopt,
         untouched + QStringList{"3|1|1|52100|40|∅|∅|a", "3|2|1|∅|∅|11100|40|b", "4|1|2|11100|9|71100|9|c"}},
        {"append for one unit leaves the other unit's lines out",
         "1,1,\"2015/05/01\",\"52100\",\"11100\",\"\",\"\",20,20,\"x\",\"\",,,1,,,\r\n"
         "2,1,\"2015/05/01\",\"52100\",\"11100\",\"\",\"\",30,30,\"y\",\"\",,,2,,,",
         Encoding::Cp932, JournalImportMode::Append, 2, untouched + QStringList{"3|1|2|52100|30|11100|30|y"}},
        {"overwrite for one unit never replaces another unit's voucher",
         "2,1,\"2015/05/01\",\"52100\",\"11100\",\"\",\"\",30,30,\"y\",\"\",,,1,,,",
         Encoding::Cp932,
         JournalImportMode::Overwrite,
         1,
         {}},
        {"an unbalanced voucher refuses the whole file",
         "8,1,\"2015/05/01\",\"52100\",\"11100\",\"\",\"\",30,30,\"ok\",\"\",,,1,,,\r\n"
         "9,1,\"2015/05/01\",\"52100\",\"11100\",\"\",\"\",30,31,\"bad\",\"\",,,1,,,",
         Encoding::Cp932,
         JournalImportMode::Overwrite,
         std::nullopt,
         {}},
        {"an unknown account on append refuses the whole file",
         "8,1,\"2015/05/01\",\"52100\",\"11100\",\"\",\"\",30,30,\"ok\",\"\",,,1,,,\r\n"
         "9,1,\"2015/05/01\",\"59999\",\"11100\",\"\",\"\",30,30,\"bad\",\"\",,,1,,,",
         Encoding::Cp932,
         JournalImportMode::Append,
         std::nullopt,
         {}},
    };
    // Each case runs on fresh books holding the standard journal, so no case sees another's
    // import.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Books books;
        books.standardJournal();
        // The header, the case's lines and a final CR LF are joined as text and only then encoded,
        // so the header is in the same encoding as the lines.
        const QByteArray file = encoded(
            QString::fromUtf8(kHeader) + QString::fromUtf8(c.lines) + QStringLiteral("\r\n"), c.encoding);
        // Mode, an optional unit filter where nullopt takes every unit, and the voucher numbering.
        JournalImportOptions options{c.mode, c.unit, kSingleSerial};
        // A refused file must throw and leave the journal exactly as it was: nothing from it is
        // written, not even its good vouchers.
        if (c.journal.isEmpty()) {
            EXPECT_THROW(importJournalCsv(books.session.aaa, file, options), JournalImportError);
            EXPECT_EQ(books.journal(), untouched);
        } else {
            const JournalImportResult r = importJournalCsv(books.session.aaa, file, options);
            EXPECT_EQ(books.journal(), c.journal);
            // A file of plain ASCII reads the same in either encoding.
            if (QString::fromUtf8(c.lines) != QString::fromLatin1(c.lines)) {
                EXPECT_EQ(r.encoding,
                          c.encoding == Encoding::Cp932 ? FileEncoding::Cp932 : FileEncoding::Utf8);
            }
        }
    }
}

TEST(JournalCsvExchange, AppendNumbersEachVoucherInItsUnitsBlock) {
    Books books(QStringLiteral("社団法人テスト会"), QDate(2015, 4, 1), kSerialPerUnit);
    books.addLine(10012, 1, 1, "52100", 1000, "11100", 1000);
    const QByteArray file = cp932::encode(
        QString::fromUtf8(kHeader) +
        QStringLiteral("5,1,\"2015/05/01\",\"52100\",\"11100\",\"\",\"\",1,1,\"\",\"\",,,1,,,\r\n"
                       "6,3,\"2015/05/01\",\"52100\",\"11100\",\"\",\"\",2,2,\"\",\"\",,,1,,,\r\n"
                       "6,4,\"2015/05/01\",\"52100\",\"11100\",\"\",\"\",3,3,\"\",\"\",,,1,,,\r\n"));
    const JournalImportResult r =
        importJournalCsv(books.session.aaa, file, {JournalImportMode::Append, 1, kSerialPerUnit});
    EXPECT_EQ(r.firstNumber, 10013);
    EXPECT_EQ(r.lastNumber, 10014);
    EXPECT_EQ(books.journal(),
              (QStringList{"10012|1|1|52100|1000|11100|1000|∅", "10013|1|1|52100|1|11100|1|∅",
                           "10014|1|1|52100|2|11100|2|∅", "10014|2|1|52100|3|11100|3|∅"}));
    // The summary names the range of numbers given, written with a wave dash between them.
    EXPECT_NE(journalImportSummary(r).indexOf(QStringLiteral("10013～10014")), -1);
}

// A journal of random vouchers of units 1..3 with descriptions full of commas, quotes and blanks.
void generateJournal(Books& books, std::mt19937& random) {
    // Pieces chosen to strain CSV quoting: commas, single and doubled quotes, blanks of both
    // widths, and half-width and full-width characters.
    const QString pieces[] = {"a", "Z", "1", " ", ",", "\"", "　", "漢", "ｱ", "・", "'", "%", "\"\"", "，"};
    // Returns 0 to n - 1 from the generator by modulo.
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto text = [&] {
        QString t;
        const int n = pick(12);
        for (int i = 0; i < n; ++i)
            t += pieces[pick(static_cast<int>(std::size(pieces)))];
        // An empty text is stored as null rather than as an empty string, so the round trip must
        // keep nulls apart from texts.
        return t.isEmpty() ? QVariant() : QVariant(t);
    };
    // Null one time in three, otherwise 0 to hi.
    auto flag = [&](int hi) { return pick(3) == 0 ? QVariant() : QVariant(pick(hi + 1)); };
    // Between 1 and 80 vouchers, with gaps of 1 to 3 in their numbers and 1 to 2 in line numbers,
    // so the import must keep numbers exactly as written.
    const int vouchers = 1 + pick(80);
    int sNo = 0;
    for (int v = 0; v < vouchers; ++v) {
        sNo += 1 + pick(3);
        const int unit = 1 + pick(3);
        const QDate date = QDate(2015, 4, 1).addDays(pick(365));
        const QVariant u = flag(1), w = flag(1);
        const int lines = 1 + pick(4);
        int subNo = 0;
        for (int l = 0; l < lines; ++l) {
            subNo += 1 + pick(2);
            // From 1 to 1,000,000 yen.
            const long long yen = 1 + pick(1'000'000);
            const int kind = pick(3);
            const bool compound = kind == 2;
            // An amount is stored only on a side that has a code, so each half of a compound pair
            // leaves the other side's code and amount null.
            auto row = [&](const QVariant& lcode, const QVariant& lhcode, const QVariant& rcode, int sub) {
                books.session.aaa.insertRow("denpyou1",
                                            {{"SNo", sNo},
                                             {"Sub_No", sub},
                                             {"hizuke", date},
                                             {"Lcode", lcode},
                                             {"Rcode", rcode},
                                             {"LHcode", lhcode},
                                             {"Lkingaku", lcode.isNull() ? QVariant() : QVariant(yen)},
                                             {"Rkingaku", rcode.isNull() ? QVariant() : QVariant(yen)},
                                             {"tekiyou1", text()},
                                             {"tekiyou2", text()},
                                             {"FlgT", unit},
                                             {"FlgU", u},
                                             {"FlgV", w},
                                             {"FlgW", flag(2)}});
            };
            // A compound line is written as a debit-only row and a credit-only row under
            // consecutive line numbers.
            if (compound) {
                row(QStringLiteral("52100"), {}, {}, subNo);
                subNo += 1;
                row({}, {}, QStringLiteral("11100"), subNo);
            } else if (kind == 1) {
                // Account 11200 with sub-account "001" or "002" in LHcode, credited to 71100.
                row(QStringLiteral("11200"), QStringLiteral("00%1").arg(1 + pick(2)), QStringLiteral("71100"),
                    subNo);
            } else {
                row(QStringLiteral("52100"), {}, QStringLiteral("11100"), subNo);
            }
        }
    }
}

TEST(JournalCsvExchange, GeneratedJournalsRoundTripThroughTheFileUnchanged) {
    // A fixed seed makes every run generate the same eight journals, so a failure can be replayed.
    std::mt19937 random(20261214);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        Books from;
        generateJournal(from, random);
        // The range 0 to 999999 takes in every generated voucher; numbers reach at most 240.
        const QByteArray file = journalCsv(from.session.aaa, 0, 999999).bytes();
        Books into;
        // Importing into empty books must restore every column of every row, gaps in numbers,
        // nulls and flags included.
        importJournalCsv(into.session.aaa, file);
        ASSERT_EQ(into.everything(), from.everything());
        // The file written again from the imported journal is the same file, byte for byte.
        EXPECT_EQ(journalCsv(into.session.aaa, 0, 999999).bytes(), file);
    }
}

// Vouchers 10001 of unit 1 and 10002 of unit 3 lie inside the range 10001 to 19999; 20001 and the
// standard vouchers 1 and 2 lie outside it and must be left out.
TEST(JournalCsvExchange, ExportWritesTheNumberRangeOfEveryUnitToTheFile) {
    Books books;
    books.standardJournal();
    books.addLine(10001, 1, 1, "52100", 7, "11100", 7);
    books.addLine(10002, 1, 3, "52100", 8, "11100", 8);
    books.addLine(20001, 1, 2, "52100", 9, "11100", 9);
    const QString file = books.folders.path("range.csv");
    ASSERT_TRUE(exportJournalCsv(books.session.aaa, 10001, 19999, file, books.prompter));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Splitting on '\n' leaves each '\r' at the end of its piece, which is why the header compares
    // after adding '\n' back.
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_EQ(lines.size(), 4); // header, two lines, the empty rest after the last CR LF
    EXPECT_EQ(lines[0] + '\n', QByteArray(kHeader));
    EXPECT_TRUE(lines[1].startsWith("10001,1,\"2015/05/01\",\"52100\",\"11100\",\"\",\"\",7,7,"));
    EXPECT_TRUE(lines[2].startsWith("10002,1,"));
}

// The office layout: "部門コード,部門名,年月日,借方コード,借方科目,借方金額,貸方コード,貸方科目,貸方金額,
// 摘要名１,読込列,伝票番号,枝番".
TEST(OfficeCsvExchange, VouchersAreGroupedByTheFilesNumberAndNumberedByTheNumbering) {
    // The office layout's header, joined with commas and without quotes.
    const QString header = officeCsvLabels().join(u',') + QStringLiteral("\r\n");
    // With numbers in the file, A7 and A8 become vouchers 3 and 4 after the standard journal's 1
    // and 2, with lines counted from 1; without numbers, each change of date starts a voucher, and
    // unit 2's line and the line with 読込列 filled are dropped, so the 05/02 line leaves no trace.
    const struct Case {
        const char* name;
        const char* lines;
        Encoding encoding;
        QStringList added; // empty: refused, the journal untouched
    } cases[] = {
        {"the file's voucher numbers group the lines, line numbers restart per voucher",
         "1,,2015/05/01,52100,,100,11100,,100,\"電気代, 4月\",,A7,1\r\n"
         "1,,2015/05/01,52100,,50,11100,,50,\"ガス\"\"代\"\"\",,A7,2\r\n"
         "1,,2015/05/01,11100,,70,71100,,70,会費,,A8,1\r\n",
         Encoding::Cp932,
         {"3|1|1|52100|100|11100|100|電気代, 4月", "3|2|1|52100|50|11100|50|ガス\"代\"",
          "4|1|1|11100|70|71100|70|会費"}},
        {"without numbers a change of date starts a voucher; other units and filled 読込列 left out",
         "1,,2015/05/01,52100,,100,,,,a,,,\r\n"
         "1,,2015/05/01,,,,11100,,100,b,,,\r\n"
         "2,,2015/05/01,52100,,5,11100,,5,other unit,,,\r\n"
         "1,,2015/05/02,52100,,9,11100,,9,taken,1,,\r\n"
         "1,,2015/05/03,52100,,6,11100,,6,c,,,\r\n",
         Encoding::Utf8,
         {"3|1|1|52100|100|∅|∅|a", "3|2|1|∅|∅|11100|100|b", "4|1|1|52100|6|11100|6|c"}},
        {"an unbalanced voucher refuses the file",
         "1,,2015/05/01,52100,,100,11100,,90,a,,1,1\r\n",
         Encoding::Cp932,
         {}},
        {"an empty date refuses the file", "1,,,52100,,100,11100,,100,a,,1,1\r\n", Encoding::Cp932, {}},
        {"a grouped amount refuses the file",
         "1,,2015/05/01,52100,,\"1,000\",11100,,1000,a,,1,1\r\n",
         Encoding::Cp932,
         {}},
    };
    const QStringList untouched = {"1|1|1|52100|1000|11100|1000|∅", "1|2|1|52100|500|11100|500|∅",
                                   "2|1|2|11100|800|71100|800|∅"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Books books;
        books.standardJournal();
        const QByteArray file = encoded(header + QString::fromUtf8(c.lines), c.encoding);
        if (c.added.isEmpty()) {
            // Every case imports into unit 1 under the single serial numbering.
            EXPECT_THROW(importOfficeCsv(books.session.aaa, file, 1, kSingleSerial), JournalImportError);
            EXPECT_EQ(books.journal(), untouched);
        } else {
            const OfficeImportResult r = importOfficeCsv(books.session.aaa, file, 1, kSingleSerial);
            EXPECT_EQ(books.journal(), untouched + c.added);
            // The summary begins with the count of lines added, three and three in the two
            // accepted cases.
            EXPECT_TRUE(officeImportSummary(r).startsWith(
                QStringLiteral("仕訳件数【%1】のデータ読込が完了しました。").arg(c.added.size())));
        }
    }
}

// Every text field is quoted and every number bare; the unit code 2 leads the line and the account
// names are written empty.
TEST(OfficeCsvExchange, ExportWritesTheThirteenColumnsAndPerUnitNumberingIsFollowed) {
    Books books(QStringLiteral("社団法人テスト会"), QDate(2015, 4, 1), kSerialPerUnit);
    books.addLine(20001, 1, 2, "52100", 1000, "11100", 1000);
    const QByteArray bytes = officeCsv(books.session.aaa, 0, 999999).bytes();
    EXPECT_EQ(
        cp932::decode(bytes),
        QStringLiteral(
            "\"部門コード\",\"部門名\",\"年月日\",\"借方コード\",\"借方科目\",\"借方金額\",\"貸方コード\","
            "\"貸方科目\",\"貸方金額\",\"摘要名１（半30文字）\",\"摘要名２（半30文字）\",\"伝票番号\","
            "\"枝番\"\r\n2,\"\",\"2015/05/"
            "01\",\"52100\",\"\",1000,\"11100\",\"\",1000,\"\",\"\",20001,1\r\n"));
    // The exported file read into unit 2 appends under the unit's next number.
    const OfficeImportResult r = importOfficeCsv(books.session.aaa, bytes, 2, kSerialPerUnit);
    // Reading the exported file back into unit 2 gives it the next number of the unit's block,
    // 20002, rather than the file's 20001.
    EXPECT_EQ(r.firstNumber, 20002);
    EXPECT_EQ(books.journal().last(), QStringLiteral("20002|1|2|52100|1000|11100|1000|∅"));
}

// Two data folders of the same corporation and year; `here` is the session's.
struct TwoFolders : ::testing::Test {
    Books here;
    // Account codes and names from Mkamoku for one unit, ordered by code.
    QStringList masters(Database& db, int unit) {
        return queryRows(
            db, QStringLiteral("SELECT code, 科目名 FROM Mkamoku WHERE B_ID = %1 ORDER BY code").arg(unit));
    }
};

// Importing unit 1 replaces here's voucher 1, both lines, with there's unit 1 vouchers 1 and 5
// (two lines in all), carries over unit 1's renamed account, and leaves unit 2's voucher 2 alone.
TEST_F(TwoFolders, ImportReplacesTheMarkedUnitsAndExportSendsThem) {
    Books there;
    here.standardJournal();
    there.addLine(1, 1, 1, "52100", 4, "11100", 4); // unit 1 on the other computer: one line
    there.addLine(5, 1, 1, "11100", 6, "71100", 6);
    there.session.aaa.run("UPDATE Mkamoku SET 科目名 = '水道代' WHERE B_ID = 1 AND code = '52100'");
    const QString otherFolder = QFileInfo(there.session.aaa.fileName()).absolutePath();

    // The marks read back as written.
    writeExchangeMarks(here.session.aaa, {1});
    EXPECT_EQ(readExchangeMarks(here.session.aaa), std::vector<int>{1});
    const UnitExchangeResult in = exchangeUnits(here.session, ExchangeDirection::Import, otherFolder, {1});
    EXPECT_EQ(in.lines, 2);
    EXPECT_EQ(here.journal(), (QStringList{"1|1|1|52100|4|11100|4|∅", "2|1|2|11100|800|71100|800|∅",
                                           "5|1|1|11100|6|71100|6|∅"}));
    EXPECT_TRUE(masters(here.session.aaa, 1).contains(QStringLiteral("52100|水道代")));
    // The access code column is left alone by the marks.
    EXPECT_EQ(here.session.aaa.scalar("SELECT COUNT(*) FROM BUMON WHERE F2 IS NOT NULL").toInt(), 0);

    // Unit 2 goes out to the other folder, which keeps its unit 1.
    const UnitExchangeResult out = exchangeUnits(here.session, ExchangeDirection::Export, otherFolder, {2});
    EXPECT_EQ(out.lines, 1);
    EXPECT_EQ(there.journal(), (QStringList{"1|1|1|52100|4|11100|4|∅", "2|1|2|11100|800|71100|800|∅",
                                            "5|1|1|11100|6|71100|6|∅"}));
}

// Each case makes the exchange of unit 1 throw, and here's journal, there's journal and here's
// unit 1 accounts must all be unchanged afterwards.
TEST_F(TwoFolders, RefusedExchangesChangeNothing) {
    here.standardJournal();
    const struct Case {
        const char* name;
        std::function<QString(Books& there)> prepare; // the folder to name
        ExchangeDirection direction;
    } cases[] = {
        {"another corporation's folder",
         [](Books& there) {
             updateYearHeader(there.session.aaa,
                              [](YearHeader& h) { h.corporationName = QStringLiteral("別法人"); });
             return QFileInfo(there.session.aaa.fileName()).absolutePath();
         },
         ExchangeDirection::Import},
        {"another year's folder",
         [](Books& there) {
             updateYearHeader(there.session.aaa,
                              [](YearHeader& h) { h.fiscalYearStart = QDate(2014, 4, 1); });
             return QFileInfo(there.session.aaa.fileName()).absolutePath();
         },
         ExchangeDirection::Export},
        {"this folder by another spelling", [this](Books&) { return here.session.appDir + "./2015/../2015"; },
         ExchangeDirection::Export},
        {"a folder that is not a data folder", [](Books& there) { return there.folders.path("empty"); },
         ExchangeDirection::Import},
        {"a missing folder", [](Books& there) { return there.folders.path("missing"); },
         ExchangeDirection::Import},
        {"a voucher number another unit holds here",
         [](Books& there) {
             // Voucher 2 belongs to unit 2 in here's journal, so bringing in unit 1's voucher 2
             // would collide with it.
             there.addLine(2, 1, 1, "52100", 4, "11100", 4); // number 2 is unit 2's here
             return QFileInfo(there.session.aaa.fileName()).absolutePath();
         },
         ExchangeDirection::Import},
        {"a voucher the receiving chart refuses",
         [](Books& there) {
             // Account 52200 exists only in there's chart, so its voucher cannot be taken into
             // here's books.
             there.session.aaa.insertRow(
                 "kamoku", {{"code", "52200"}, {"科目名", "新科目"}, {"FlgA", 0}, {"FlgB", 2}, {"FlgC", 0}});
             there.addLine(9, 1, 1, "52200", 4, "11100", 4);
             return QFileInfo(there.session.aaa.fileName()).absolutePath();
         },
         ExchangeDirection::Import},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Books there;
        // Each other folder holds one voucher of unit 1, so a refused exchange would have had
        // something to move.
        there.addLine(7, 1, 1, "52100", 3, "11100", 3);
        // The "empty" folder exists but holds no data; "missing" is never created.
        QDir().mkpath(there.folders.path("empty"));
        const QString folder = c.prepare(there);
        const QStringList hereBefore = here.everything();
        const QStringList thereBefore = there.everything();
        const QStringList mastersBefore = masters(here.session.aaa, 1);
        EXPECT_THROW(exchangeUnits(here.session, c.direction, folder, {1}), K9Error);
        EXPECT_EQ(here.everything(), hereBefore);
        EXPECT_EQ(there.everything(), thereBefore);
        EXPECT_EQ(masters(here.session.aaa, 1), mastersBefore);
    }
}

// The description holds a blank, a comma and a half-width middle dot.
TEST(ConversionExport, WritesEveryFileWithCleanedDescriptionsAndLeavesTheBooksAlone) {
    Books books;
    books.session.aaa.insertRow("denpyou1", {{"SNo", 1},
                                             {"Sub_No", 1},
                                             {"hizuke", QDate(2015, 5, 1)},
                                             {"Lcode", "52100"},
                                             {"Rcode", "11100"},
                                             {"Lkingaku", 10},
                                             {"Rkingaku", 10},
                                             {"tekiyou1", QStringLiteral("電気 代,4月･分")},
                                             {"FlgT", 1}});
    const QStringList before = books.everything();
    // One file per conversion name, each of which must exist on disk, while the journal stays
    // unchanged.
    const QStringList files = writeConversionFiles(books.session);
    ASSERT_EQ(files.size(), conversionFileNames().size());
    for (const QString& f : files)
        EXPECT_TRUE(QFileInfo(f).isFile()) << f.toStdString();
    EXPECT_EQ(books.everything(), before);
    // The journal's conversion file lies under Conv in the application folder and is read as
    // CP932.
    QFile journal(QDir(books.session.appDir).filePath("Conv/Convdenpyou1.CSV"));
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    const QString text = cp932::decode(journal.readAll());
    // In the written file the blank and comma are removed and the half-width dot becomes a
    // full-width one.
    EXPECT_NE(text.indexOf(QStringLiteral("\"電気代4月・分\"")), -1) << text.toStdString();
    // The same cleaning applied to text directly: leading and trailing blanks go as well, " a,b･c
    // " becoming "ab・c".
    EXPECT_EQ(conversionText(QStringLiteral(" a,b･c ")), QStringLiteral("ab・c"));
}

} // namespace
} // namespace k9::test
