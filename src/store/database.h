// SPDX-License-Identifier: GPL-3.0-or-later
// A thin RAII layer over the SQLite C API. One Database is one folder's file (program,
// data or work folder); statements bind ":PM1"-style parameters; Transaction scopes a
// multi-step change. Writes through insertRow/updateRows cut text to the column's declared
// CP932 width, and every bound text is checked for CP932.
#pragma once

#include "store/errors.h"
#include "store/money.h"
#include "store/rowkey.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_context;
struct sqlite3_value;

namespace k9 {

// One column as the schema declares it.
struct ColumnInfo {
    QString name;
    QString type;  // declared type word, upper case: CHARACTER, VARCHAR, INTEGER, MONEY, ...
    int width = 0; // declared width in CP932 bytes for texts, 0 otherwise
    bool primaryKey = false;
    bool isText() const { return type == QLatin1String("CHARACTER") || type == QLatin1String("VARCHAR"); }
    bool isNumeric() const;
};

class Database;

// How long a connection waits for another process's write lock before giving up.
inline constexpr int kBusyTimeoutMs = 20000;

class Statement {
public:
    Statement() = default;
    Statement(Database& db, const QString& sql);
    Statement(Statement&& o) noexcept;
    Statement& operator=(Statement&& o) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Binds by parameter name (":PM1") or 1-based index. QString values are checked for CP932.
    Statement& bind(const char* name, const QVariant& value);
    Statement& bind(int index, const QVariant& value);
    Statement& bindText(int index, const QString& text);
    Statement& bindInt(int index, long long value);
    Statement& bindNull(int index);
    Statement& bindMoney(int index, Money m);
    // A date as its stored text yyyy-MM-dd (as bind(QVariant(QDate)) stores it); NULL when invalid.
    Statement& bindDate(int index, const QDate& date);
    // UTF-8 text bound as it is, without the CP932 check: for texts read from the store or the
    // program's own labels, already known to fit.
    Statement& bindUtf8(int index, std::string_view utf8);
    Statement& bindRowKey(int index, RowKey key);
    // Column `column` of `source`'s current row, bound as it is stored (its type and value), to
    // copy rows from one statement into another without converting them.
    Statement& bindFrom(int index, const Statement& source, int column);
    // Steps once; true while a row is available.
    bool step();
    // Runs to completion (for statements without result rows).
    void run();
    void reset();

    int columnCount() const;
    QString columnName(int i) const;
    bool isNull(int i) const;
    QString text(int i) const;
    long long integer(int i) const;
    double real(int i) const;
    Money money(int i) const;
    QDate date(int i) const;
    QVariant value(int i) const;
    int columnIndex(const QString& name) const; // -1 when absent
    // Readers for loops over many rows, which make no QString: the column's UTF-8 text, valid
    // until the statement steps again (empty for NULL), and the column as an int (NULL reads 0).
    std::string_view textView(int i) const;
    int int32(int i) const;
    // The key of the row, from a column selected as rowKeyColumn().
    RowKey rowKey(int i) const;

    sqlite3_stmt* handle() const { return m_stmt; }

private:
    void check(int rc) const;
    Database* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

// Column i of the current row, where i may be -1 for a column the table lacks (as
// columnIndex gives it): an absent or NULL column reads as a blank Money, 0 or an empty text.
Money moneyAt(const Statement& st, int i);
int flagAt(const Statement& st, int i);
QString textAt(const Statement& st, int i);

// The tables of an SQLite file with their column names, read with the file opened read-only,
// so that a file of another program is looked at without being changed. An empty file holds
// no tables. nullopt when the file cannot be read as an SQLite database.
std::optional<std::map<QString, QStringList>> readTableColumns(const QString& file);

class Database {
public:
    enum class Kind { Program, Data, Work, Other };

    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating when missing) the database file. Data folders use a rollback journal
    // with synchronous=FULL; the work folder favours speed.
    void open(const QString& file, Kind kind);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    const QString& fileName() const { return m_file; }
    Kind kind() const { return m_kind; }
    sqlite3* handle() const { return m_db; }

    // Runs one or more statements without parameters.
    void exec(const QString& sql);
    // The same where a failure is of no consequence and there is nobody to tell: cleaning up
    // (dropping a scratch table, detaching a database) from a destructor.
    void execIgnoringFailure(const char* sql) noexcept;
    Statement prepare(const QString& sql) { return Statement(*this, sql); }
    // Runs a statement with positional values for ?1, ?2, ... and returns rows changed.
    int run(const QString& sql, const std::vector<QVariant>& params = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const std::vector<QVariant>& params = {});

    bool tableExists(const QString& table);
    // Declared columns of a table (cached until the schema changes through this object).
    const std::vector<ColumnInfo>& columns(const QString& table);
    std::optional<ColumnInfo> column(const QString& table, const QString& column);
    bool hasColumn(const QString& table, const QString& col) { return column(table, col).has_value(); }
    int rowCount(const QString& table);
    void invalidateSchemaCache() { m_columns.clear(); }
    // The key of the row the last INSERT on this connection added.
    RowKey lastInsertedRow() const;

    // Writes one row by column name. Texts are checked for CP932 and cut to the column's
    // width at a character boundary; QString values for numeric columns are converted.
    void insertRow(const QString& table, const std::vector<std::pair<QString, QVariant>>& values);
    // Sets the named columns on the rows matching `where` (a condition with ?N parameters
    // that follow the values). Returns the number of rows changed.
    int updateRows(const QString& table, const std::vector<std::pair<QString, QVariant>>& values,
                   const QString& where, const std::vector<QVariant>& whereParams = {});
    // A value made fit for the column: text cut to width, numbers converted.
    QVariant fitValue(const ColumnInfo& col, const QVariant& v) const;

    // View-only protection: while set, every statement that would change this database is
    // refused with ViewOnlyError. Exemption lifts it for the program's own structural work.
    void setWriteProtected(bool on);
    bool writeProtected() const { return m_writeProtected; }
    class Exemption {
    public:
        explicit Exemption(Database& db);
        ~Exemption();
        Exemption(const Exemption&) = delete;
        Exemption& operator=(const Exemption&) = delete;

    private:
        Database& m_db;
        bool m_was;
    };

    QString lastError() const;
    bool inTransaction() const;
    // Raises StoreError (or ViewOnlyError) for a failed SQLite call.
    [[noreturn]] void fail(int rc, const QString& context = {}) const;

private:
    friend class SqlFunctionScope;
    sqlite3* m_db = nullptr;
    // An exception a registered SQL function raised: the failing statement rethrows it.
    mutable std::exception_ptr m_functionError;
    QString m_file;
    Kind m_kind = Kind::Other;
    bool m_writeProtected = false;
    std::map<QString, std::vector<ColumnInfo>> m_columns; // key: lower-case table name
};

// Scopes a transaction: rolled back on destruction unless commit() ran. Nested scopes on
// the same database use savepoints, so an operation may call another that opens its own.
class Transaction {
public:
    // Immediate takes the database's write lock at once when this is the outermost
    // transaction (BEGIN IMMEDIATE), so that what is read inside it cannot change before the
    // write: a second process waits (busy timeout) instead of failing later.
    enum class Mode { Deferred, Immediate };
    explicit Transaction(Database& db, Mode mode = Mode::Deferred);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    QString m_savepoint; // empty for an outermost immediate transaction
    bool m_done = false;
};

// The arguments of one call of an SQL function (SqlFunctionScope), read as Statement reads a
// row's columns: NULL reads as 0, an empty text or an empty Money.
class SqlArguments {
public:
    int count() const { return m_count; }
    bool isNull(int i) const;
    long long integer(int i) const;
    int int32(int i) const;
    double real(int i) const;
    // The UTF-8 text, valid while the call runs.
    std::string_view textView(int i) const;
    // Whole yen from an integer, four decimals from a real, a text parsed (unreadable: empty).
    Money money(int i) const;

private:
    friend class SqlFunctionScope;
    SqlArguments(int count, sqlite3_value** values) : m_count(count), m_values(values) {}
    int m_count;
    sqlite3_value** m_values;
};

// The value one call of an SQL function gives back; NULL unless set. setError makes the
// statement that called the function fail with `message` (a StoreError).
class SqlResult {
public:
    void setNull();
    void setInteger(long long value);
    void setReal(double value);
    void setError(const QString& message);

private:
    friend class SqlFunctionScope;
    explicit SqlResult(sqlite3_context* context) : m_context(context) {}
    sqlite3_context* m_context;
};

// While it lives, the connection knows the SQL function `name` taking `argCount` arguments,
// computed by `body`; afterwards the function is gone again. An exception the body raises stops
// the statement that called it and comes out of that statement's step or run as it was raised.
// A statement that calls the function is run to its end or destroyed before the scope ends.
// Raises StoreError when SQLite refuses the function.
class SqlFunctionScope {
public:
    using Body = std::function<void(const SqlArguments&, SqlResult&)>;
    enum class Kind { Deterministic, Varying };
    SqlFunctionScope(Database& db, const char* name, int argCount, Kind kind, Body body);
    ~SqlFunctionScope();
    SqlFunctionScope(const SqlFunctionScope&) = delete;
    SqlFunctionScope& operator=(const SqlFunctionScope&) = delete;

private:
    static void invoke(sqlite3_context* context, int argCount, sqlite3_value** values);
    Database& m_db;
    const char* m_name;
    int m_argCount;
    Body m_body;
};

// The Japanese message for a failed SQLite call with result code `rc`: what happened in
// words a user can act on, then the engine's own text as detail.
QString storeFailureMessage(int rc, const QString& detail);

// Quotes an identifier for SQL ("科目名" → "\"科目名\"").
QString quoteId(const QString& name);
// Identifiers quoted and joined with commas, for a column list.
QString quotedIdList(const QStringList& names);

} // namespace k9
