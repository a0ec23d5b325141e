// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartrenumber.h"

#include "chart/chartrules.h"
#include "store/database.h"
#include "store/errors.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>

namespace k9::renumber {
namespace {

// A column holding an account code or a line number. `unique`: the column is part of the
// table's key, so the rows move through a marked value first ("#10110") and never meet a row
// that has not moved yet.
struct KeyedColumn {
    const char* table;
    const char* column;
    bool unique;
};

// Every column of the data folder keyed by account code.
const std::vector<KeyedColumn>& dataCodeColumns() {
    static const std::vector<KeyedColumn> c = {
        {"kamoku", "code", true},     {"kamoku2", "code", false},   {"hojokamoku", "kamoku_CD", true},
        {"Mkamoku", "code", true},    {"Mkamoku2", "code", false},  {"Mhojokamoku", "kamoku_CD", true},
        {"denpyou1", "Lcode", false}, {"denpyou1", "Rcode", false}, {"kariire", "kamoku_CD", true},
        {"zaisan", "code", true},
    };
    return c;
}

// The work folder: the unit's copies, and the user's own lists kept there (learning lists,
// standard descriptions, voucher templates) and the entry buffers.
const std::vector<KeyedColumn>& workCodeColumns() {
    static const std::vector<KeyedColumn> c = {
        {"kamoku", "code", true},      {"kamoku2", "code", false},    {"hojokamoku", "kamoku_CD", true},
        {"Mkamoku", "code", true},     {"Mkamoku2", "code", false},   {"Mhojokamoku", "kamoku_CD", true},
        {"denpyou1", "Lcode", false},  {"denpyou1", "Rcode", false},  {"TEKIYOU", "code1", true},
        {"TEKIYOU", "code2", true},    {"WKTBL0", "code1", false},    {"WKTBL1", "code1", true},
        {"WKTBL1", "code2", false},    {"DMem", "Lcode", false},      {"DMem", "Rcode", false},
        {"InputMoto", "ACode", false}, {"InputMoto", "BCode", false}, {"wdenpyo", "Lcode", false},
        {"wdenpyo", "Rcode", false},
    };
    return c;
}

const std::vector<KeyedColumn>& dataLineColumns() {
    static const std::vector<KeyedColumn> c = {{"kamoku2", "SNo", true}, {"Mkamoku2", "SNo", true}};
    return c;
}

const std::vector<KeyedColumn>& workLineColumns() {
    static const std::vector<KeyedColumn> c = {{"kamoku2", "SNo", true}, {"Mkamoku2", "SNo", true}};
    return c;
}

QString quoted(const char* name) {
    return QLatin1Char('"') + QString::fromUtf8(name) + QLatin1Char('"');
}

bool present(Database& db, const KeyedColumn& k) {
    return db.tableExists(QString::fromUtf8(k.table)) &&
           db.hasColumn(QString::fromUtf8(k.table), QString::fromUtf8(k.column));
}

// The changes as a scratch table of the connection, temp.k9_keymap(old, new), for the
// statements below. Dropped when the object goes.
class KeyMap {
public:
    template <typename Change>
    KeyMap(Database& db, const std::vector<Change>& changes, const char* type) : m_db(db) {
        m_db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.k9_keymap"));
        m_db.exec(QStringLiteral("CREATE TEMP TABLE k9_keymap(old %1 PRIMARY KEY, new %1 UNIQUE)")
                      .arg(QString::fromUtf8(type)));
        Statement ins = m_db.prepare(QStringLiteral("INSERT INTO temp.k9_keymap(old, new) VALUES (?1, ?2)"));
        for (const Change& c : changes) {
            ins.reset();
            ins.bind(1, QVariant::fromValue(c.from));
            ins.bind(2, QVariant::fromValue(c.to));
            ins.run();
        }
    }
    ~KeyMap() { m_db.execIgnoringFailure("DROP TABLE IF EXISTS temp.k9_keymap"); }
    KeyMap(const KeyMap&) = delete;
    KeyMap& operator=(const KeyMap&) = delete;

private:
    Database& m_db;
};

// Rows of the column holding a new key without moving themselves: they would meet the moved
// rows (a key clash) or be taken for them.
int clashes(Database& db, const KeyedColumn& k) {
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IN (SELECT new FROM temp.k9_keymap) "
                               "AND %2 NOT IN (SELECT old FROM temp.k9_keymap)")
                    .arg(quoted(k.table), quoted(k.column)))
        .toInt();
}

QString clashProblem(Database& db, const std::vector<KeyedColumn>& columns, const QString& prefix) {
    for (const KeyedColumn& k : columns) {
        if (!present(db, k))
            continue;
        if (const int n = clashes(db, k); n > 0)
            return QStringLiteral(
                       "新しい番号が%1%2（%3）の%4行で既に使われています。何も変更しませんでした。")
                .arg(prefix, QString::fromUtf8(k.table), QString::fromUtf8(k.column))
                .arg(n);
    }
    return {};
}

// Moves every row of the columns from its old to its new key. Returns the rows per column.
void moveKeys(Database& db, const std::vector<KeyedColumn>& columns, const QString& prefix, bool numbers,
              Result& result) {
    for (const KeyedColumn& k : columns) {
        if (!present(db, k))
            continue;
        const QString t = quoted(k.table);
        const QString c = quoted(k.column);
        int rows = 0;
        if (k.unique && numbers) {
            // A line number may be the table's row number, which takes integers only: the
            // marked value is -(new) - 1, below every line number in use.
            rows = db.run(
                QStringLiteral("UPDATE %1 SET %2 = -1 - (SELECT new FROM temp.k9_keymap WHERE old = %2) "
                               "WHERE %2 IN (SELECT old FROM temp.k9_keymap)")
                    .arg(t, c));
            db.run(
                QStringLiteral("UPDATE %1 SET %2 = -1 - %2 WHERE %2 IN (SELECT -1 - new FROM temp.k9_keymap)")
                    .arg(t, c));
        } else if (k.unique) {
            rows = db.run(
                QStringLiteral("UPDATE %1 SET %2 = '#' || (SELECT new FROM temp.k9_keymap WHERE old = %2) "
                               "WHERE %2 IN (SELECT old FROM temp.k9_keymap)")
                    .arg(t, c));
            db.run(QStringLiteral("UPDATE %1 SET %2 = substr(%2, 2) "
                                  "WHERE %2 IN (SELECT '#' || new FROM temp.k9_keymap)")
                       .arg(t, c));
        } else {
            rows = db.run(QStringLiteral("UPDATE %1 SET %2 = (SELECT new FROM temp.k9_keymap WHERE old = %2) "
                                         "WHERE %2 IN (SELECT old FROM temp.k9_keymap)")
                              .arg(t, c));
        }
        result.counts.push_back(
            {prefix + QString::fromUtf8(k.table) + QLatin1Char('.') + QString::fromUtf8(k.column), rows});
    }
}

const QString kWorkPrefix = QStringLiteral("作業:");

// The changes in both folders: the work folder's transaction opens first and commits last, so
// a failure anywhere leaves both as they were.
template <typename Change>
Result apply(Database& aaa, Database* www, const std::vector<Change>& changes, const char* type,
             const std::vector<KeyedColumn>& dataColumns, const std::vector<KeyedColumn>& workColumns,
             const std::function<QString()>& listProblem, const std::function<QString()>& problem) {
    const bool numbers = qstrcmp(type, "INTEGER") == 0;
    Result result;
    result.changes = static_cast<int>(changes.size());
    std::optional<Transaction> workTx;
    if (www)
        workTx.emplace(*www);
    Transaction tx(aaa, Transaction::Mode::Immediate);
    if (const QString p = listProblem(); !p.isEmpty())
        throw K9Error(p);
    std::optional<KeyMap> workMap;
    if (www)
        workMap.emplace(*www, changes, type);
    KeyMap map(aaa, changes, type);
    if (const QString p = problem(); !p.isEmpty())
        throw K9Error(p);
    moveKeys(aaa, dataColumns, QString(), numbers, result);
    if (www)
        moveKeys(*www, workColumns, kWorkPrefix, numbers, result);
    tx.commit();
    if (workTx)
        workTx->commit();
    return result;
}

// The changes themselves: known old codes, valid new codes, each code once.
QString changeListProblem(Database& aaa, const std::vector<CodeChange>& changes) {
    QSet<QString> from, to;
    for (const CodeChange& c : changes) {
        if (aaa.scalar(QStringLiteral("SELECT COUNT(*) FROM kamoku WHERE code = ?1"), {c.from}).toInt() == 0)
            return QStringLiteral("科目コード「%1」は勘定科目にありません。").arg(c.from);
        if (const auto refusal = accountCodeRefusal(c.to))
            return QStringLiteral("新しい科目コード「%1」：%2").arg(c.to, *refusal);
        if (from.contains(c.from) || to.contains(c.to))
            return QStringLiteral("科目コード「%1」→「%2」が重複しています。").arg(c.from, c.to);
        from.insert(c.from);
        to.insert(c.to);
    }
    return {};
}

} // namespace

int Result::rowsIn(const QString& column) const {
    for (const ColumnCount& c : counts)
        if (c.column == column)
            return c.rows;
    return 0;
}

QString Result::summary() const {
    QStringList parts;
    for (const ColumnCount& c : counts)
        if (c.rows > 0)
            parts << QStringLiteral("%1 %2行").arg(c.column).arg(c.rows);
    return parts.join(QStringLiteral("、"));
}

std::vector<CodeChange> planRange(Database& aaa, long long first, long long last, long long newStart) {
    std::vector<std::pair<long long, QString>> found;
    Statement st = aaa.prepare(QStringLiteral("SELECT code FROM kamoku"));
    while (st.step()) {
        const QString code = st.text(0);
        bool ok = false;
        const long long n = code.toLongLong(&ok);
        // Only a code written as the plain decimal text of its number ("10100", not "010100").
        if (ok && n >= first && n <= last && QString::number(n) == code)
            found.emplace_back(n, code);
    }
    std::sort(found.begin(), found.end());
    std::vector<CodeChange> changes;
    long long next = newStart;
    for (const auto& [n, code] : found) {
        changes.push_back({code, QString::number(next)});
        next += 10;
    }
    return changes;
}

QString codeChangeProblem(Database& aaa, Database* www, const std::vector<CodeChange>& changes) {
    if (QString p = changeListProblem(aaa, changes); !p.isEmpty())
        return p;
    KeyMap map(aaa, changes, "TEXT");
    QString p = clashProblem(aaa, dataCodeColumns(), QString());
    if (p.isEmpty() && www) {
        KeyMap workMap(*www, changes, "TEXT");
        p = clashProblem(*www, workCodeColumns(), kWorkPrefix);
    }
    return p;
}

Result changeCodes(Database& aaa, Database* www, const std::vector<CodeChange>& given) {
    std::vector<CodeChange> changes;
    for (const CodeChange& c : given)
        if (c.from != c.to)
            changes.push_back(c);
    if (changes.empty())
        return {};
    // The checks run inside the transactions, so nothing can change between them and the write.
    return apply(
        aaa, www, changes, "TEXT", dataCodeColumns(), workCodeColumns(),
        [&] { return changeListProblem(aaa, changes); },
        [&] {
            QString p = clashProblem(aaa, dataCodeColumns(), QString());
            if (p.isEmpty() && www)
                p = clashProblem(*www, workCodeColumns(), kWorkPrefix);
            return p;
        });
}

std::vector<LineChange> planLineNumbers(Database& aaa) {
    std::vector<LineChange> changes;
    Statement st = aaa.prepare(QStringLiteral("SELECT SNo FROM kamoku2 WHERE SNo IS NOT NULL ORDER BY SNo"));
    long long next = 100;
    while (st.step()) {
        changes.push_back({st.integer(0), next});
        next += 100;
    }
    return changes;
}

QString lineChangeProblem(Database& aaa, Database* www, const std::vector<LineChange>& changes) {
    KeyMap map(aaa, changes, "INTEGER");
    QString p = clashProblem(aaa, dataLineColumns(), QString());
    if (p.isEmpty() && www) {
        KeyMap workMap(*www, changes, "INTEGER");
        p = clashProblem(*www, workLineColumns(), kWorkPrefix);
    }
    return p;
}

Result renumberFundLines(Database& aaa, Database* www) {
    std::vector<LineChange> changes;
    for (const LineChange& c : planLineNumbers(aaa))
        if (c.from != c.to)
            changes.push_back(c);
    if (changes.empty())
        return {};
    return apply(
        aaa, www, changes, "INTEGER", dataLineColumns(), workLineColumns(), [] { return QString(); },
        [&] {
            QString p = clashProblem(aaa, dataLineColumns(), QString());
            if (p.isEmpty() && www)
                p = clashProblem(*www, workLineColumns(), kWorkPrefix);
            return p;
        });
}

} // namespace k9::renumber
