// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV writer and reader, and the key-matched table copy.
#include "store/csv.h"

#include "store/cp932.h"
#include "store/database.h"
#include "store/outputfile.h"
#include "store/prompter.h"
#include "store/tabledefs.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <map>
#include <sqlite3.h>

namespace k9 {
namespace {

// splitCsvLine stops after this many items, and the rest of the line is ignored.
constexpr int kMaxItems = 1000;
constexpr QChar kQuote(u'"');
constexpr QChar kComma(u',');

// Blanks and control characters separate items outside quotes.
bool isBlank(QChar c) {
    // NUL (code 0) is not a blank, so it stays inside an item.
    return c.unicode() >= 1 && c.unicode() <= 0x20;
}

// The first word of a declared type, upper case: "CHARACTER(5)" → "CHARACTER".
QString typeWord(const QString& declared) {
    QString t = declared.trimmed().toUpper();
    const qsizetype paren = t.indexOf(QLatin1Char('('));
    if (paren >= 0)
        t = t.left(paren);
    t = t.trimmed();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    return blank >= 0 ? t.left(blank) : t;
}

// Columns of these declared types are written unquoted. On import, their items have commas removed
// before conversion.
bool isNumericType(const QString& word) {
    static const QStringList numeric = {QStringLiteral("INTEGER"), QStringLiteral("SMALLINT"),
                                        QStringLiteral("WORD"),    QStringLiteral("AUTOINC"),
                                        QStringLiteral("MONEY"),   QStringLiteral("FLOAT")};
    return numeric.contains(word);
}

bool isNumberValue(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

QString shortestNumber(double d) {
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// An amount as a plain decimal: whole yen without a point, otherwise up to four decimals.
QString decimalAmount(Money m) {
    // The sign is taken from the raw value and the digits from its magnitude, so a negative amount
    // whose whole part is 0 still gets its minus sign.
    const std::int64_t raw = m.raw();
    const std::int64_t magnitude = raw < 0 ? -raw : raw;
    QString text = QString::number(magnitude / Money::kScale);
    const std::int64_t fraction = magnitude % Money::kScale;
    if (fraction != 0) {
        // The fraction is padded to four digits and then stripped of trailing zeros. For example,
        // fraction 500 becomes "0500", then "05", and the text ends in ".05".
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return raw < 0 ? QLatin1Char('-') + text : text;
}

QString quoteItem(const QString& text) {
    QString q = text;
    // Embedded quotes are doubled, so a"b is written as "a""b".
    q.replace(kQuote, QStringLiteral("\"\""));
    return kQuote + q + kQuote;
}

QString columnList(const QStringList& names) {
    QStringList quoted;
    for (const auto& n : names)
        quoted << quoteId(n);
    return quoted.join(',');
}

// Binds params positionally to ?1, ?2, and so on, in vector order.
void bindAll(Statement& st, const std::vector<QVariant>& params) {
    for (size_t i = 0; i < params.size(); ++i)
        st.bind(static_cast<int>(i + 1), params[i]);
}

// Binds ":PM1", ":PM2", … of a condition.
void bindNamed(Statement& st, const std::vector<QVariant>& params) {
    for (size_t i = 0; i < params.size(); ++i)
        st.bind(QStringLiteral(":PM%1").arg(i + 1).toUtf8().constData(), params[i]);
}

// Writes every row of a prepared query: a header of its column labels, then the rows.
void writeQuery(Statement& st, CsvWriter& writer) {
    // Declared types come from SQLite per result column. An expression column has none, so its
    // type is left empty and csvText decides by the value itself.
    const int count = st.columnCount();
    QStringList labels;
    QStringList types;
    for (int i = 0; i < count; ++i) {
        labels << st.columnName(i);
        const char* declared = sqlite3_column_decltype(st.handle(), i);
        types << (declared ? QString::fromUtf8(declared) : QString());
    }
    writer.addHeader(labels);
    // The same field vector is refilled for each row and passed to addRow.
    std::vector<CsvField> fields(count);
    while (st.step()) {
        for (int i = 0; i < count; ++i)
            fields[i].text = csvText(st.value(i), types[i], &fields[i].quoted);
        writer.addRow(fields);
    }
}

// An empty names list gives every column of the table. Otherwise the named columns are returned in
// the order given. An unknown table or column throws StoreError.
std::vector<ColumnInfo> namedColumns(Database& db, const QString& table, const QStringList& names) {
    if (!db.tableExists(table))
        throw StoreError(QStringLiteral("表 %1 がありません。").arg(table));
    if (names.isEmpty())
        return db.columns(table);
    std::vector<ColumnInfo> out;
    for (const auto& n : names) {
        auto c = db.column(table, n);
        if (!c)
            throw StoreError(QStringLiteral("表 %1 に列 %2 がありません。").arg(table, n));
        out.push_back(*c);
    }
    return out;
}

// Primary-key columns in key order. The list is empty when the table declares no key.
QStringList primaryKeyOf(Database& db, const QString& table) {
    QStringList key;
    auto st = db.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1) WHERE pk>0 ORDER BY pk"));
    st.bind(1, table);
    while (st.step())
        key << st.text(0);
    return key;
}

// Creates `target` in `to` with the columns, key and indexes of `source` in `from`.
void createLike(Database& from, const QString& source, Database& to, const QString& target) {
    // The new table gets the source's column names, declared types and primary key. Only indexes
    // created by CREATE INDEX (origin 'c') are copied, so automatic indexes for UNIQUE and key
    // constraints are not copied separately.
    TableDef def;
    def.name = target;
    {
        auto st = from.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?1) ORDER BY cid"));
        st.bind(1, source);
        while (st.step())
            def.columns.push_back({st.text(0), st.text(1), 0});
    }
    def.primaryKey = primaryKeyOf(from, source);
    QStringList indexes;
    {
        auto st = from.prepare(QStringLiteral("SELECT name FROM pragma_index_list(?1) WHERE origin='c'"));
        st.bind(1, source);
        while (st.step())
            indexes << st.text(0);
    }
    const QString ownPrefix = source + QLatin1Char('.');
    for (const auto& index : indexes) {
        IndexDef idx;
        // An index name that starts with the source table name and a dot keeps only the part after
        // the dot. For example, "kamoku.idx1" becomes "idx1".
        idx.name = index.startsWith(ownPrefix, Qt::CaseInsensitive) ? index.mid(ownPrefix.size()) : index;
        auto st = from.prepare(QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno"));
        st.bind(1, index);
        while (st.step())
            idx.columns << st.text(0);
        def.indexes.push_back(idx);
    }
    to.exec(createTableSql(def));
    for (const auto& sql : createIndexSql(def))
        to.exec(sql);
}

} // namespace

QString overwriteQuestion() {
    return QStringLiteral("同名のファイルがあります。上書をしてもよいですか？");
}

void CsvWriter::addHeader(const QStringList& labels) {
    std::vector<CsvField> fields;
    fields.reserve(labels.size());
    for (const auto& l : labels)
        fields.push_back({l, true});
    addRow(fields);
}

// Each line is encoded to CP932 on its own and ended with CRLF. If encode throws for an
// unencodable character, this row is not appended, and the earlier bytes and the line count stay
// as they were.
void CsvWriter::addRow(const std::vector<CsvField>& fields) {
    QString line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += kComma;
        line += fields[i].quoted ? quoteItem(fields[i].text) : fields[i].text;
    }
    m_bytes += cp932::encode(line);
    m_bytes += "\r\n";
    ++m_lines;
}

void CsvWriter::save(const QString& file) const {
    writeOutputFile(file, m_bytes);
}

// Only a Yes answer proceeds. No and Cancel both return false.
bool confirmOverwrite(const QString& file, Prompter& prompter) {
    // A target no file can be written to is refused before the question.
    checkOutputTarget(file);
    if (!QFileInfo::exists(file))
        return true;
    return prompter.ask(overwriteQuestion(), MessageIcon::Warning, Buttons::YesNoCancel) == Answer::Yes;
}

// Blanks as well as commas separate items outside quotes. For example, ` a , "b""c" ,` gives "a",
// b"c and a final empty item. Likewise, `a b` gives "a" and "b", and `a,,b` keeps an empty middle
// item. An unterminated quote takes the rest of the line.
QStringList splitCsvLine(const QString& line) {
    QStringList items;
    const qsizetype n = line.size();
    qsizetype p = 0;
    auto skipBlanks = [&] {
        while (p < n && isBlank(line.at(p)))
            ++p;
    };
    skipBlanks();
    while (p < n && items.size() < kMaxItems) {
        QString item;
        if (line.at(p) == kQuote) {
            ++p;
            while (p < n) {
                if (line.at(p) == kQuote) {
                    if (p + 1 < n && line.at(p + 1) == kQuote) {
                        item += kQuote;
                        p += 2;
                        continue;
                    }
                    ++p; // closing quote
                    break;
                }
                item += line.at(p++);
            }
        } else {
            const qsizetype start = p;
            while (p < n && !isBlank(line.at(p)) && line.at(p) != kComma)
                ++p;
            item = line.mid(start, p - start);
        }
        items << item;
        skipBlanks();
        if (p < n && line.at(p) == kComma) {
            if (p + 1 == n && items.size() < kMaxItems)
                items << QString(); // a final comma ends with an empty item
            ++p;
            skipBlanks();
        }
    }
    return items;
}

// Whether an item is quoted depends on the declared type, or on the value's runtime type when no
// type is declared. A null value gives empty text but keeps that flag, so a null text column is
// written as "".
QString csvText(const QVariant& value, const QString& declaredType, bool* quoted) {
    const QString type = typeWord(declaredType);
    const bool bare = type.isEmpty() ? isNumberValue(value) : isNumericType(type);
    if (quoted)
        *quoted = !bare;
    if (!value.isValid() || value.isNull())
        return QString();
    if (type == QLatin1String("MONEY")) {
        const Money m = Money::fromVariant(value);
        return m.isEmpty() ? value.toString() : decimalAmount(m);
    }
    // The first ten characters are parsed as an ISO date and rewritten with slashes. Text that
    // does not parse is written unchanged.
    if (type == QLatin1String("DATE")) {
        const QDate d = QDate::fromString(value.toString().left(10), Qt::ISODate);
        return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : value.toString();
    }
    if (type == QLatin1String("BOOLEAN") && isNumberValue(value))
        return value.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    // Doubles use the shortest text that reads back to the same value, for example 0.1 rather than
    // 0.10000000000000001.
    if (value.typeId() == QMetaType::Double)
        return shortestNumber(value.toDouble());
    return value.toString();
}

// Rows are ordered by the primary key, or by rowid when the table has none.
CsvWriter tableCsv(Database& db, const QString& table, const QStringList& columns) {
    const std::vector<ColumnInfo> cols = namedColumns(db, table, columns);
    QStringList names;
    for (const auto& c : cols)
        names << c.name;
    const QStringList key = primaryKeyOf(db, table);
    const QString order = key.isEmpty() ? QStringLiteral("rowid") : columnList(key);
    auto st = db.prepare(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(columnList(names), quoteId(table), order));
    CsvWriter writer;
    writeQuery(st, writer);
    return writer;
}

// Returns false, writing nothing, when the user declines to overwrite.
bool exportTableCsv(Database& db, const QString& table, const QString& file, Prompter& prompter,
                    const QStringList& columns) {
    namedColumns(db, table, columns); // an unknown table or column is refused before the question
    if (!confirmOverwrite(file, prompter))
        return false;
    tableCsv(db, table, columns).save(file);
    return true;
}

// The whole file is decoded from CP932. CRLF and lone CR become LF, and the one empty entry left
// by a final line break is dropped. Other empty lines are kept; importCsv skips them because they
// split into no items.
QStringList readCsvLines(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw K9Error(QStringLiteral("ファイル「%1」を読めません。").arg(file));
    QString text = cp932::decode(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// params bind to ?1, ?2, and so on, in order.
CsvWriter queryCsv(Database& db, const QString& sql, const std::vector<QVariant>& params) {
    auto st = db.prepare(sql);
    bindAll(st, params);
    CsvWriter writer;
    writeQuery(st, writer);
    return writer;
}

bool exportQueryCsv(Database& db, const QString& sql, const std::vector<QVariant>& params,
                    const QString& file, Prompter& prompter) {
    if (!confirmOverwrite(file, prompter))
        return false;
    queryCsv(db, sql, params).save(file);
    return true;
}

// A missing file returns 0 without error. The first line is skipped as a header. Each line fills
// the first n columns in order, where n is the smaller of its item count and the column count. The
// result counts the lines that updated or inserted a row, and the commit happens only after every
// line has been applied.
int importCsv(Database& db, const QString& file, const QString& table, int keyCount,
              const CsvImportOptions& options) {
    if (!QFileInfo(file).isFile())
        return 0;
    if (keyCount < 0 || keyCount > 3)
        throw StoreError(QStringLiteral("キーの数 %1 は扱えません。").arg(keyCount));
    const std::vector<ColumnInfo> cols = namedColumns(db, table, options.columns);
    const QStringList lines = readCsvLines(file);
    const bool filtered = !options.filter.trimmed().isEmpty();
    const QString filterSql = filtered ? QStringLiteral(" AND (%1)").arg(options.filter) : QString();

    // Statements by the number of items a line fills.
    std::map<int, Statement> updates;
    std::map<int, Statement> inserts;
    auto updateFor = [&](int n) -> Statement& {
        auto it = updates.find(n);
        if (it != updates.end())
            return it->second;
        QStringList sets, where;
        for (int i = 0; i < n; ++i)
            sets << QStringLiteral("%1=?%2").arg(quoteId(cols[i].name)).arg(i + 1);
        // Key placeholders follow the value placeholders. For example, with n=5 and keyCount=2,
        // SET uses ?1 to ?5 and WHERE uses ?6 and ?7. Filter parameters are bound by name as :PM1
        // and so on.
        for (int k = 0; k < keyCount; ++k)
            where << QStringLiteral("%1=?%2").arg(quoteId(cols[k].name)).arg(n + k + 1);
        Statement st = db.prepare(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3%4")
                .arg(quoteId(table), sets.join(','), where.join(QStringLiteral(" AND ")), filterSql));
        return updates.emplace(n, std::move(st)).first->second;
    };
    auto insertFor = [&](int n) -> Statement& {
        auto it = inserts.find(n);
        if (it != inserts.end())
            return it->second;
        QStringList names, marks;
        for (int i = 0; i < n; ++i) {
            names << cols[i].name;
            marks << QStringLiteral("?%1").arg(i + 1);
        }
        Statement st = db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(quoteId(table), columnList(names), marks.join(',')));
        return inserts.emplace(n, std::move(st)).first->second;
    };

    Transaction tx(db);
    // With no key columns, the table, or the rows matching the filter, is emptied first, and each
    // line is then inserted.
    if (keyCount == 0) {
        Statement clear =
            db.prepare(QStringLiteral("DELETE FROM %1%2")
                           .arg(quoteId(table),
                                filtered ? QStringLiteral(" WHERE (%1)").arg(options.filter) : QString()));
        bindNamed(clear, options.filterParams);
        clear.run();
    }
    int applied = 0;
    std::vector<QVariant> values;
    for (qsizetype lineIndex = 1; lineIndex < lines.size(); ++lineIndex) {
        const QStringList items = splitCsvLine(lines.at(lineIndex));
        if (items.isEmpty())
            continue;
        const int n =
            static_cast<int>(std::min<qsizetype>(items.size(), static_cast<qsizetype>(cols.size())));
        values.assign(n, QVariant());
        for (int i = 0; i < n; ++i) {
            QString item = items.at(i);
            // Thousands separators are removed, so an item such as "1,234" is read as 1234. Commas
            // outside quotes already split items, so only quoted items keep one this far.
            if (isNumericType(cols[i].type))
                item.remove(kComma);
            try {
                values[i] = db.fitValue(cols[i], item);
            } catch (const K9Error&) {
                throw ConversionError(QStringLiteral("%1行目の「%2」の値「%3」を変換できません。")
                                          .arg(lineIndex + 1)
                                          .arg(cols[i].name, items.at(i)));
            }
        }
        if (keyCount > 0) {
            Statement& update = updateFor(n);
            for (int i = 0; i < n; ++i)
                update.bind(i + 1, values[i]);
            for (int k = 0; k < keyCount; ++k)
                update.bind(n + k + 1, k < n ? values[k] : QVariant());
            bindNamed(update, options.filterParams);
            update.run();
            // sqlite3_changes counts rows matched by this UPDATE, even when their values do not
            // change. If several rows match, they are all updated but count as one applied line.
            if (sqlite3_changes(db.handle()) > 0) {
                ++applied;
                continue;
            }
        }
        if (filtered)
            continue; // a new row is never added under a filter
        Statement& insert = insertFor(n);
        for (int i = 0; i < n; ++i)
            insert.bind(i + 1, values[i]);
        insert.run();
        ++applied;
    }
    tx.commit();
    return applied;
}

// Creates the target like the source when it is missing, inside the same transaction. Columns are
// paired by position up to the shorter list, and their names must agree regardless of case. Source
// rows, filtered and in rowid order, update the target row matching their first keyCount values,
// or are inserted when nothing matched. The result counts every source row read.
int copyTableByKey(Database& sourceDb, const QString& source, Database& targetDb, const QString& target,
                   int keyCount, const RowFilter& filter) {
    if (!sourceDb.tableExists(source))
        throw StoreError(QStringLiteral("表 %1 がありません。").arg(source));
    if (keyCount < 0 || keyCount > 3)
        throw StoreError(QStringLiteral("キーの数 %1 は扱えません。").arg(keyCount));
    Transaction tx(targetDb);
    if (!targetDb.tableExists(target))
        createLike(sourceDb, source, targetDb, target);
    const std::vector<ColumnInfo> from = sourceDb.columns(source);
    const std::vector<ColumnInfo> to = targetDb.columns(target);
    const int n = static_cast<int>(std::min(from.size(), to.size()));
    if (keyCount > n)
        throw StoreError(QStringLiteral("表 %1 にキーの列が足りません。").arg(target));
    QStringList sourceNames, sets;
    for (int i = 0; i < n; ++i) {
        if (from[i].name.compare(to[i].name, Qt::CaseInsensitive) != 0)
            throw StoreError(QStringLiteral("表 %1 の %2 列目「%3」と表 %4 の「%5」が一致しません。")
                                 .arg(source)
                                 .arg(i + 1)
                                 .arg(from[i].name, target, to[i].name));
        sourceNames << from[i].name;
        sets << QStringLiteral("%1=?%2").arg(quoteId(to[i].name)).arg(i + 1);
    }
    QStringList where;
    for (int k = 0; k < keyCount; ++k)
        where << QStringLiteral("%1=?%2").arg(quoteId(to[k].name)).arg(n + k + 1);
    // With no key columns, each source row updates the target row with the smallest rowid. A row
    // is inserted only while the target is still empty.
    const QString condition = keyCount > 0
                                  ? where.join(QStringLiteral(" AND "))
                                  : QStringLiteral("rowid=(SELECT MIN(rowid) FROM %1)").arg(quoteId(target));
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?%1").arg(i + 1);

    QString select = QStringLiteral("SELECT %1 FROM %2").arg(columnList(sourceNames), quoteId(source));
    if (!filter.where.trimmed().isEmpty())
        select += QStringLiteral(" WHERE ") + filter.where;
    select += QStringLiteral(" ORDER BY rowid");

    int copied = 0;
    {
        auto read = sourceDb.prepare(select);
        bindNamed(read, filter.params);
        auto update = targetDb.prepare(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoteId(target), sets.join(','), condition));
        auto insert = targetDb.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                           .arg(quoteId(target), columnList(sourceNames), marks.join(',')));
        std::vector<QVariant> values(n);
        while (read.step()) {
            for (int i = 0; i < n; ++i)
                values[i] = targetDb.fitValue(to[i], read.value(i));
            for (int i = 0; i < n; ++i)
                update.bind(i + 1, values[i]);
            for (int k = 0; k < keyCount; ++k)
                update.bind(n + k + 1, values[k]);
            update.run();
            if (sqlite3_changes(targetDb.handle()) == 0) {
                for (int i = 0; i < n; ++i)
                    insert.bind(i + 1, values[i]);
                insert.run();
            }
            ++copied;
        }
    }
    tx.commit();
    return copied;
}

// Copies between two tables of the same database with no row filter.
int copyTableByKey(Database& db, const QString& source, const QString& target, int keyCount) {
    return copyTableByKey(db, source, db, target, keyCount);
}

} // namespace k9
