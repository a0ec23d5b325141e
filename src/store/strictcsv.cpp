// SPDX-License-Identifier: GPL-3.0-or-later
// The strict reader of imported files: lines read from the disk in chunks (a CR LF pair
// split across two chunks is still one line end), each line decoded on its own (the
// encoding settled by the byte order mark or by the first line that is not plain ASCII),
// then split into items and read by type.
#include "store/strictcsv.h"

#include "store/cp932.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

namespace k9 {
namespace {

// Bytes asked of the device per read; a line may span several chunks, and maxLineBytes is counted
// across them.
constexpr qint64 kChunkBytes = 64 * 1024;
// Digits allowed in a yen amount, not counting a leading minus.
constexpr int kAmountDigits = 12;
// Values quoted in messages are cut to this many characters, with "…" added.
constexpr int kQuotedCharacters = 40;

// Lines that pass this are decoded as Latin-1 and do not settle the file's encoding, since they
// read the same in every encoding offered.
bool isAscii(const QByteArray& bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Decodes strict UTF-8; false when a byte sequence is not UTF-8 (*bad: the character where
// the decoder stood the replacement).
bool decodeUtf8(const QByteArray& bytes, QString* out, qsizetype* bad) {
    // Stateless: each line is decoded on its own, so no state carries over from the line before.
    QStringDecoder d(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    *out = d.decode(bytes);
    if (!d.hasError())
        return true;
    *bad = out->indexOf(QChar(0xFFFD));
    return false;
}

// A whole number written with ASCII digits and an optional minus, of at most maxDigits digits.
std::optional<long long> plainInteger(QStringView t, int maxDigits) {
    qsizetype i = 0;
    const bool negative = t.startsWith(u'-');
    if (negative)
        i = 1;
    if (i >= t.size() || t.size() - i > maxDigits)
        return std::nullopt;
    long long v = 0;
    for (; i < t.size(); ++i) {
        const char16_t u = t.at(i).unicode();
        if (u < '0' || u > '9')
            return std::nullopt;
        v = v * 10 + (u - '0');
    }
    return negative ? -v : v;
}

// The same character test as plainInteger, without a digit limit; an empty text or a lone "-" is
// false.
bool allDigits(QStringView t) {
    qsizetype i = t.startsWith(u'-') ? 1 : 0;
    if (i >= t.size())
        return false;
    for (; i < t.size(); ++i)
        if (t.at(i).unicode() < '0' || t.at(i).unicode() > '9')
            return false;
    return true;
}

} // namespace

// buffer holds the current chunk and pos its next unread byte; eof is set once the device returns
// an empty read.
struct StrictCsvReader::Source {
    std::unique_ptr<QIODevice> device;
    QByteArray buffer;
    qsizetype pos = 0;
    bool eof = false;
    bool afterCr = false; // the last line ended in CR: a LF right after it belongs to it
};

CsvFileError::CsvFileError(const QString& message, int lineNumber, int column, const QString& reason)
    : ConversionError(message), m_line(lineNumber), m_column(column), m_reason(reason) {}

QString encodingName(FileEncoding e) {
    switch (e) {
    case FileEncoding::Cp932:
        return QStringLiteral("シフトJIS（CP932）");
    case FileEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case FileEncoding::Utf8Bom:
        return QStringLiteral("UTF-8（BOM付き）");
    }
    return {};
}

QString quotedValue(const QString& value) {
    if (value.size() <= kQuotedCharacters)
        return value;
    return value.left(kQuotedCharacters) + QStringLiteral("…");
}

StrictCsvReader::StrictCsvReader(const QString& path, const QString& outcome, Limits limits)
    : m_source(std::make_unique<Source>()), m_shownName(QFileInfo(path).fileName()), m_outcome(outcome),
      m_limits(limits) {
    // Problems with opening the file are raised as K9Error, before any line exists to name in a
    // CsvFileError.
    if (QFileInfo(path).isDir())
        throw K9Error(QStringLiteral("「%1」はフォルダです。読み込むファイルを指定してください。").arg(path));
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        throw K9Error(QStringLiteral("ファイル「%1」を読めません（%2）。").arg(path, file->errorString()));
    m_source->device = std::move(file);
}

StrictCsvReader::StrictCsvReader(const QByteArray& bytes, const QString& shownName, const QString& outcome)
    : m_source(std::make_unique<Source>()), m_shownName(shownName), m_outcome(outcome) {
    // Reads the given bytes through the same chunked path as a file.
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    m_source->device = std::move(buffer);
}

StrictCsvReader::~StrictCsvReader() = default;

QString StrictCsvReader::where(int line, int column, int position) const {
    QString w;
    if (!m_shownName.isEmpty())
        w = m_shownName + (line > 0 ? QStringLiteral(" の ") : QString());
    if (line > 0)
        w += QStringLiteral("%1行目").arg(line);
    if (column > 0 && column <= m_columnNames.size())
        w += QStringLiteral(" %1列目（%2）").arg(column).arg(m_columnNames[column - 1]);
    else if (column > 0)
        w += QStringLiteral(" %1列目").arg(column);
    if (position > 0)
        w += QStringLiteral(" %1文字目").arg(position);
    return w;
}

// Never returns: the full message carries the place and the outcome text, while CsvFileError also
// keeps the line, the column and the bare reason.
void StrictCsvReader::refuseAt(int line, int column, const QString& reason, int position) const {
    QString message = where(line, column, position);
    message += (message.isEmpty() ? QString() : QStringLiteral(": ")) + reason;
    if (!m_outcome.isEmpty())
        message += QLatin1Char('\n') + m_outcome;
    throw CsvFileError(message, line, column, reason);
}

void StrictCsvReader::refuse(int column, const QString& reason, int position) const {
    refuseAt(m_lineNumber, column, reason, position);
}

void StrictCsvReader::refuseFile(const QString& reason) const {
    refuseAt(0, 0, reason);
}

// A line ends at LF, at CR or at CR LF. Example: a chunk ending "ab\r" returns "ab" with afterCr
// set; if the next chunk starts "\ncd\n", that LF is skipped and the next call returns "cd". Every
// line, even an empty one, advances m_lineNumber.
bool StrictCsvReader::readRawLine(QByteArray* raw) {
    Source& s = *m_source;
    raw->clear();
    bool any = false;
    for (;;) {
        if (s.pos >= s.buffer.size()) {
            if (s.eof) {
                // At the end of the data, a last line without a line end is still returned, with
                // m_lastLineEnded cleared so next can refuse it.
                if (!any)
                    return false;
                ++m_lineNumber;
                m_lastLineEnded = false;
                return true;
            }
            s.buffer = s.device->read(kChunkBytes);
            s.pos = 0;
            if (s.buffer.isEmpty()) {
                s.eof = true;
                continue;
            }
            m_bytesRead += s.buffer.size();
            // The limit applies to the total read so far, checked after each chunk.
            if (m_bytesRead > m_limits.maxFileBytes)
                refuseFile(QStringLiteral("ファイルが大きすぎます（%1 MB まで読み込めます）。")
                               .arg(m_limits.maxFileBytes / (1024 * 1024)));
        }
        if (s.afterCr) {
            s.afterCr = false;
            if (s.buffer.at(s.pos) == '\n') {
                ++s.pos;
                continue;
            }
        }
        const char* begin = s.buffer.constData() + s.pos;
        const qsizetype n = s.buffer.size() - s.pos;
        qsizetype i = 0;
        while (i < n && begin[i] != '\n' && begin[i] != '\r')
            ++i;
        // Checked before appending, counting what earlier chunks gave this line, so the line
        // number raised is the line being read.
        if (raw->size() + i > m_limits.maxLineBytes) {
            ++m_lineNumber;
            refuse(0, QStringLiteral("行が長すぎます（1行 %1 バイトまで）。改行のないファイルか、"
                                     "読み込む形式のファイルではありません。")
                          .arg(m_limits.maxLineBytes));
        }
        raw->append(begin, i);
        any = true;
        if (i < n) {
            s.afterCr = begin[i] == '\r';
            s.pos += i + 1;
            ++m_lineNumber;
            return true;
        }
        s.pos = s.buffer.size();
    }
}

QString StrictCsvReader::decodeLine(const QByteArray& raw) {
    if (isAscii(raw))
        return QString::fromLatin1(raw);
    QString text;
    qsizetype bad = -1;
    // The first line that is not ASCII settles the encoding: UTF-8 when it decodes as UTF-8,
    // otherwise CP932 for it and every later line.
    if (!m_encodingSettled) {
        m_encodingSettled = true;
        if (decodeUtf8(raw, &text, &bad)) {
            m_encoding = FileEncoding::Utf8;
            return text;
        }
        m_encoding = FileEncoding::Cp932;
    }
    // Once UTF-8 (with or without the byte order mark) is settled, a later line that is not UTF-8
    // is refused at the character of its first replacement.
    if (m_encoding != FileEncoding::Cp932) {
        if (!decodeUtf8(raw, &text, &bad))
            refuse(
                0,
                QStringLiteral("%1として読めないバイトがあります。ファイルの文字コードを確かめてください。")
                    .arg(encodingName(m_encoding)),
                static_cast<int>(bad) + 1);
        return text;
    }
    text = cp932::decode(raw);
    // The converter stands U+FFFD or the substitute character U+001A for bytes it cannot
    // read; a real U+001A would be a control character, refused all the same.
    bad = text.indexOf(QChar(0xFFFD));
    const qsizetype sub = text.indexOf(QChar(0x1A));
    // The earlier of the two positions is the one reported.
    if (sub >= 0 && (bad < 0 || sub < bad))
        bad = sub;
    if (bad >= 0)
        refuse(0,
               QStringLiteral("シフトJIS（CP932）としてもUTF-8としても読めないバイトがあります。"
                              "ファイルの文字コードを確かめてください。"),
               static_cast<int>(bad) + 1);
    return text;
}

// Positions are 1-based in the decoded line. Example: "a""b",c gives two items, a"b (quoted,
// position 1) and c (position 8). A trailing comma gives one more, empty item.
void StrictCsvReader::split(const QString& text) {
    m_items.clear();
    const QStringView line(text);
    const qsizetype n = line.size();
    qsizetype i = 0;
    for (;;) {
        CsvItem item;
        item.position = static_cast<int>(i) + 1;
        const int column = static_cast<int>(m_items.size()) + 1;
        if (i < n && line[i] == u'"') {
            item.quoted = true;
            const qsizetype open = i;
            ++i;
            bool closed = false;
            // The text runs between quotes are taken whole; a doubled quote adds one quote.
            qsizetype run = i;
            while (i < n) {
                if (line[i] == u'"') {
                    item.text.append(line.mid(run, i - run));
                    if (i + 1 < n && line[i + 1] == u'"') {
                        item.text.append(u'"');
                        i += 2;
                        run = i;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                ++i;
            }
            if (!closed)
                refuse(
                    column,
                    QStringLiteral("%1文字目で始まる「\"」が行の終わりまでに閉じていません。").arg(open + 1),
                    static_cast<int>(open) + 1);
            // After the closing quote only a comma or the end of the line may follow.
            if (i < n && line[i] != u',')
                refuse(column,
                       QStringLiteral("閉じた「\"」の後に「,」以外の文字「%1」があります。").arg(line[i]),
                       static_cast<int>(i) + 1);
        } else {
            const qsizetype start = i;
            while (i < n && line[i] != u',') {
                // A quote may only open an item, so one inside an unquoted item is refused.
                if (line[i] == u'"')
                    refuse(column,
                           QStringLiteral("引用符のない項目の途中に「\"」があります（値「%1」）。")
                               .arg(quotedValue(line.mid(start, i - start + 1).toString())),
                           static_cast<int>(i) + 1);
                ++i;
            }
            item.text = line.mid(start, i - start).toString();
        }
        // The test runs on the item's text after quotes are undone, so a tab is refused too; the
        // reported position counts from the opening quote of a quoted item.
        for (qsizetype k = 0; k < item.text.size(); ++k) {
            const char16_t u = item.text.at(k).unicode();
            if (u < 0x20 || u == 0x7F)
                refuse(column,
                       QStringLiteral("制御文字（U+%1）があります。")
                           .arg(QString::number(u, 16).toUpper().rightJustified(4, QLatin1Char('0'))),
                       item.position + (item.quoted ? 1 : 0) + static_cast<int>(k));
        }
        m_items.push_back(std::move(item));
        if (i >= n)
            break;
        ++i; // the comma
    }
}

bool StrictCsvReader::next(bool skipBlankRows) {
    QByteArray raw;
    for (;;) {
        if (!readRawLine(&raw))
            return false;
        // The byte order mark is looked for on the first raw line only and settles UTF-8 before
        // any decoding.
        if (m_firstLine) {
            m_firstLine = false;
            if (raw.startsWith("\xEF\xBB\xBF")) {
                raw.remove(0, 3);
                m_encoding = FileEncoding::Utf8Bom;
                m_encodingSettled = true;
            }
        }
        // Empty lines are skipped whatever skipBlankRows says, and before the line-end test, so an
        // empty last line is never refused.
        if (raw.isEmpty())
            continue;
        if (m_requireLineEnds && !m_lastLineEnded)
            refuse(0,
                   QStringLiteral("最後の行に改行がありません。ファイルが途中で切れていないか確かめてください"
                                  "（最後の行の後に改行を入れてください）。"));
        split(decodeLine(raw));
        // With skipBlankRows, a row whose items are all blank or spaces, such as ",, ,", is
        // skipped too.
        if (skipBlankRows) {
            bool blank = true;
            for (const CsvItem& item : m_items)
                if (!item.text.trimmed().isEmpty()) {
                    blank = false;
                    break;
                }
            if (blank)
                continue;
        }
        // Counts only the rows returned to the caller.
        ++m_linesRead;
        return true;
    }
}

void StrictCsvReader::expectItems(int count) const {
    const int have = itemCount();
    // Too many items are reported at the first extra one, quoting its value; too few at the last
    // item present.
    if (have > count)
        refuse(count + 1,
               QStringLiteral("項目が %1 個あります（%2 個必要です）。%3 個目の値「%4」から後は余分です。"
                              "改行が抜けて2行がつながっていないか確かめてください。")
                   .arg(have)
                   .arg(count)
                   .arg(count + 1)
                   .arg(quotedValue(m_items[static_cast<size_t>(count)].text)),
               m_items[static_cast<size_t>(count)].position);
    if (have < count)
        refuse(have, QStringLiteral("項目が %1 個しかありません（%2 個必要です）。").arg(have).arg(count));
}

QStringList StrictCsvReader::takeHeader() {
    QStringList names;
    for (const CsvItem& item : m_items)
        names << item.text.trimmed();
    // Trailing empty headings are dropped, and the names become the column names that where puts
    // into messages.
    while (!names.isEmpty() && names.back().isEmpty())
        names.removeLast();
    m_columnNames = names;
    return names;
}

bool StrictCsvReader::isHeader(const QStringList& names) const {
    // Trailing blank items are ignored, and names are compared trimmed and without regard to case.
    qsizetype used = static_cast<qsizetype>(m_items.size());
    while (used > 0 && m_items[static_cast<size_t>(used - 1)].text.trimmed().isEmpty())
        --used;
    if (used != names.size())
        return false;
    for (qsizetype i = 0; i < used; ++i)
        if (m_items[static_cast<size_t>(i)].text.trimmed().compare(names[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

void StrictCsvReader::expectHeader(const QStringList& names) const {
    if (isHeader(names))
        return;
    // The first expected heading that differs is refused; if all of them match, isHeader failed
    // because of extra items, refused at the first of them.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString have = i < itemCount() ? m_items[static_cast<size_t>(i)].text.trimmed() : QString();
        if (have.compare(names[i], Qt::CaseInsensitive) != 0)
            refuse(static_cast<int>(i) + 1,
                   QStringLiteral("見出し行の項目「%1」は「%2」ではありません（見出し行は %3）。")
                       .arg(quotedValue(have), names[i], names.join(u',')));
    }
    refuse(static_cast<int>(names.size()) + 1,
           QStringLiteral("見出し行の項目が多すぎます（見出し行は %1）。").arg(names.join(u',')));
}

QString StrictCsvReader::text(int column) const {
    // A column past the items of this row reads as empty, so short rows give empty values rather
    // than errors here.
    if (column < 1 || column > itemCount())
        return {};
    return m_items[static_cast<size_t>(column - 1)].text;
}

QString StrictCsvReader::trimmed(int column) const {
    return text(column).trimmed();
}

std::optional<long long> StrictCsvReader::integer(int column, int maxDigits, bool required) const {
    const QString t = trimmed(column);
    // A blank item gives nullopt, or is refused when the value is required.
    if (t.isEmpty()) {
        if (required)
            refuse(column, QStringLiteral("値がありません（整数が必要です）。"));
        return std::nullopt;
    }
    const auto n = plainInteger(t, maxDigits);
    if (!n)
        refuse(column, QStringLiteral("値「%1」は整数ではありません（%2桁までの整数が必要です）。")
                           .arg(quotedValue(t))
                           .arg(maxDigits));
    return n;
}

std::optional<long long> StrictCsvReader::integerIn(int column, long long lo, long long hi,
                                                    bool required) const {
    const QString t = trimmed(column);
    // allDigits comes first so that text which is not a whole number is refused with the range in
    // its message; 18 digits keeps the value within long long.
    if (!t.isEmpty() && !allDigits(t))
        refuse(column, QStringLiteral("値「%1」は整数ではありません（%2～%3 の整数が必要です）。")
                           .arg(quotedValue(t))
                           .arg(lo)
                           .arg(hi));
    const auto n = integer(column, 18, required);
    if (n && (*n < lo || *n > hi))
        refuse(column, QStringLiteral("値 %1 は %2～%3 の範囲にありません。").arg(*n).arg(lo).arg(hi));
    return n;
}

Money StrictCsvReader::yen(int column) const {
    const QString t = trimmed(column);
    // A blank item is a default Money rather than an error.
    if (t.isEmpty())
        return Money();
    if (!allDigits(t))
        refuse(column,
               QStringLiteral("値「%1」は円単位の金額ではありません（桁区切りのない整数が必要です）。")
                   .arg(quotedValue(t)));
    // The sign does not count toward the 12 digits; after these checks plainInteger cannot fail,
    // so the dereference is always set.
    if (t.size() - (t.startsWith(u'-') ? 1 : 0) > kAmountDigits)
        refuse(column, QStringLiteral("金額「%1」は大きすぎます（%2桁、%3 円まで）。")
                           .arg(quotedValue(t))
                           .arg(kAmountDigits)
                           .arg(Money::fromYen(kMaxAmountYen).format()));
    return Money::fromYen(*plainInteger(t, kAmountDigits));
}

QString StrictCsvReader::subAccountCode(int column) const {
    const QString t = trimmed(column);
    if (t.isEmpty())
        return {};
    // Example: "7" gives "007"; "-7" passes allDigits but is refused for its minus, and "1234" for
    // its length.
    if (t.size() > 3 || !allDigits(t) || t.startsWith(u'-'))
        refuse(column,
               QStringLiteral("補助科目コード「%1」は3桁までの数字ではありません。").arg(quotedValue(t)));
    return QStringLiteral("%1").arg(t.toInt(), 3, 10, QLatin1Char('0'));
}

KeyedColumnsHeader readKeyedColumnsHeader(StrictCsvReader& in, const QStringList& columns,
                                          const QString& unknownText) {
    const QStringList header = in.takeHeader();
    KeyedColumnsHeader out;
    out.size = static_cast<int>(header.size());
    QHash<QString, int> seenHeading;
    // Headings are compared in upper case, so "Code" and "CODE" count as a repeat. 科目名 is accepted
    // and read by no one, "code" records the code item, and any other heading must match one of
    // columns.
    for (int c = 1; c <= header.size(); ++c) {
        const QString h = header[c - 1];
        if (seenHeading.contains(h.toUpper()))
            in.refuse(c, QStringLiteral("見出し「%1」が %2 列目にもあります。")
                             .arg(quotedValue(h))
                             .arg(seenHeading[h.toUpper()]));
        seenHeading.insert(h.toUpper(), c);
        if (h == QStringLiteral("科目名"))
            continue;
        if (h.compare(QLatin1String("code"), Qt::CaseInsensitive) == 0) {
            out.codeItem = c;
            continue;
        }
        int found = -1;
        for (int k = 0; k < columns.size(); ++k)
            if (h.compare(columns[k], Qt::CaseInsensitive) == 0)
                found = k;
        if (found < 0)
            in.refuse(c, unknownText.arg(quotedValue(h)));
        // Each pair holds the item number and the index of the matching name in columns.
        out.items.emplace_back(c, found);
    }
    // The file is refused at the current line when no "code" heading was found.
    if (out.codeItem < 0)
        in.refuse(0, QStringLiteral("見出しに「code」の列がありません。"));
    return out;
}

} // namespace k9
