// SPDX-License-Identifier: GPL-3.0-or-later
// The strict reader of imported files: line ends of every kind (a CR LF pair split across
// the reader's chunks included), the encodings and how they are named, the items a line
// splits into, the typed readings and the refusals, each naming the file, the line, the
// column and the character, and the limits on a line and a file.
#include "store/cp932.h"
#include "store/strictcsv.h"
#include "support/fixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace k9 {
namespace {

// Every line of the bytes as its items joined by '|'.
QStringList readAll(StrictCsvReader& in, bool skipBlankRows = false) {
    QStringList lines;
    while (in.next(skipBlankRows)) {
        QStringList items;
        for (const CsvItem& item : in.items())
            items << item.text;
        lines << QStringLiteral("%1:%2").arg(in.lineNumber()).arg(items.join(u'|'));
    }
    return lines;
}

QStringList readBytes(const QByteArray& bytes, bool skipBlankRows = false) {
    StrictCsvReader in(bytes, QStringLiteral("in.csv"), QString());
    return readAll(in, skipBlankRows);
}

// The message of the refusal of reading the bytes to their end; empty when they are read.
QString refusal(const QByteArray& bytes, StrictCsvReader::Limits limits = {}) {
    test::TempFolders folders;
    const QString file = folders.path(QStringLiteral("in.csv"));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    try {
        StrictCsvReader in(file, QStringLiteral("何も取り込んでいません。"), limits);
        in.setColumnNames({QStringLiteral("code"), QStringLiteral("金額")});
        in.requireLineEnds();
        while (in.next()) {
            in.yen(2);
        }
    } catch (const CsvFileError& e) {
        return e.message();
    }
    return {};
}

TEST(StrictCsvReader, LineEndsOfEveryKindAndEmptyLines) {
    const QStringList expected = {QStringLiteral("1:a|1"), QStringLiteral("2:b|2"), QStringLiteral("4:c|3")};
    EXPECT_EQ(readBytes("a,1\r\nb,2\r\n\r\nc,3\r\n"), expected);
    EXPECT_EQ(readBytes("a,1\nb,2\n\nc,3"), expected);
    EXPECT_EQ(readBytes("a,1\rb,2\r\rc,3\r"), expected);
    // Spreadsheet rows of empty items are skipped only when asked.
    EXPECT_EQ(readBytes("a,1\r\n,,\r\n , \r\nb,2\r\n", true),
              (QStringList{QStringLiteral("1:a|1"), QStringLiteral("4:b|2")}));
    EXPECT_EQ(readBytes("a,1\r\n,,\r\n").size(), 2);
}

TEST(StrictCsvReader, CrLfSplitAcrossChunksIsOneLineEnd) {
    // The reader takes the file in 64 KiB chunks: put a CR as the last byte of a chunk.
    QByteArray bytes;
    const QByteArray line = "abc,1\r\n";
    QByteArray first(64 * 1024 - 1 - 2, 'x');
    bytes = first + ",1\r\n" + line;
    ASSERT_EQ(bytes.at(64 * 1024 - 1), '\r');
    const QStringList lines = readBytes(bytes);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2:abc|1")));
}

TEST(StrictCsvReader, EncodingsAreRecognisedAndNamed) {
    const QString text = QStringLiteral("会費,1000\r\n");
    struct Case {
        QByteArray bytes;
        FileEncoding encoding;
    };
    const Case cases[] = {
        {cp932::encode(text), FileEncoding::Cp932},
        {text.toUtf8(), FileEncoding::Utf8},
        {QByteArray("\xEF\xBB\xBF") + text.toUtf8(), FileEncoding::Utf8Bom},
        {QByteArray("\xEF\xBB\xBF") + "code,1\r\n", FileEncoding::Utf8Bom},
    };
    for (const Case& c : cases) {
        StrictCsvReader in(c.bytes, QString(), QString());
        ASSERT_TRUE(in.next());
        EXPECT_EQ(in.encoding(), c.encoding) << encodingName(c.encoding).toStdString();
        if (c.bytes.contains("1000"))
            EXPECT_EQ(in.text(1), QStringLiteral("会費"));
        else
            EXPECT_EQ(in.text(1), QStringLiteral("code")); // the mark is not part of the first item
    }
}

TEST(StrictCsvReader, ItemsQuotedAndUnquoted) {
    StrictCsvReader in(QByteArray("\"a,b\",\"say \"\"hi\"\"\",plain text, 12 ,,\r\n"), QString(), QString());
    ASSERT_TRUE(in.next());
    ASSERT_EQ(in.itemCount(), 6);
    EXPECT_EQ(in.text(1), QStringLiteral("a,b"));
    EXPECT_EQ(in.text(2), QStringLiteral("say \"hi\""));
    EXPECT_EQ(in.text(3), QStringLiteral("plain text"));
    EXPECT_EQ(in.trimmed(4), QStringLiteral("12"));
    EXPECT_EQ(in.text(6), QString());
    EXPECT_EQ(in.items()[3].position, 31);
    EXPECT_TRUE(in.items()[0].quoted);
}

// Each malformed file is refused with the file, the line, the column or character, and the
// reason; nothing about it is read as a shorter or a different value.
TEST(StrictCsvReader, RefusesWhatItCannotReadAsWritten) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* where;
        const char* reason;
    };
    const Case cases[] = {
        {"GroupedAmount", "a,\"1,000\"\r\n", "in.csv の 1行目 2列目（金額）", "円単位の金額ではありません"},
        {"FractionOfAYen", "a,900000.5\r\n", "1行目 2列目（金額）", "円単位の金額ではありません"},
        {"ThirteenDigits", "a,1000000000000\r\n", "1行目 2列目（金額）", "大きすぎます（12桁"},
        {"JunkAfterDigits", "a,50\x01\r\n", "1行目 2列目（金額） 5文字目", "制御文字（U+0001）"},
        {"BadBytes",
         "a,5\x80\xfd"
         "0\r\n",
         "1行目 4文字目", "読めないバイト"},
        {"UnclosedQuote", "a,\"12\r\n", "1行目 2列目（金額） 3文字目", "閉じていません"},
        {"QuoteInsideItem", "a,1\"2\r\n", "1行目 2列目（金額） 4文字目", "「\"」があります"},
        {"TextAfterClosingQuote", "\"a\"b,1\r\n", "1行目 1列目（code） 4文字目", "「,」以外の文字「b」"},
        {"CutInTheLastNumber", "a,1\r\nb,42", "2行目", "最後の行に改行がありません"},
        {"Utf8ThenNot", QByteArray("a,1\r\n") + QStringLiteral("会,1\r\n").toUtf8() + "b\x82\xa0,1\r\n",
         "3行目 2文字目", "UTF-8として読めないバイト"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString message = refusal(c.bytes);
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.where)) ||
                    message.contains(QStringLiteral("の ") + QString::fromUtf8(c.where)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
        EXPECT_TRUE(message.startsWith(QStringLiteral("in.csv"))) << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral("何も取り込んでいません。"))) << message.toStdString();
    }
}

TEST(StrictCsvReader, QuotesAtMostFortyCharactersOfAValue) {
    const QByteArray long_ = "a," + QByteArray(500, '7') + "x\r\n";
    const QString message = refusal(long_);
    EXPECT_TRUE(message.contains(QString(40, QLatin1Char('7')) + QStringLiteral("…")))
        << message.toStdString();
    EXPECT_FALSE(message.contains(QString(41, QLatin1Char('7')))) << message.toStdString();
}

TEST(StrictCsvReader, LimitsOnALineAndOnTheFile) {
    StrictCsvReader::Limits small;
    small.maxLineBytes = 100;
    small.maxFileBytes = 1 << 20;
    // A line without an end (a device of zeros, a binary file) stops at the line limit.
    QString message = refusal(QByteArray(1000, '\0'), small);
    EXPECT_TRUE(message.contains(QStringLiteral("1行目: 行が長すぎます"))) << message.toStdString();
    QByteArray many;
    for (int i = 0; i < 300000; ++i)
        many += "a,1\r\n";
    message = refusal(many, small);
    EXPECT_TRUE(message.contains(QStringLiteral("ファイルが大きすぎます"))) << message.toStdString();
    // The device of zeros itself is refused at its first line, not read to the memory's end.
    try {
        StrictCsvReader in(QStringLiteral("/dev/zero"), QString());
        while (in.next()) {
        }
        ADD_FAILURE() << "read";
    } catch (const CsvFileError& e) {
        EXPECT_EQ(e.lineNumber(), 1);
    }
}

TEST(StrictCsvReader, HeaderByName) {
    StrictCsvReader in(QByteArray("\"code\",\"HOJO_CD\",期首繰越,,\r\ncode,x\r\n"), QString(), QString());
    const QStringList names = {QStringLiteral("code"), QStringLiteral("hojo_CD"), QStringLiteral("期首繰越")};
    ASSERT_TRUE(in.next());
    EXPECT_TRUE(in.isHeader(names));
    in.expectHeader(names);
    ASSERT_TRUE(in.next());
    EXPECT_FALSE(in.isHeader(names));
    try {
        in.expectHeader(names);
        ADD_FAILURE() << "accepted";
    } catch (const CsvFileError& e) {
        EXPECT_EQ(e.column(), 2);
        EXPECT_TRUE(e.reason().contains(QStringLiteral("「x」は「hojo_CD」ではありません")))
            << e.message().toStdString();
    }
}

} // namespace
} // namespace k9
