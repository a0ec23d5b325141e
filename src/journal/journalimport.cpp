// SPDX-License-Identifier: GPL-3.0-or-later
// The journal CSV import: the file decoded and every line read strictly (seventeen items,
// quotes closed, no control characters, numbers and dates as the format writes them), every
// voucher checked by the voucher rules, then one write transaction.
#include "journal/journalimport.h"

#include "journal/voucherrules.h"
#include "store/cp932.h"
#include "store/database.h"
#include "store/pagecache.h"
#include "store/tabledefs.h"
#include "store/units.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <array>
#include <unordered_map>
#include <unordered_set>

namespace k9 {
namespace {

constexpr int kColumns = journalrow::kColumnCount;
constexpr int kAmountDigits = 12;

namespace col = journalrow;

[[noreturn]] void refuse(int line, int column, const QString& reason, int position = 0) {
    throw JournalImportError(line, column, reason, position);
}

// One item of a line: its text and the character where it starts (1-based).
struct Item {
    QString text;
    int position = 1;
};

// Splits a line into its items. An item is either written in double quotes (a doubled quote
// inside stands for one, commas and blanks are part of it) or unquoted up to the next comma
// (blanks included: an unquoted description with a blank is one item). A quote that is not
// closed on its line, text after a closing quote, and a quote inside an unquoted item are
// refused; so are control characters anywhere.
std::vector<Item> splitStrict(QStringView line, int lineNo) {
    std::vector<Item> items;
    items.reserve(kColumns);
    const qsizetype n = line.size();
    qsizetype i = 0;
    for (;;) {
        Item item;
        item.position = static_cast<int>(i) + 1;
        const int column = static_cast<int>(items.size()) + 1;
        if (i < n && line[i] == u'"') {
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
                item.text.append(line.mid(run, i - run));
            if (!closed)
                refuse(
                    lineNo, column,
                    QStringLiteral("%1文字目で始まる「\"」が行の終わりまでに閉じていません。").arg(open + 1),
                    static_cast<int>(open) + 1);
            if (i < n && line[i] != u',')
                refuse(lineNo, column,
                       QStringLiteral("閉じた「\"」の後に「,」以外の文字「%1」があります。").arg(line[i]),
                       static_cast<int>(i) + 1);
        } else {
            const qsizetype start = i;
            while (i < n && line[i] != u',') {
                if (line[i] == u'"')
                    refuse(lineNo, column,
                           QStringLiteral("引用符のない項目の途中に「\"」があります（値「%1」）。")
                               .arg(line.mid(start, i - start + 1)),
                           static_cast<int>(i) + 1);
                ++i;
            }
            item.text = line.mid(start, i - start).toString();
        }
        const bool quoted = i > 0 && item.position <= n && line[item.position - 1] == u'"';
        for (qsizetype k = 0; k < item.text.size(); ++k) {
            const ushort u = item.text.at(k).unicode();
            if (u < 0x20 || u == 0x7F)
                refuse(lineNo, column,
                       QStringLiteral("制御文字（U+%1）があります。")
                           .arg(QString::number(u, 16).toUpper().rightJustified(4, QLatin1Char('0'))),
                       item.position + (quoted ? 1 : 0) + static_cast<int>(k));
        }
        items.push_back(std::move(item));
        if (i >= n)
            break;
        ++i; // the comma
    }
    return items;
}

// A whole number written with ASCII digits and an optional minus.
std::optional<long long> plainInteger(const QString& t, int maxDigits) {
    qsizetype i = 0;
    if (t.startsWith(u'-'))
        i = 1;
    if (i >= t.size() || t.size() - i > maxDigits)
        return std::nullopt;
    long long v = 0;
    for (; i < t.size(); ++i) {
        const ushort u = t.at(i).unicode();
        if (u < '0' || u > '9')
            return std::nullopt;
        v = v * 10 + (u - '0');
    }
    return t.startsWith(u'-') ? -v : v;
}

long long wholeNumber(const Item& item, int line, int column, bool required) {
    const QString t = item.text.trimmed();
    const QString& name = journalCsvColumns()[column];
    if (t.isEmpty()) {
        if (required)
            refuse(line, column + 1, QStringLiteral("「%1」がありません（整数が必要です）。").arg(name));
        return 0;
    }
    const auto n = plainInteger(t, 9);
    if (!n)
        refuse(line, column + 1,
               QStringLiteral("値「%1」は整数ではありません（9桁までの整数が必要です）。").arg(t));
    return *n;
}

std::optional<int> smallFlag(const Item& item, int line, int column, int lo, int hi) {
    if (item.text.trimmed().isEmpty())
        return std::nullopt;
    const long long n = wholeNumber(item, line, column, false);
    if (n < lo || n > hi)
        refuse(line, column + 1,
               QStringLiteral("値 %1 は %2～%3 の範囲にありません。").arg(n).arg(lo).arg(hi));
    return static_cast<int>(n);
}

// A date written yyyy/mm/dd (or with '-'; month and day may drop their leading zero).
QDate parseDate(const Item& item, int line) {
    const QString t = item.text.trimmed();
    const QChar separator = t.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('-');
    // The three parts between the two separators, without building a list per line.
    const QStringView v(t);
    const qsizetype first = v.indexOf(separator);
    const qsizetype second = first < 0 ? -1 : v.indexOf(separator, first + 1);
    const bool three = second >= 0 && v.indexOf(separator, second + 1) < 0;
    const std::array<QStringView, 3> parts =
        three ? std::array<QStringView, 3>{v.first(first), v.sliced(first + 1, second - first - 1),
                                           v.sliced(second + 1)}
              : std::array<QStringView, 3>{};
    if (three && parts[0].size() == 4 && parts[1].size() <= 2 && parts[2].size() <= 2) {
        bool okY = false, okM = false, okD = false;
        const int y = parts[0].toInt(&okY);
        const int m = parts[1].toInt(&okM);
        const int d = parts[2].toInt(&okD);
        if (okY && okM && okD && QDate::isValid(y, m, d))
            return QDate(y, m, d);
    }
    refuse(line, col::Hizuke + 1,
           QStringLiteral("日付「%1」が正しくありません（yyyy/mm/dd で指定してください）。").arg(t));
}

// An amount as the export writes it: whole yen, digits only, an optional minus, at most
// twelve digits. Empty is no amount.
Money parseAmount(const Item& item, int line, int column) {
    const QString t = item.text.trimmed();
    if (t.isEmpty())
        return Money();
    const auto digits = plainInteger(t, 64);
    if (!digits || t.size() > 64)
        refuse(
            line, column + 1,
            QStringLiteral("値「%1」は円単位の金額ではありません（桁区切りのない整数が必要です）。").arg(t));
    if (t.size() - (t.startsWith(u'-') ? 1 : 0) > kAmountDigits)
        refuse(line, column + 1,
               QStringLiteral("金額「%1」は大きすぎます（%2桁、%3 円まで）。")
                   .arg(t)
                   .arg(kAmountDigits)
                   .arg(Money::fromYen(kMaxAmountYen).format()));
    return Money::fromYen(*digits);
}

QString code(const Item& item) {
    QString t = item.text.trimmed();
    while (t.endsWith(QChar(0x3000)))
        t.chop(1);
    return t;
}

// A sub-account code is stored with three digits ("7" → "007").
QString subAccountCode(const Item& item, int line, int column) {
    const QString t = item.text.trimmed();
    if (t.isEmpty())
        return {};
    const auto n = plainInteger(t, 3);
    if (!n || *n < 0)
        refuse(line, column + 1,
               QStringLiteral("補助科目コード「%1」は3桁までの数字ではありません。").arg(t));
    return QStringLiteral("%1").arg(*n, 3, 10, QLatin1Char('0'));
}

ImportedLine parseLine(const std::vector<Item>& items, int line) {
    if (items.size() != static_cast<size_t>(kColumns)) {
        if (items.size() > static_cast<size_t>(kColumns))
            refuse(line, kColumns + 1,
                   QStringLiteral("項目が %1 個あります（%2 個必要です）。%3 個目の値「%4」から後は余分です。"
                                  "改行が抜けて2行がつながっていないか確かめてください。")
                       .arg(items.size())
                       .arg(kColumns)
                       .arg(kColumns + 1)
                       .arg(items[kColumns].text),
                   items[kColumns].position);
        refuse(
            line, static_cast<int>(items.size()),
            QStringLiteral("項目が %1 個しかありません（%2 個必要です）。").arg(items.size()).arg(kColumns));
    }
    ImportedLine l;
    l.fileLine = line;
    JournalRow& r = l.row;
    r.sNo = wholeNumber(items[col::SNo], line, col::SNo, true);
    if (r.sNo <= 0)
        refuse(line, col::SNo + 1,
               QStringLiteral("伝票番号「%1」は1以上の整数で指定してください。").arg(r.sNo));
    r.subNo = wholeNumber(items[col::SubNo], line, col::SubNo, true);
    if (r.subNo <= 0)
        refuse(line, col::SubNo + 1,
               QStringLiteral("行番号「%1」は1以上の整数で指定してください。").arg(r.subNo));
    r.hizuke = parseDate(items[col::Hizuke], line);
    r.lcode = code(items[col::Lcode]);
    r.rcode = code(items[col::Rcode]);
    r.lhcode = subAccountCode(items[col::LHcode], line, col::LHcode);
    r.rhcode = subAccountCode(items[col::RHcode], line, col::RHcode);
    r.lkingaku = parseAmount(items[col::Lkingaku], line, col::Lkingaku);
    r.rkingaku = parseAmount(items[col::Rkingaku], line, col::Rkingaku);
    if (r.lcode.isEmpty() && r.rcode.isEmpty() && r.lkingaku.isEmpty() && r.rkingaku.isEmpty())
        refuse(line, col::Lcode + 1, QStringLiteral("借方にも貸方にも科目と金額がありません。"));
    r.tekiyou1 = items[col::Tekiyou1].text;
    r.tekiyou2 = items[col::Tekiyou2].text;
    r.lflgS = smallFlag(items[col::LflgS], line, col::LflgS, 0, 32767);
    r.rflgS = smallFlag(items[col::RflgS], line, col::RflgS, 0, 32767);
    r.flgT = smallFlag(items[col::FlgT], line, col::FlgT, -32768, 32767);
    if (!r.flgT)
        refuse(line, col::FlgT + 1, QStringLiteral("会計（FlgT）がありません。"));
    if (*r.flgT != kTotalUnit && !isOwnUnit(*r.flgT))
        refuse(line, col::FlgT + 1,
               QStringLiteral("会計 %1 は %2（共通）か %3～%4 で指定してください。")
                   .arg(*r.flgT)
                   .arg(kTotalUnit)
                   .arg(kFirstUnit)
                   .arg(kLastUnit));
    r.flgU = smallFlag(items[col::FlgU], line, col::FlgU, 0, 1);
    r.flgV = smallFlag(items[col::FlgV], line, col::FlgV, 0, 1);
    r.flgW = smallFlag(items[col::FlgW], line, col::FlgW, -32768, 32767);
    return l;
}

void checkHeader(QStringView header) {
    std::vector<Item> items = splitStrict(header, 1);
    while (!items.empty() && items.back().text.trimmed().isEmpty())
        items.pop_back();
    if (items.size() != static_cast<size_t>(kColumns))
        refuse(1, 0,
               QStringLiteral("見出し行が仕訳のCSVの形式ではありません（%1）。")
                   .arg(journalCsvColumns().join(u',')));
    for (int i = 0; i < kColumns; ++i)
        if (items[static_cast<size_t>(i)].text.trimmed().compare(journalCsvColumns()[i],
                                                                 Qt::CaseInsensitive) != 0)
            refuse(1, i + 1,
                   QStringLiteral("見出し行の項目「%1」は「%2」ではありません。")
                       .arg(items[static_cast<size_t>(i)].text, journalCsvColumns()[i]));
}

// The column of the file that a broken voucher rule names.
int columnOf(const VoucherError& e) {
    const bool debit = !e.side || *e.side == Side::Debit;
    switch (e.field) {
    case VoucherField::Date:
        return col::Hizuke + 1;
    case VoucherField::Unit:
        return col::FlgT + 1;
    case VoucherField::Code:
        return (debit ? col::Lcode : col::Rcode) + 1;
    case VoucherField::SubAccount:
        return (debit ? col::LHcode : col::RHcode) + 1;
    case VoucherField::Amount:
        return (debit ? col::Lkingaku : col::Rkingaku) + 1;
    case VoucherField::TaxClass:
        return (debit ? col::LflgS : col::RflgS) + 1;
    case VoucherField::Description1:
        return col::Tekiyou1 + 1;
    case VoucherField::Description2:
        return col::Tekiyou2 + 1;
    case VoucherField::Voucher:
        return 0;
    }
    return 0;
}

// The vouchers of the file: one date and one unit per voucher, no line number twice, and
// every voucher by the voucher rules, each against the accounts' year totals with the file's
// earlier vouchers added.
void checkVouchers(const std::vector<ImportedLine>& lines, BookFacts facts) {
    struct Voucher {
        std::vector<const ImportedLine*> lines;
    };
    std::unordered_map<long long, Voucher> vouchers;
    vouchers.reserve(lines.size());
    std::vector<long long> order;
    std::unordered_set<long long> keys;
    keys.reserve(lines.size());
    for (const auto& l : lines) {
        const JournalRow& r = l.row;
        // Sub_No is below a billion (nine digits), so the pair packs into one key.
        if (!keys.insert(r.sNo * 1'000'000'000LL + r.subNo).second)
            refuse(l.fileLine, col::SubNo + 1,
                   QStringLiteral("伝票番号 %1 の行番号 %2 が重複しています。").arg(r.sNo).arg(r.subNo));
        Voucher& v = vouchers[r.sNo];
        if (v.lines.empty()) {
            order.push_back(r.sNo);
        } else {
            const ImportedLine& first = *v.lines.front();
            if (r.hizuke != first.row.hizuke)
                refuse(l.fileLine, col::Hizuke + 1,
                       QStringLiteral("伝票番号 %1 の日付が %2 行目と違います。")
                           .arg(r.sNo)
                           .arg(first.fileLine));
            if (r.flgT != first.row.flgT)
                refuse(l.fileLine, col::FlgT + 1,
                       QStringLiteral("伝票番号 %1 の会計が %2 行目と違います。")
                           .arg(r.sNo)
                           .arg(first.fileLine));
        }
        v.lines.push_back(&l);
    }
    VoucherDraft draft;
    for (long long sNo : order) {
        const Voucher& v = vouchers[sNo];
        draft.date = v.lines.front()->row.hizuke;
        draft.unit = v.lines.front()->row.flgT.value_or(0);
        draft.lines.clear();
        for (const ImportedLine* l : v.lines)
            draft.lines.push_back(voucherLineOf(l->row));
        if (const auto e = checkVoucher(draft, facts)) {
            const int line =
                e->index >= 0 ? v.lines[static_cast<size_t>(e->index)]->fileLine : v.lines.front()->fileLine;
            QString reason = e->reason;
            if (e->index < 0 && e->field == VoucherField::Voucher)
                reason = QStringLiteral("伝票番号 %1 の").arg(sNo) + reason;
            refuse(line, columnOf(*e), reason);
        }
        facts.addToYearTotals(draft);
    }
}

// Where in the text the character at `at` stands: its line and its place in the line.
std::pair<int, int> lineAndPosition(const QString& text, qsizetype at) {
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < at; ++i)
        if (text.at(i) == u'\n') {
            ++line;
            lineStart = i + 1;
        }
    return {line, static_cast<int>(at - lineStart) + 1};
}

} // namespace

JournalImportError::JournalImportError(int lineNumber, int column, const QString& reason, int position)
    : K9Error([&] {
          QString where = QStringLiteral("%1行目").arg(lineNumber);
          if (column > 0 && column <= kColumns)
              where += QStringLiteral(" %1列目（%2）").arg(column).arg(journalCsvColumns()[column - 1]);
          else if (column > kColumns)
              where += QStringLiteral(" %1列目").arg(column);
          if (position > 0)
              where += QStringLiteral(" %1文字目").arg(position);
          return where + QStringLiteral(": ") + reason + QStringLiteral("\n仕訳は取り込んでいません。");
      }()),
      m_line(lineNumber), m_column(column), m_reason(reason) {}

const QStringList& journalCsvColumns() {
    return journalrow::columns();
}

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

QString decodeJournalText(const QByteArray& bytes, FileEncoding* encoding) {
    auto utf8 = [](QByteArrayView b, QString* out) {
        QStringDecoder d(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        *out = d.decode(b);
        return !d.hasError();
    };
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        *encoding = FileEncoding::Utf8Bom;
        if (!utf8(QByteArrayView(bytes.constData() + 3, bytes.size() - 3), &text)) {
            const auto [line, pos] = lineAndPosition(text, text.indexOf(QChar(0xFFFD)));
            refuse(line, 0, QStringLiteral("UTF-8（BOM付き）として読めないバイトがあります。"), pos);
        }
        return text;
    }
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (!ascii && utf8(bytes, &text)) {
        *encoding = FileEncoding::Utf8;
        return text;
    }
    *encoding = FileEncoding::Cp932;
    text = cp932::decode(bytes);
    // The converter stands U+FFFD or the substitute character U+001A for bytes it cannot
    // read; a real U+001A would be a control character, refused all the same.
    qsizetype bad = text.indexOf(QChar(0xFFFD));
    const qsizetype sub = text.indexOf(QChar(0x1A));
    if (sub >= 0 && (bad < 0 || sub < bad))
        bad = sub;
    if (bad >= 0) {
        const auto [line, pos] = lineAndPosition(text, bad);
        refuse(line, 0,
               QStringLiteral("シフトJIS（CP932）としてもUTF-8としても読めないバイトがあります。"
                              "ファイルの文字コードを確かめてください。"),
               pos);
    }
    return text;
}

JournalCsvContent readJournalCsv(Database& aaa, const QByteArray& bytes) {
    const BookFacts facts = BookFacts::read(aaa);
    JournalCsvContent content;
    const QString text = decodeJournalText(bytes, &content.encoding);
    std::vector<ImportedLine>& lines = content.lines;
    lines.reserve(static_cast<size_t>(bytes.count('\n')) + 1);
    int lineNumber = 0;
    qsizetype pos = 0;
    bool headerSeen = false;
    while (pos < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), pos);
        if (end < 0)
            end = text.size();
        QStringView line = QStringView(text).mid(pos, end - pos);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        pos = end + 1;
        ++lineNumber;
        if (!headerSeen) {
            checkHeader(line);
            headerSeen = true;
            continue;
        }
        if (line.isEmpty())
            continue;
        lines.push_back(parseLine(splitStrict(line, lineNumber), lineNumber));
    }
    if (!headerSeen)
        refuse(1, 0, QStringLiteral("ファイルが空です。"));
    checkVouchers(lines, facts);
    return content;
}

JournalImportResult importJournalCsv(Database& aaa, const QByteArray& bytes) {
    const JournalCsvContent content = readJournalCsv(aaa, bytes);
    JournalImportResult result;
    result.encoding = content.encoding;

    // The write lock is taken before the journal's voucher numbers are read, so that a
    // second import waits for this one and sees its vouchers.
    Transaction tx(aaa, Transaction::Mode::Immediate);
    // 64 MB: the journal's pages stay in memory while its lines are written.
    const PageCacheScope cache(aaa, 65536);
    std::unordered_set<long long> existing;
    qsizetype journalLines = 0;
    {
        Statement st = aaa.prepare(QStringLiteral("SELECT \"SNo\" FROM \"denpyou1\""));
        while (st.step()) {
            existing.insert(st.integer(0));
            ++journalLines;
        }
    }
    // The journal's secondary indexes (by date, and by account and unit for the budget
    // figures) take each line in random order. When the file is at least as long as the
    // journal, they are dropped and built once after the lines (one sort each), which
    // costs less than keeping them up line by line; all inside this transaction, so a
    // failure leaves them as they were.
    const TableDef& journal = tables::denpyou1();
    const bool rebuildIndexes = static_cast<qsizetype>(content.lines.size()) >= journalLines;
    if (rebuildIndexes)
        for (const IndexDef& index : journal.indexes)
            aaa.exec(QStringLiteral("DROP INDEX IF EXISTS %1")
                         .arg(quoteId(indexStorageName(journal.name, index.name))));
    Statement remove = aaa.prepare(QStringLiteral("DELETE FROM \"denpyou1\" WHERE \"SNo\"=?1"));
    Statement insert = aaa.prepare(journalrow::insertSql());
    std::unordered_set<long long> written;
    for (const auto& l : content.lines) {
        if (written.insert(l.row.sNo).second) {
            ++result.vouchers;
            if (existing.count(l.row.sNo)) {
                remove.bindInt(1, l.row.sNo);
                remove.run();
                ++result.replaced;
            }
        }
        journalrow::bind(insert, l.row);
        insert.run();
        ++result.lines;
    }
    if (rebuildIndexes)
        for (const QString& sql : createIndexSql(journal))
            aaa.exec(sql);
    tx.commit();
    return result;
}

JournalImportResult importJournalFile(Database& aaa, const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw K9Error(QStringLiteral("ファイル「%1」を読めません。").arg(file));
    return importJournalCsv(aaa, f.readAll());
}

QString journalImportSummary(const JournalImportResult& result) {
    return QStringLiteral("仕訳 %1 行（伝票 %2 件、うち同じ伝票番号の置き換え %3 件）を取り込みました。"
                          "ファイルの文字コード: %4")
        .arg(result.lines)
        .arg(result.vouchers)
        .arg(result.replaced)
        .arg(encodingName(result.encoding));
}

} // namespace k9
