// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/database.h"

#include "store/cp932.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cstring>
#include <sqlite3.h>
#include <utility>

namespace k9 {
namespace {

// Wraps the SQLite C API for the rest of the program. Database owns one connection: it sets the
// journal and sync mode by kind, caches each table's column types, and turns SQLite failure codes
// into Japanese StoreError or ViewOnlyError messages. Statement prepares one SQL text on that
// connection, binds values (text must be CP932-encodable), and reads columns back as Qt values,
// Money, dates or raw UTF-8 views; each failing call ends in Database::fail. While write
// protection is on, an authorizer refuses changes outside the temp schema; Exemption lifts it for
// a scope. Transaction and SqlFunctionScope hold a transaction or an SQL function for their own
// lifetime.
const QString kViewOnlyMessage =
    QStringLiteral("見るだけパスワードでログインしているため、データは変更できません。");

// SQLite calls this for each action while a statement is being prepared, with the Database
// registered in open as `user`. Returning SQLITE_DENY makes the prepare fail with SQLITE_AUTH,
// which fail turns into ViewOnlyError; the flag is read at prepare time, not when the statement
// runs.
int authorizer(void* user, int action, const char*, const char*, const char* dbName, const char*) {
    auto* db = static_cast<Database*>(user);
    if (!db->writeProtected())
        return SQLITE_OK;
    // Actions on the temp schema stay allowed, so scratch tables work even under protection.
    if (dbName && std::strcmp(dbName, "temp") == 0)
        return SQLITE_OK;
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_ALTER_TABLE:
    case SQLITE_REINDEX:
        return SQLITE_DENY;
    default:
        return SQLITE_OK;
    }
}

QByteArray utf8(const QString& s) {
    return s.toUtf8();
}

// SQLite returns a null pointer for a NULL value, which becomes an empty view. The view points
// into SQLite's own buffer, so it is valid only until the next step, reset or conversion of that
// value.
std::string_view utf8View(const unsigned char* text, int bytes) {
    return text ? std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes))
                : std::string_view();
}

// An amount stored as text: parsed as typed, empty when it does not read as one.
Money moneyFromText(std::string_view text) {
    // A text that Money::parse rejects gives an empty Money rather than an error.
    const auto m = Money::parse(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return m ? *m : Money();
}

} // namespace

// Quotes an SQL identifier and doubles any quote inside it, so a"b becomes "a""b".
QString quoteId(const QString& name) {
    QString q = name;
    q.replace('"', QStringLiteral("\"\""));
    return '"' + q + '"';
}

QString quotedIdList(const QStringList& names) {
    QStringList quoted;
    for (const QString& n : names)
        quoted << quoteId(n);
    // The items are joined with bare commas, so a and b give "a","b".
    return quoted.join(QLatin1Char(','));
}

// BOOLEAN counts as numeric here. The type compared is the uppercase name that columns() stores.
bool ColumnInfo::isNumeric() const {
    static const QStringList numeric = {"INTEGER", "SMALLINT", "MONEY", "FLOAT",
                                        "BOOLEAN", "AUTOINC",  "WORD"};
    return numeric.contains(type);
}

// ---------------------------------------------------------------- Statement

Statement::Statement(Database& db, const QString& sql) : m_db(&db) {
    if (!db.isOpen())
        throw StoreError(QStringLiteral("データベースが開かれていません。"));
    QByteArray s = utf8(sql);
    // With a null tail pointer, only the first statement of `sql` is compiled and any text after
    // it is ignored; use exec for several statements. On failure fail throws, so the constructor
    // never completes and no destructor runs.
    int rc = sqlite3_prepare_v2(db.handle(), s.constData(), static_cast<int>(s.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        db.fail(rc, sql);
}

// The source keeps its database but loses its statement, so its destructor finalizes nothing.
Statement::Statement(Statement&& o) noexcept : m_db(o.m_db), m_stmt(o.m_stmt) {
    o.m_stmt = nullptr;
}

Statement& Statement::operator=(Statement&& o) noexcept {
    if (this != &o) {
        // Our own statement is finalized before we take over the other one, so it is not leaked.
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        m_db = o.m_db;
        m_stmt = o.m_stmt;
        o.m_stmt = nullptr;
    }
    return *this;
}

Statement::~Statement() {
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

void Statement::check(int rc) const {
    // SQLITE_ROW and SQLITE_DONE count as success because step results also pass through here;
    // anything else throws via fail, using the statement's SQL text as context.
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        m_db->fail(rc, QString::fromUtf8(sqlite3_sql(m_stmt)));
}

Statement& Statement::bind(const char* name, const QVariant& value) {
    // The name must include its prefix, such as ":PM1". Index 0 means the SQL has no such
    // parameter.
    int idx = sqlite3_bind_parameter_index(m_stmt, name);
    if (idx == 0)
        throw StoreError(QStringLiteral("SQLのパラメータ %1 がありません。").arg(QString::fromUtf8(name)));
    return bind(idx, value);
}

Statement& Statement::bind(int index, const QVariant& value) {
    // Null and invalid values bind as SQL NULL, booleans as 0 or 1, and all integer types as
    // int64. Dates bind as ISO yyyy-mm-dd text, byte arrays as blobs, and anything else as text
    // through bindText, which checks CP932.
    if (!value.isValid() || value.isNull())
        return bindNull(index);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return bindInt(index, value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return bindInt(index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        check(sqlite3_bind_double(m_stmt, index, value.toDouble()));
        return *this;
    case QMetaType::QDate:
        return bindText(index, value.toDate().toString(Qt::ISODate));
    case QMetaType::QByteArray: {
        QByteArray b = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `b` is destroyed
        // when this returns.
        check(sqlite3_bind_blob(m_stmt, index, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT));
        return *this;
    }
    default:
        return bindText(index, value.toString());
    }
}

Statement& Statement::bindText(int index, const QString& text) {
    QString bad;
    // Text that CP932 cannot represent is refused before binding, and the EncodingError names the
    // offending characters.
    if (!cp932::canEncode(text, &bad))
        throw EncodingError(cp932::unencodableMessage(bad));
    QByteArray b = utf8(text);
    check(sqlite3_bind_text(m_stmt, index, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::bindInt(int index, long long value) {
    check(sqlite3_bind_int64(m_stmt, index, value));
    return *this;
}

Statement& Statement::bindNull(int index) {
    check(sqlite3_bind_null(m_stmt, index));
    return *this;
}

Statement& Statement::bindMoney(int index, Money m) {
    // Whole-yen amounts bind as integers, so SQL sums and comparisons see exact numbers. Fractions
    // and empty amounts go through bind with Money's variant form.
    if (!m.isEmpty() && m.isWholeYen())
        return bindInt(index, m.yen());
    return bind(index, m.toVariant());
}

Statement& Statement::bindDate(int index, const QDate& date) {
    const int year = date.isValid() ? date.year() : 0;
    // Years outside 1..9999 do not fit four digits, and invalid dates bind as NULL; both go
    // through bind, which uses QDate's own ISO text.
    if (year < 1 || year > 9999)
        // Out of four digits (and invalid dates) as QDate writes them.
        return bind(index, date.isValid() ? QVariant(date) : QVariant());
    // Formatted by hand: an import binds a date per journal line.
    char text[10];
    // Writes `value` zero-padded into `digits` places, from the last digit backwards. For year 1,
    // month 3, day 5 the buffer becomes "0001-03-05".
    auto put = [&](int at, int value, int digits) {
        for (int k = digits - 1; k >= 0; --k, value /= 10)
            text[at + k] = static_cast<char>('0' + value % 10);
    };
    put(0, year, 4);
    text[4] = '-';
    put(5, date.month(), 2);
    text[7] = '-';
    put(8, date.day(), 2);
    // The length is given explicitly, so no terminator is needed. SQLITE_TRANSIENT copies the
    // stack buffer before it goes away.
    check(sqlite3_bind_text(m_stmt, index, text, 10, SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::bindUtf8(int index, std::string_view utf8) {
    // The bytes are bound as given, with no CP932 check, and SQLite copies them.
    check(sqlite3_bind_text(m_stmt, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::bindRowKey(int index, RowKey key) {
    return bindInt(index, key.m_key);
}

Statement& Statement::bindFrom(int index, const Statement& source, int column) {
    // Copies the source's current value with its storage type and no conversion, so the source
    // statement must be positioned on a row.
    check(sqlite3_bind_value(m_stmt, index, sqlite3_column_value(source.m_stmt, column)));
    return *this;
}

// Returns true for a row and false when done. For any other code check always throws, so the final
// return is only reached after a successful check.
bool Statement::step() {
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    check(rc);
    return false;
}

void Statement::run() {
    // Rows are stepped through and discarded. The reset then clears the bindings, so the statement
    // can be bound and run again.
    while (step()) {
    }
    reset();
}

void Statement::reset() {
    // The return code of sqlite3_reset is ignored because it only repeats the error of the last
    // step, which was already raised.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const {
    return sqlite3_column_count(m_stmt);
}
QString Statement::columnName(int i) const {
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}
bool Statement::isNull(int i) const {
    return sqlite3_column_type(m_stmt, i) == SQLITE_NULL;
}

QString Statement::text(int i) const {
    // The text pointer is fetched before the byte count, in the order SQLite requires; using the
    // length keeps embedded NUL characters. A NULL column gives a null QString.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
    if (!p)
        return QString();
    return QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, i));
}

long long Statement::integer(int i) const {
    return sqlite3_column_int64(m_stmt, i);
}
double Statement::real(int i) const {
    return sqlite3_column_double(m_stmt, i);
}

Money Statement::money(int i) const {
    // Integer columns are whole yen and floats go through Money::fromVariant. Text also goes
    // through fromVariant as a QString, whereas SqlArguments::money uses moneyFromText.
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL:
        return Money();
    case SQLITE_INTEGER:
        return Money::fromYen(sqlite3_column_int64(m_stmt, i));
    case SQLITE_FLOAT:
        return Money::fromVariant(sqlite3_column_double(m_stmt, i));
    default:
        return Money::fromVariant(text(i));
    }
}

QDate Statement::date(int i) const {
    if (isNull(i))
        return QDate();
    // Only the first ten characters are parsed, so an ISO date followed by a time still reads.
    // Text that does not parse gives an invalid QDate.
    return QDate::fromString(text(i).left(10), Qt::ISODate);
}

QVariant Statement::value(int i) const {
    // Integers come back as qlonglong, and NULL comes back as an invalid QVariant.
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, i));
    case SQLITE_TEXT:
        return QVariant(text(i));
    case SQLITE_BLOB: {
        const char* p = static_cast<const char*>(sqlite3_column_blob(m_stmt, i));
        return QVariant(QByteArray(p, sqlite3_column_bytes(m_stmt, i)));
    }
    default:
        return QVariant();
    }
}

// Searches case-insensitively on every call, returns the first match, and returns -1 when no
// column matches; the *At helpers below accept that -1.
int Statement::columnIndex(const QString& name) const {
    for (int i = 0; i < columnCount(); ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::string_view Statement::textView(int i) const {
    const unsigned char* p = sqlite3_column_text(m_stmt, i);
    return utf8View(p, p ? sqlite3_column_bytes(m_stmt, i) : 0);
}

int Statement::int32(int i) const {
    return sqlite3_column_int(m_stmt, i);
}

RowKey Statement::rowKey(int i) const {
    return RowKey(sqlite3_column_int64(m_stmt, i));
}

Money moneyAt(const Statement& st, int i) {
    // Index -1 gives an empty amount, and likewise 0 or an empty string in the two helpers below.
    return i < 0 ? Money() : st.money(i);
}

int flagAt(const Statement& st, int i) {
    return i < 0 || st.isNull(i) ? 0 : static_cast<int>(st.integer(i));
}

QString textAt(const Statement& st, int i) {
    return i < 0 || st.isNull(i) ? QString() : st.text(i);
}

// ---------------------------------------------------------------- Database

Database::~Database() {
    close();
}

namespace {

// Opens its own short-lived connection, not a Database, and maps each table name to its column
// names in declared order. Names beginning with sqlite_ are excluded; the escape is needed because
// underscore is a LIKE wildcard. Returns nullopt when the open, the prepare or any step fails.
std::optional<std::map<QString, QStringList>> readTableColumnsOpened(const QByteArray& file, int flags) {
    sqlite3* db = nullptr;
    std::optional<std::map<QString, QStringList>> out;
    if (sqlite3_open_v2(file.constData(), &db, flags, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        sqlite3_stmt* st = nullptr;
        const char* sql = "SELECT m.name, p.name FROM sqlite_master AS m "
                          "LEFT JOIN pragma_table_info(m.name) AS p WHERE m.type = 'table' "
                          "AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY m.name, p.cid";
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
            std::map<QString, QStringList> tables;
            int rc = SQLITE_ROW;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                // Indexing the map creates the table's entry even when the join produces no
                // column.
                QStringList& columns =
                    tables[QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))];
                if (sqlite3_column_type(st, 1) != SQLITE_NULL)
                    columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            }
            // Only a read that runs to SQLITE_DONE counts; a step that ends in an error, such as
            // busy past the timeout, leaves the result empty.
            if (rc == SQLITE_DONE)
                out = std::move(tables);
        }
        sqlite3_finalize(st);
    }
    // sqlite3_open_v2 can hand back a handle even when it fails, so the handle is closed on every
    // path; closing a null handle does nothing.
    sqlite3_close(db);
    return out;
}

} // namespace

std::optional<std::map<QString, QStringList>> readTableColumns(const QString& file) {
    const QByteArray f = file.toUtf8();
    std::optional<std::map<QString, QStringList>> out = readTableColumnsOpened(f, SQLITE_OPEN_READONLY);
    // A run killed inside a transaction leaves a hot journal beside the file, which a read-only
    // connection cannot roll back: SQLite's own recovery brings the file back to its last
    // committed state, so it is read once more on a connection allowed to do that (never one
    // that creates a file).
    if (!out && QFileInfo::exists(file + QStringLiteral("-journal")))
        out = readTableColumnsOpened(f, SQLITE_OPEN_READWRITE);
    return out;
}

void Database::open(const QString& file, Kind kind) {
    // Any previous connection is closed first. On failure the new handle is closed and m_db stays
    // null.
    close();
    QByteArray f = utf8(file);
    // A connection is only ever used by the thread that opened it, so SQLite need not lock it
    // on every call: reading a journal line's seventeen columns took as many mutex round trips.
    int rc = sqlite3_open_v2(f.constData(), &m_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        QString err = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
        if (m_db)
            sqlite3_close(m_db);
        m_db = nullptr;
        throw StoreError(QStringLiteral("データベース %1 を開けません。(%2)").arg(file, err));
    }
    m_file = file;
    m_kind = kind;
    // Another process (a second window, a batch run) may hold the write lock for the length
    // of an import; every connection waits for it rather than failing at once.
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // The authorizer keeps this object's address, so the Database must stay at the same place in
    // memory while it is open.
    sqlite3_set_authorizer(m_db, authorizer, this);
    if (kind == Kind::Work)
        // The work folder holds user lists too (learning lists, standard descriptions,
        // templates): a rollback journal on disk keeps it whole when the process is killed in
        // the middle of a write; without fsync it stays fast (only a power cut can hurt it,
        // and start-up detects and rebuilds a damaged work database).
        exec(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=OFF; PRAGMA temp_store=MEMORY;"));
    else
        exec(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"));
}

void Database::close() {
    if (m_db) {
        // sqlite3_close_v2 delays the actual close until every Statement still alive has been
        // finalized. The column cache belonged to the old file, so it is cleared.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_columns.clear();
}

QString Database::lastError() const {
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
}

bool Database::inTransaction() const {
    // Autocommit is off exactly while a BEGIN or a savepoint is open.
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

// A detail text containing any non-ASCII character is returned unchanged. Otherwise the headline
// comes from the primary code: rc & 0xff turns an extended code such as SQLITE_IOERR_WRITE (778)
// into SQLITE_IOERR (10).
QString storeFailureMessage(int rc, const QString& detail) {
    // A refusal raised by one of the program's own triggers already speaks Japanese.
    for (QChar c : detail)
        if (c.unicode() >= 0x80)
            return detail;
    QString head;
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        head = QStringLiteral("ほかのプログラムかウィンドウがこのデータを使用中のため、処理できませんでした。"
                              "しばらく待ってから、もう一度実行してください。");
        break;
    case SQLITE_CONSTRAINT:
        head = QStringLiteral("同じ番号のデータがすでにあるため、書き込めませんでした。");
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        head = QStringLiteral(
            "データベースのファイルが壊れています。「破損ファイルの修復」を実行してください。");
        break;
    case SQLITE_FULL:
        head = QStringLiteral("ディスクの空きが足りないため、書き込めませんでした。");
        break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        head = QStringLiteral("データベースのファイルを読み書きできませんでした。");
        break;
    default:
        head = QStringLiteral("データベースの処理に失敗しました。");
        break;
    }
    // The engine's own words follow for the support desk, never alone.
    return detail.isEmpty() ? QStringLiteral("%1（コード %2）").arg(head).arg(rc)
                            : QStringLiteral("%1\n（詳細: %2）").arg(head, detail);
}

// Always throws. A parked function exception comes first, because SQLite reports it only as a
// generic error; exchange clears it so it cannot resurface on a later failure. SQLITE_AUTH from
// the authorizer becomes ViewOnlyError.
void Database::fail(int rc, const QString& context) const {
    if (m_functionError)
        std::rethrow_exception(std::exchange(m_functionError, nullptr));
    if (rc == SQLITE_AUTH)
        throw ViewOnlyError(kViewOnlyMessage);
    Q_UNUSED(context);
    throw StoreError(storeFailureMessage(rc, lastError()));
}

void Database::exec(const QString& sql) {
    if (!m_db)
        throw StoreError(QStringLiteral("データベースが開かれていません。"));
    char* err = nullptr;
    // sqlite3_exec runs every statement in the text; the first one that fails stops it.
    int rc = sqlite3_exec(m_db, utf8(sql).constData(), nullptr, nullptr, &err);
    if (err)
        sqlite3_free(err);
    if (rc != SQLITE_OK)
        fail(rc, sql);
    // The column cache is dropped when the text starts with CREATE, ALTER or DROP, judged by its
    // first word only.
    QString head = sql.trimmed().left(6).toUpper();
    if (head.startsWith("CREATE") || head.startsWith("ALTER") || head.startsWith("DROP"))
        m_columns.clear();
}

// For cleanup paths that must not throw. A function exception parked by the statement is dropped
// so it cannot surface on a later, unrelated failure.
void Database::execIgnoringFailure(const char* sql) noexcept {
    if (!m_db)
        return;
    sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    m_functionError = nullptr;
}

RowKey Database::lastInsertedRow() const {
    return RowKey(sqlite3_last_insert_rowid(m_db));
}

// Parameters bind to ?1, ?2, … in order. The returned sqlite3_changes counts the rows of the most
// recent INSERT, UPDATE or DELETE, so it is meaningful only after one of those.
int Database::run(const QString& sql, const std::vector<QVariant>& params) {
    Statement st(*this, sql);
    for (size_t i = 0; i < params.size(); ++i)
        st.bind(static_cast<int>(i + 1), params[i]);
    st.run();
    QString head = sql.trimmed().left(6).toUpper();
    if (head.startsWith("CREATE") || head.startsWith("ALTER") || head.startsWith("DROP"))
        m_columns.clear();
    return sqlite3_changes(m_db);
}

// Returns the first column of the first row, or an invalid QVariant when there is no row; later
// rows are not read.
QVariant Database::scalar(const QString& sql, const std::vector<QVariant>& params) {
    Statement st(*this, sql);
    for (size_t i = 0; i < params.size(); ++i)
        st.bind(static_cast<int>(i + 1), params[i]);
    if (st.step())
        return st.value(0);
    return QVariant();
}

// The name is matched case-insensitively, as SQLite treats identifiers.
bool Database::tableExists(const QString& table) {
    Statement st(*this,
                 QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE"));
    st.bind(1, table);
    return st.step();
}

// The cache is keyed by lowercase table name, and the returned reference lasts until a DDL
// statement through exec or run, or close, clears the cache. An unknown table yields an empty
// list, which is cached like any other.
const std::vector<ColumnInfo>& Database::columns(const QString& table) {
    QString key = table.toLower();
    auto it = m_columns.find(key);
    if (it != m_columns.end())
        return it->second;
    std::vector<ColumnInfo> cols;
    // Takes the leading letters and an optional width from the declared type: "CHAR(20)" gives
    // CHAR, normalised to CHARACTER, and width 20; "MONEY" gives width 0. A declared type with no
    // leading letters leaves the type empty.
    static const QRegularExpression re(QStringLiteral("^\\s*([A-Za-z]+)\\s*(?:\\(\\s*(\\d+)\\s*\\))?"));
    Statement st(*this, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?1)"));
    st.bind(1, table);
    while (st.step()) {
        ColumnInfo c;
        c.name = st.text(0);
        auto m = re.match(st.text(1));
        if (m.hasMatch()) {
            c.type = m.captured(1).toUpper();
            c.width = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
        }
        if (c.type == QLatin1String("CHAR"))
            c.type = QStringLiteral("CHARACTER");
        // pk is the column's 1-based position in the primary key, and 0 when the column is not
        // part of it.
        c.primaryKey = st.integer(2) > 0;
        cols.push_back(c);
    }
    return m_columns.emplace(key, std::move(cols)).first->second;
}

std::optional<ColumnInfo> Database::column(const QString& table, const QString& col) {
    for (const auto& c : columns(table))
        if (c.name.compare(col, Qt::CaseInsensitive) == 0)
            return c;
    return std::nullopt;
}

int Database::rowCount(const QString& table) {
    return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + quoteId(table)).toInt();
}

// Converts a caller's value into the stored form for the column's type; null or invalid input, and
// empty text, become NULL. Text columns take dates as ISO text, are checked for CP932 and are cut
// by cp932::truncate when the column has a width.
QVariant Database::fitValue(const ColumnInfo& col, const QVariant& v) const {
    if (!v.isValid() || v.isNull())
        return QVariant();
    if (col.isText()) {
        QString s = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
        if (s.isEmpty())
            return QVariant();
        QString bad;
        if (!cp932::canEncode(s, &bad))
            throw EncodingError(cp932::unencodableMessage(bad));
        if (col.width > 0)
            s = cp932::truncate(s, col.width);
        return s;
    }
    if (col.type == QLatin1String("DATE")) {
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().isValid() ? QVariant(v.toDate().toString(Qt::ISODate)) : QVariant();
        QString s = v.toString().trimmed();
        if (s.isEmpty())
            return QVariant();
        // Slashes become dashes, and when strict ISO parsing fails the three parts are read as
        // numbers: "1/3/5" becomes QDate(1,3,5) and is stored as "0001-03-05". Anything else
        // raises ConversionError naming the value and the column.
        s.replace('/', '-');
        QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        if (!d.isValid()) {
            QStringList parts = s.split('-');
            if (parts.size() == 3)
                d = QDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
        }
        if (!d.isValid())
            throw ConversionError(
                QStringLiteral("「%1」は日付ではありません（%2）。").arg(v.toString(), col.name));
        return d.toString(Qt::ISODate);
    }
    if (col.type == QLatin1String("BOOLEAN")) {
        // Text accepts true/1/t and false/0/f in any case and rejects anything else; non-text
        // values go through toBool.
        if (v.typeId() == QMetaType::QString) {
            QString s = v.toString().trimmed().toLower();
            if (s.isEmpty())
                return QVariant();
            if (s == "true" || s == "1" || s == "t")
                return 1;
            if (s == "false" || s == "0" || s == "f")
                return 0;
            throw ConversionError(
                QStringLiteral("「%1」は論理値ではありません（%2）。").arg(v.toString(), col.name));
        }
        return v.toBool() ? 1 : 0;
    }
    if (col.type == QLatin1String("MONEY")) {
        // Text must satisfy Money::parse; doubles are rounded through Money; other values are
        // taken as integers.
        if (v.typeId() == QMetaType::QString) {
            auto m = Money::parse(v.toString());
            if (!m)
                throw ConversionError(
                    QStringLiteral("「%1」は金額ではありません（%2）。").arg(v.toString(), col.name));
            return m->toVariant();
        }
        if (v.typeId() == QMetaType::Double)
            return Money::fromVariant(v).toVariant();
        return v.toLongLong();
    }
    if (col.type == QLatin1String("FLOAT")) {
        if (v.typeId() == QMetaType::QString) {
            QString s = v.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            bool ok = false;
            double d = s.toDouble(&ok);
            if (!ok)
                throw ConversionError(QStringLiteral("「%1」は数値ではありません（%2）。").arg(s, col.name));
            return d;
        }
        return v.toDouble();
    }
    if (col.isNumeric()) {
        // This covers the integer types. An integer text is taken as is, and a decimal text only
        // when it has no fraction: "12.0" stores 12, "12.5" raises ConversionError.
        if (v.typeId() == QMetaType::QString) {
            QString s = v.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            bool ok = false;
            long long n = s.toLongLong(&ok);
            if (!ok) {
                double d = s.toDouble(&ok);
                if (ok && d == static_cast<double>(static_cast<long long>(d)))
                    n = static_cast<long long>(d);
                else
                    ok = false;
            }
            if (!ok)
                throw ConversionError(QStringLiteral("「%1」は整数ではありません（%2）。").arg(s, col.name));
            return n;
        }
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? 1 : 0;
        return v.toLongLong();
    }
    return v;
}

// Column names are matched case-insensitively but written with the table's own spelling. Every
// value is fitted before the INSERT runs, so an unknown column or a bad value writes nothing.
void Database::insertRow(const QString& table, const std::vector<std::pair<QString, QVariant>>& values) {
    QStringList names, marks;
    std::vector<QVariant> fitted;
    for (const auto& [name, v] : values) {
        auto col = column(table, name);
        if (!col)
            throw StoreError(QStringLiteral("表 %1 に列 %2 がありません。").arg(table, name));
        names << quoteId(col->name);
        marks << QStringLiteral("?%1").arg(fitted.size() + 1);
        fitted.push_back(fitValue(*col, v));
    }
    run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(quoteId(table), names.join(','), marks.join(',')),
        fitted);
}

// The values are numbered ?1..?n and the caller's ?N placeholders are shifted by n. With two
// values, "k=?1 AND d=?2" becomes "k=?3 AND d=?4", with params [v1, v2, w1, w2]. An empty
// condition updates every row. Returns the number of rows changed.
int Database::updateRows(const QString& table, const std::vector<std::pair<QString, QVariant>>& values,
                         const QString& where, const std::vector<QVariant>& whereParams) {
    QStringList sets;
    std::vector<QVariant> params;
    for (const auto& [name, v] : values) {
        auto col = column(table, name);
        if (!col)
            throw StoreError(QStringLiteral("表 %1 に列 %2 がありません。").arg(table, name));
        params.push_back(fitValue(*col, v));
        sets << QStringLiteral("%1=?%2").arg(quoteId(col->name)).arg(params.size());
    }
    // Renumber the caller's ?N placeholders to follow the value parameters.
    QString cond = where;
    static const QRegularExpression ph(QStringLiteral("\\?(\\d+)"));
    const int offset = static_cast<int>(params.size());
    QString renumbered;
    qsizetype last = 0;
    auto it = ph.globalMatch(cond);
    while (it.hasNext()) {
        auto m = it.next();
        renumbered += cond.mid(last, m.capturedStart() - last);
        renumbered += QStringLiteral("?%1").arg(m.captured(1).toInt() + offset);
        last = m.capturedEnd();
    }
    renumbered += cond.mid(last);
    for (const auto& p : whereParams)
        params.push_back(p);
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(quoteId(table), sets.join(','));
    if (!renumbered.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + renumbered;
    return run(sql, params);
}

void Database::setWriteProtected(bool on) {
    m_writeProtected = on;
}

// Clears write protection for this object's lifetime and restores the previous flag afterwards, so
// nested exemptions unwind in reverse order. Statements must be prepared while the exemption is
// alive, because the authorizer checks the flag at prepare time.
Database::Exemption::Exemption(Database& db) : m_db(db), m_was(db.m_writeProtected) {
    db.m_writeProtected = false;
}
Database::Exemption::~Exemption() {
    m_db.m_writeProtected = m_was;
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Database& db, Mode mode) : m_db(db) {
    // At top level, Immediate mode takes the write lock at once, waiting up to the busy timeout.
    // When nested, or in any other mode, a savepoint is used instead; outside a transaction SQLite
    // starts a deferred one for it.
    if (mode == Mode::Immediate && !m_db.inTransaction()) {
        m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
        return;
    }
    // A process-wide counter gives each savepoint its own name, for example k9sp3, so nested
    // savepoints do not clash.
    static int counter = 0;
    m_savepoint = QStringLiteral("k9sp%1").arg(++counter);
    m_db.exec(QStringLiteral("SAVEPOINT ") + m_savepoint);
}

// Without a commit, the work is rolled back. A savepoint is rolled back and then released, because
// ROLLBACK TO alone leaves it open. Errors are ignored since a destructor must not throw, and
// nothing is done once the database is closed.
Transaction::~Transaction() {
    if (m_done || !m_db.isOpen())
        return;
    char* err = nullptr;
    QByteArray sql = m_savepoint.isEmpty()
                         ? QByteArray("ROLLBACK")
                         : QStringLiteral("ROLLBACK TO %1; RELEASE %1;").arg(m_savepoint).toUtf8();
    sqlite3_exec(m_db.handle(), sql.constData(), nullptr, nullptr, &err);
    if (err)
        sqlite3_free(err);
}

// If the COMMIT or RELEASE throws, m_done stays false and the destructor rolls back.
void Transaction::commit() {
    m_db.exec(m_savepoint.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + m_savepoint);
    m_done = true;
}

// `i` indexes the argument values SQLite passes to the SQL function body.
bool SqlArguments::isNull(int i) const {
    return sqlite3_value_type(m_values[i]) == SQLITE_NULL;
}

long long SqlArguments::integer(int i) const {
    return sqlite3_value_int64(m_values[i]);
}

int SqlArguments::int32(int i) const {
    return sqlite3_value_int(m_values[i]);
}

double SqlArguments::real(int i) const {
    return sqlite3_value_double(m_values[i]);
}

std::string_view SqlArguments::textView(int i) const {
    const unsigned char* p = sqlite3_value_text(m_values[i]);
    return utf8View(p, p ? sqlite3_value_bytes(m_values[i]) : 0);
}

// Unlike Statement::money, text that does not read as an amount gives an empty Money here.
Money SqlArguments::money(int i) const {
    switch (sqlite3_value_type(m_values[i])) {
    case SQLITE_NULL:
        return Money();
    case SQLITE_INTEGER:
        return Money::fromYen(sqlite3_value_int64(m_values[i]));
    case SQLITE_FLOAT:
        return Money::fromVariant(sqlite3_value_double(m_values[i]));
    default:
        return moneyFromText(textView(i));
    }
}

void SqlResult::setNull() {
    sqlite3_result_null(m_context);
}

void SqlResult::setInteger(long long value) {
    sqlite3_result_int64(m_context, value);
}

void SqlResult::setReal(double value) {
    sqlite3_result_double(m_context, value);
}

void SqlResult::setError(const QString& message) {
    // The message becomes the error of the running statement; its length is given in bytes.
    const QByteArray text = message.toUtf8();
    sqlite3_result_error(m_context, text.constData(), static_cast<int>(text.size()));
}

// Registers `this` as user data, so the scope must stay at its address while registered. The
// deterministic flag allows SQLite to reuse the result of calls with the same arguments. A
// registration failure throws through fail.
SqlFunctionScope::SqlFunctionScope(Database& db, const char* name, int argCount, Kind kind, Body body)
    : m_db(db), m_name(name), m_argCount(argCount), m_body(std::move(body)) {
    const int flags = SQLITE_UTF8 | (kind == Kind::Deterministic ? SQLITE_DETERMINISTIC : 0);
    if (sqlite3_create_function_v2(db.handle(), name, argCount, flags, this, invoke, nullptr, nullptr,
                                   nullptr) != SQLITE_OK)
        db.fail(sqlite3_errcode(db.handle()));
}

SqlFunctionScope::~SqlFunctionScope() {
    // Registering the same name and argument count again with null callbacks removes the function.
    sqlite3_create_function_v2(m_db.handle(), m_name, m_argCount, SQLITE_UTF8, nullptr, nullptr, nullptr,
                               nullptr, nullptr);
}

void SqlFunctionScope::invoke(sqlite3_context* context, int argCount, sqlite3_value** values) {
    // `self` is the scope registered as user data in the constructor.
    auto* self = static_cast<SqlFunctionScope*>(sqlite3_user_data(context));
    SqlResult result(context);
    try {
        self->m_body(SqlArguments(argCount, values), result);
    } catch (...) {
        // An exception must not cross SQLite's own frames: the statement stops with an error
        // and the database hands the exception on when the statement reports it.
        self->m_db.m_functionError = std::current_exception();
        sqlite3_result_error(context, "k9: function failed", -1);
    }
}

} // namespace k9
