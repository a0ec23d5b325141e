// SPDX-License-Identifier: GPL-3.0-or-later
// The chart editor's grid model: reading, editing, posting and deleting chart lines.
#include "chart/charttablemodel.h"

#include "chart/accountuses.h"
#include "chart/chartmessages.h"
#include "output/reporttablemodel.h"
#include "store/database.h"
#include "store/prompter.h"

#include <algorithm>
#include <limits>

namespace k9 {
namespace {

// The ranges of a 16-bit and a 32-bit signed integer, used as the bounds a numeric field accepts;
// flags default to the 16-bit range, and SNo takes the 32-bit one.
constexpr int kSmallintMin = std::numeric_limits<short>::min();
constexpr int kSmallintMax = std::numeric_limits<short>::max();
constexpr int kIntegerMin = std::numeric_limits<int>::min();
constexpr int kIntegerMax = std::numeric_limits<int>::max();
// The widest tax class a code field takes; which codes exist is the class table's to say.
constexpr int kTaxClassMax = 99;

// Half-width digits for full-width ones, so "１" typed with the input method reads as 1.
QString halfWidthDigits(const QString& s) {
    // Each character from U+FF10 to U+FF19 becomes the ASCII digit at the same offset, and U+FF0D
    // becomes '-'; everything else is kept. For example "－１２" becomes "-12", which toLongLong then
    // reads as -12.
    QString out = s;
    for (QChar& c : out)
        if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)
            c = QChar(c.unicode() - 0xFF10 + '0');
        else if (c.unicode() == 0xFF0D)
            c = QLatin1Char('-');
    return out;
}

// A null value equals only another null; otherwise the text forms are compared, so the integer 5
// and the text "5" count as the same. Keys and cell writes are compared this way.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toString() == b.toString();
}

} // namespace

// The first field of each list is the key: readLine, keyValue and keyField all take index 0.
// Hidden fields go last, so a shown column's index is also its field index. Accounts get ten shown
// fields; fund lines get nine shown fields plus the hidden FlgD.
std::vector<ChartTableModel::Field> ChartTableModel::fieldsOf(ChartTable table) {
    auto text = [](const char* name, const QString& title, int width) {
        // Text fields carry a byte width and no numeric bounds; flag fields carry bounds and width
        // 0.
        return Field{QString::fromUtf8(name), title, true, width, 0, 0, true};
    };
    auto flag = [](const char* name, const QString& title, int lo = kSmallintMin, int hi = kSmallintMax) {
        return Field{QString::fromUtf8(name), title, false, 0, lo, hi, true};
    };
    const QString codeTitle = QStringLiteral("科目ｺｰﾄﾞ");
    const QString nameTitle = QStringLiteral("科目名");
    if (table == ChartTable::Accounts)
        return {text("code", codeTitle, 5),
                text("科目名", nameTitle, 40),
                flag("FlgA", QStringLiteral("FlgA")),
                flag("FlgB", QStringLiteral("FlgB")),
                flag("FlgC", QStringLiteral("FlgC")),
                flag("FlgE", QStringLiteral("小科目")),
                flag("FlgD", QStringLiteral("補助科目")),
                flag("FlgG", QStringLiteral("FlgG")),
                flag("FlgH", QStringLiteral("FlgH")),
                flag("FlgF", QStringLiteral("消費税"), 0, kTaxClassMax)};
    std::vector<Field> fields = {flag("SNo", QStringLiteral("連番"), kIntegerMin, kIntegerMax),
                                 text("code", codeTitle, 5),
                                 text("科目名", nameTitle, 40),
                                 flag("FlgA", QStringLiteral("FlgA")),
                                 flag("FlgB", QStringLiteral("FlgB")),
                                 flag("FlgC", QStringLiteral("FlgC")),
                                 flag("FlgE", QStringLiteral("小科目")),
                                 flag("FlgG", QStringLiteral("FlgG")),
                                 flag("FlgH", QStringLiteral("FlgH"))};
    // FlgD is not shown here but decides the line's colour.
    Field d = flag("FlgD", QStringLiteral("補助科目"));
    // FlgD is pushed after every shown field so that columnOf can reject it by index alone.
    d.shown = false;
    fields.push_back(d);
    return fields;
}

// The titles handed to the grid, in field order, with hidden fields left out.
QStringList ChartTableModel::shownTitles(const std::vector<Field>& fields) {
    QStringList titles;
    for (const Field& f : fields)
        if (f.shown)
            titles << f.title;
    return titles;
}

// fieldsOf runs twice because the base class, built first, needs the titles before m_fields
// exists. The tax classes are read once here, so writeCell checks FlgF against the set known when
// the model was made.
ChartTableModel::ChartTableModel(Database& chart, Prompter& prompter, ChartTable table, QObject* parent)
    : EditGridModel(shownTitles(fieldsOf(table)), parent), m_db(chart), m_prompter(prompter), m_table(table),
      m_fields(fieldsOf(table)), m_taxClasses(chartTaxClasses(chart)) {
    // Because hidden fields come last, columns 0 to m_shownCount - 1 map straight onto m_fields.
    m_shownCount = static_cast<int>(
        std::count_if(m_fields.begin(), m_fields.end(), [](const Field& f) { return f.shown; }));
    reload();
}

QString ChartTableModel::tableName() const {
    return m_table == ChartTable::Accounts ? QStringLiteral("kamoku") : QStringLiteral("kamoku2");
}

// The key is the first field: code for accounts, SNo for fund-statement lines.
const QString& ChartTableModel::keyField() const {
    // The key is the first field: code for accounts, SNo for fund-statement lines.
    return m_fields.front().name;
}

// Matches names regardless of case and gives -1 for an unknown name.
int ChartTableModel::fieldIndex(const QString& name) const {
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

// Every field is selected, hidden ones included, in m_fields order, so readLine can read result
// column i as field i.
QString ChartTableModel::selectList() const {
    QStringList cols;
    for (const auto& f : m_fields)
        cols << quoteId(f.name);
    return cols.join(QStringLiteral(", "));
}

// A NULL column becomes an invalid QVariant; text fields are read as text and all others as
// qlonglong. The key is copied apart from the values so that it keeps the stored key while the
// user edits the key cell.
ChartTableModel::Line ChartTableModel::readLine(Statement& st) const {
    Line line;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const int c = static_cast<int>(i);
        if (st.isNull(c))
            line.values.emplace_back();
        else if (m_fields[i].text)
            line.values.emplace_back(st.text(c));
        else
            line.values.emplace_back(static_cast<qlonglong>(st.integer(c)));
    }
    line.key = line.values[0];
    return line;
}

// Any edit in progress is dropped without being written. Rows arrive in key order, the same order
// that placeLine keeps after each post.
void ChartTableModel::reload() {
    resetRows([this] {
        m_lines.clear();
        m_editRow = -1;
        m_inserting = false;
        auto st = m_db.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                   .arg(selectList(), quoteId(tableName()), quoteId(keyField())));
        while (st.step())
            m_lines.push_back(readLine(st));
    });
    emit editStateChanged();
}

// Turning read-only on discards an open edit through cancel rather than posting it.
void ChartTableModel::setReadOnly(bool readOnly) {
    if (readOnly && isEditing())
        cancel();
    EditGridModel::setReadOnly(readOnly);
}

QString ChartTableModel::fieldOf(int column) const {
    // Columns outside the shown range have no field name.
    return column >= 0 && column < m_shownCount ? m_fields[static_cast<size_t>(column)].name : QString();
}

int ChartTableModel::columnOf(const QString& field) const {
    const int i = fieldIndex(field);
    // A hidden field such as FlgD on the fund-line grid has index 9, which equals m_shownCount
    // there, so it yields -1.
    return i < m_shownCount ? i : -1;
}

int ChartTableModel::enterWrapColumn() const {
    return columnOf(QStringLiteral("FlgH"));
}

int ChartTableModel::offEnterColumn() const {
    // The fund-line grid has no such column.
    return m_table == ChartTable::Accounts ? AccTax : -1;
}

// Lookup is by field name, so hidden fields can be read too; a bad row or an unknown name gives an
// invalid value.
QVariant ChartTableModel::value(int row, const QString& field) const {
    const int i = fieldIndex(field);
    if (row < 0 || row >= rowCount() || i < 0)
        return {};
    return m_lines[static_cast<size_t>(row)].values[static_cast<size_t>(i)];
}

// An empty cell gives no flag; any other value is cut to int.
Flag ChartTableModel::flag(int row, const QString& field) const {
    const QVariant v = value(row, field);
    if (v.isNull())
        return std::nullopt;
    return static_cast<int>(v.toLongLong());
}

QString ChartTableModel::text(int row, const QString& field) const {
    return value(row, field).toString();
}

QStringList ChartTableModel::codes() const {
    QStringList out;
    for (int r = 0; r < rowCount(); ++r)
        out << code(r);
    return out;
}

// FlgD is read even where it is hidden, since it sets the line's colour.
LineColour ChartTableModel::colour(int row) const {
    return lineColour(flag(row, QStringLiteral("FlgD")), flag(row, QStringLiteral("FlgG")));
}

// A freshly inserted line stays blank until something is typed into it; rows out of range never
// count as blank.
bool ChartTableModel::isBlank(int row) const {
    if (row < 0 || row >= rowCount())
        return false;
    const auto& values = m_lines[static_cast<size_t>(row)].values;
    return std::all_of(values.begin(), values.end(), [](const QVariant& v) { return v.isNull(); });
}

// The search uses each line's stored key, not its edited cell. Lines never posted have a null key
// and never match.
int ChartTableModel::rowOfKey(const QVariant& key) const {
    for (size_t r = 0; r < m_lines.size(); ++r)
        if (!m_lines[r].key.isNull() && sameValue(m_lines[r].key, key))
            return static_cast<int>(r);
    return -1;
}

QVariant ChartTableModel::keyValue(const Line& line) const {
    // This is the key cell's current value, which may be edited and not yet posted, unlike
    // line.key.
    return line.values[0];
}

// Null keys sort before all others, and two nulls are not less than each other. Fund lines compare
// as numbers, while codes compare as bytes, so "1000" sorts before "200".
bool ChartTableModel::keyLess(const Line& a, const Line& b) const {
    const QVariant ka = keyValue(a);
    const QVariant kb = keyValue(b);
    if (ka.isNull() || kb.isNull())
        return ka.isNull() && !kb.isNull();
    if (m_table == ChartTable::FundLines)
        return ka.toLongLong() < kb.toLongLong();
    // Codes in the order SQLite keeps them (binary order of the UTF-8 text).
    return ka.toString().toUtf8() < kb.toString().toUtf8();
}

// ---------------------------------------------------------------- editing

void ChartTableModel::beginEditOf(int row) {
    // The copy serves cancel, which restores it, and checkLine, which takes the stored name from
    // it.
    m_editRow = row;
    m_inserting = false;
    m_saved = m_lines[static_cast<size_t>(row)];
    emit headerDataChanged(Qt::Vertical, row, row);
    emit editStateChanged();
}

void ChartTableModel::endEdit() {
    const int row = m_editRow;
    m_editRow = -1;
    m_inserting = false;
    m_saved = Line();
    // The guard covers a row index that no longer exists.
    if (row >= 0 && row < rowCount())
        emit headerDataChanged(Qt::Vertical, row, row);
    emit editStateChanged();
}

// Asking for the line already being edited succeeds at once. Otherwise the open edit must post
// first; if the post is refused or fails, the edit stays on the old line and false is returned.
bool ChartTableModel::edit(int row) {
    if (isReadOnly() || row < 0 || row >= rowCount())
        return false;
    if (m_editRow == row)
        return true;
    // Posting the other line may move it, and so this one.
    const QPersistentModelIndex target = index(row, 0);
    if (isEditing() && !post())
        return false;
    if (!target.isValid())
        return false;
    beginEditOf(target.row());
    return true;
}

// The new line starts all null at the requested position, and an invalid row appends it. It keeps
// that spot until posting places it in key order.
int ChartTableModel::insertLine(int row) {
    if (isReadOnly())
        return -1;
    const QPersistentModelIndex before = index(row, 0);
    if (isEditing() && !post())
        return -1;
    row = before.isValid() ? before.row() : rowCount();
    beginInsertRows(QModelIndex(), row, row);
    Line line;
    line.values.resize(m_fields.size());
    m_lines.insert(m_lines.begin() + row, line);
    endInsertRows();
    m_editRow = row;
    m_inserting = true;
    // Saving a blank line makes checkLine's stored name empty for a new line.
    m_saved = line;
    emit headerDataChanged(Qt::Vertical, row, row);
    emit editStateChanged();
    return row;
}

// An inserted line is removed only after endEdit, so the header signal refers to a row that still
// exists. An existing line gets its saved values back.
void ChartTableModel::cancel() {
    if (!isEditing())
        return;
    const int row = m_editRow;
    if (m_inserting) {
        endEdit();
        beginRemoveRows(QModelIndex(), row, row);
        m_lines.erase(m_lines.begin() + row);
        endRemoveRows();
        return;
    }
    m_lines[static_cast<size_t>(row)] = m_saved;
    endEdit();
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// Here line.key is the stored key and key is the edited cell. The checks run in order: no other
// line may hold the new key, the key itself must be accepted, and a changed key on an existing
// line is weighed against its recorded uses.
bool ChartTableModel::checkLine(const Line& line) {
    const QVariant key = keyValue(line);
    for (size_t r = 0; r < m_lines.size(); ++r) {
        if (static_cast<int>(r) == m_editRow)
            continue;
        if (!key.isNull() && sameValue(keyValue(m_lines[r]), key)) {
            m_prompter.warning(m_table == ChartTable::Accounts
                                   ? chartmsg::duplicateAccountCode(key.toString())
                                   : chartmsg::duplicateSerial(key.toLongLong()));
            return false;
        }
    }
    // This is the name as last stored, before this edit changed it.
    const QString storedName =
        m_saved.values.empty()
            ? QString()
            : m_saved.values[static_cast<size_t>(fieldIndex(QStringLiteral("科目名")))].toString();
    if (m_table == ChartTable::Accounts) {
        if (auto refusal = accountCodeRefusal(key.toString())) {
            m_prompter.warning(*refusal);
            return false;
        }
        // A line being inserted has no stored key and no uses to count.
        if (!m_inserting && !sameValue(line.key, key)) {
            const RemovalCheck check = accountCodeChangeCheck(
                countAccountUses(m_db, line.key.toString()), line.key.toString(), storedName, key.toString());
            if (check.verdict == RemovalVerdict::Refuse) {
                m_prompter.warning(check.message);
                return false;
            }
            if (check.verdict == RemovalVerdict::Confirm && !m_prompter.confirm(check.message))
                return false;
        }
        return true;
    }
    // An empty SNo cell is passed on as no value at all.
    std::optional<long long> sNo;
    if (!key.isNull())
        sNo = key.toLongLong();
    if (auto refusal = fundLineSerialRefusal(sNo)) {
        m_prompter.warning(*refusal);
        return false;
    }
    // For fund lines, a key change can only ask for confirmation here; accounts can also refuse
    // it.
    if (!m_inserting && !sameValue(line.key, key)) {
        const long long old = line.key.toLongLong();
        const RemovalCheck check =
            fundLineSerialChangeCheck(countFundLineUses(m_db, old), old, storedName, *sNo);
        if (check.verdict == RemovalVerdict::Confirm && !m_prompter.confirm(check.message))
            return false;
    }
    return true;
}

// Every field is written, the hidden one included. An update finds the row by its stored key, so a
// changed key renames the row in place. The line passed in is replaced only after the commit, so a
// failed write leaves the user's values in the grid.
bool ChartTableModel::writeLine(Line& line) {
    std::vector<std::pair<QString, QVariant>> values;
    for (size_t i = 0; i < m_fields.size(); ++i)
        values.emplace_back(m_fields[i].name, line.values[i]);
    const QString table = tableName();
    const QString keyName = quoteId(keyField());
    const int flgA = fieldIndex(QStringLiteral("FlgA"));
    const int flgG = fieldIndex(QStringLiteral("FlgG"));
    const int nameField = fieldIndex(QStringLiteral("科目名"));
    try {
        Transaction tx(m_db);
        if (m_inserting)
            m_db.insertRow(table, values);
        else
            m_db.updateRows(table, values, keyName + QStringLiteral(" = ?1"), {line.key});
        const QVariant key = keyValue(line);
        auto toFlag = [](const QVariant& v) -> Flag {
            return v.isNull() ? Flag() : Flag(static_cast<int>(v.toLongLong()));
        };
        // Inside the same transaction, FlgG may be set to kTransferRole when takesTransferRole
        // says so from FlgA, the name and FlgG.
        if (takesTransferRole(toFlag(line.values[static_cast<size_t>(flgA)]),
                              line.values[static_cast<size_t>(nameField)].toString(),
                              toFlag(line.values[static_cast<size_t>(flgG)])))
            m_db.updateRows(table, {{QStringLiteral("FlgG"), kTransferRole}},
                            keyName + QStringLiteral(" = ?1"), {key});
        // Read back what was stored (texts cut to their widths).
        auto st = m_db.prepare(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1").arg(selectList(), quoteId(table), keyName));
        st.bind(1, key);
        // A row that cannot be read back raises an error before commit is reached.
        if (!st.step())
            throw StoreError(QStringLiteral("書き込んだ行を読み直せません。"));
        Line stored = readLine(st);
        tx.commit();
        line = stored;
    } catch (const K9Error& e) {
        m_prompter.error(e.message());
        return false;
    }
    return true;
}

// The target is the count of other lines that sort before this one. For keys [100, 200, 300] with
// row 0 changed to 250, only 200 sorts before it, so the target is 1. A line whose key equals
// another's goes in front of it.
void ChartTableModel::placeLine(int row) {
    const Line& line = m_lines[static_cast<size_t>(row)];
    int target = 0;
    for (int r = 0; r < rowCount(); ++r)
        if (r != row && keyLess(m_lines[static_cast<size_t>(r)], line))
            ++target;
    if (target != row) {
        // Qt's destination is counted before the move: one past the target when moving down.
        beginMoveRows(QModelIndex(), row, row, QModelIndex(), target > row ? target + 1 : target);
        Line moved = std::move(m_lines[static_cast<size_t>(row)]);
        m_lines.erase(m_lines.begin() + row);
        m_lines.insert(m_lines.begin() + target, std::move(moved));
        endMoveRows();
    }
    // The row where the posted line ended up is recorded.
    m_lastPostedRow = target;
}

// Posting with no open edit succeeds. The copy is given the stored key, so checkLine and writeLine
// can tell a key change and find the row. On failure the edit stays open with the user's values.
bool ChartTableModel::post() {
    if (!isEditing())
        return true;
    const int row = m_editRow;
    Line line = m_lines[static_cast<size_t>(row)];
    line.key = m_saved.key;
    if (!checkLine(line) || !writeLine(line))
        return false;
    m_lines[static_cast<size_t>(row)] = line;
    endEdit();
    // dataChanged is raised before placeLine moves the row, while the index still points at it.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    placeLine(row);
    return true;
}

// An inserted line that was never written is simply cancelled. Another line under edit is posted
// first, and if that fails nothing is deleted.
bool ChartTableModel::deleteLine(int row) {
    if (isReadOnly() || row < 0 || row >= rowCount())
        return false;
    if (row == m_editRow && m_inserting) {
        cancel();
        return true;
    }
    if (isEditing() && row != m_editRow) {
        const QPersistentModelIndex target = index(row, 0);
        if (!post() || !target.isValid())
            return false;
        row = target.row();
    }
    // When the line under edit is the one deleted, its saved values decide the key and name, and
    // its unposted edits are dropped.
    const Line& stored = row == m_editRow ? m_saved : m_lines[static_cast<size_t>(row)];
    const QString name = stored.values[static_cast<size_t>(fieldIndex(QStringLiteral("科目名")))].toString();
    try {
        RemovalCheck check;
        if (m_table == ChartTable::Accounts) {
            const QString code = stored.key.toString();
            check = accountDeletionCheck(countAccountUses(m_db, code), code, name);
        } else {
            const long long sNo = stored.key.toLongLong();
            check = fundLineDeletionCheck(countFundLineUses(m_db, sNo), sNo, name);
        }
        if (check.verdict == RemovalVerdict::Refuse) {
            m_prompter.warning(check.message);
            return false;
        }
        if (check.verdict == RemovalVerdict::Confirm && !m_prompter.confirm(check.message))
            return false;
        // Removal is by stored key, and only after the uses check lets it through.
        m_db.run(
            QStringLiteral("DELETE FROM %1 WHERE %2 = ?1").arg(quoteId(tableName()), quoteId(keyField())),
            {stored.key});
    } catch (const K9Error& e) {
        m_prompter.error(e.message());
        return false;
    }
    // The edit ends before the row goes, so the header update names a row that still exists.
    if (row == m_editRow)
        endEdit();
    beginRemoveRows(QModelIndex(), row, row);
    m_lines.erase(m_lines.begin() + row);
    endRemoveRows();
    return true;
}

// ---------------------------------------------------------------- item model

QVariant ChartTableModel::display(const Line& line, int field) const {
    // Nulls show as empty text, and integers as decimal.
    const QVariant& v = line.values[static_cast<size_t>(field)];
    if (v.isNull())
        return QString();
    return m_fields[static_cast<size_t>(field)].text ? v.toString() : QString::number(v.toLongLong());
}

QVariant ChartTableModel::cellData(int row, int column, int role) const {
    const Line& line = m_lines[static_cast<size_t>(row)];
    const Field& f = m_fields[static_cast<size_t>(column)];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return display(line, column);
    case Qt::TextAlignmentRole:
        if (f.text)
            return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
        // The first numeric column, the SNo key of fund lines, aligns right; other numbers are
        // centred.
        return static_cast<int>((column == 0 ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter);
    case LineColourRole:
        return static_cast<int>(colour(row));
    case MaxBytesRole:
        // For text fields this is the width used in fieldsOf, and 0 for flags.
        return f.width;
    case MinimumRole:
        return f.text ? QVariant() : QVariant(f.minimum);
    case MaximumRole:
        return f.text ? QVariant() : QVariant(f.maximum);
    default:
        return {};
    }
}

// Report output gets typed cells: empty, text or integer.
QVariant ChartTableModel::reportCell(int row, int column) const {
    const QVariant& v = m_lines[static_cast<size_t>(row)].values[static_cast<size_t>(column)];
    if (v.isNull())
        return QVariant::fromValue(ReportCell::empty());
    return QVariant::fromValue(m_fields[static_cast<size_t>(column)].text
                                   ? ReportCell::ofText(v.toString())
                                   : ReportCell::ofInteger(v.toLongLong()));
}

// Only the vertical header has its own text: ＊ marks a line being inserted, ● an existing line
// being edited.
QVariant ChartTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return EditGridModel::headerData(section, orientation, role);
    if (section == m_editRow)
        return m_inserting ? QStringLiteral("＊") : QStringLiteral("●");
    return QString();
}

// The code is trimmed but the name is kept as typed, and empty text is stored as null. For
// numbers, "１２" becomes 12; the bounds are checked next, and FlgF must also name a known tax
// class.
bool ChartTableModel::writeCell(int row, int column, const QVariant& value) {
    const Field& f = m_fields[static_cast<size_t>(column)];
    QVariant stored;
    if (f.text) {
        QString s = value.toString();
        if (f.name == QLatin1String("code"))
            s = s.trimmed();
        if (!s.isEmpty())
            stored = s;
    } else {
        const QString s = halfWidthDigits(value.toString()).trimmed();
        if (!s.isEmpty()) {
            bool ok = false;
            const long long n = s.toLongLong(&ok);
            if (!ok) {
                m_prompter.warning(chartmsg::notANumber(f.title));
                return false;
            }
            if (n < f.minimum || n > f.maximum) {
                m_prompter.warning(chartmsg::flagOutOfRange(f.title, f.minimum, f.maximum));
                return false;
            }
            if (f.name == QLatin1String("FlgF") && !m_taxClasses.contains(static_cast<int>(n))) {
                m_prompter.warning(chartmsg::unknownTaxClass(f.title, static_cast<int>(n)));
                return false;
            }
            stored = static_cast<qlonglong>(n);
        }
    }
    // Entering the value a cell already holds opens no edit.
    if (sameValue(m_lines[static_cast<size_t>(row)].values[static_cast<size_t>(column)], stored))
        return true;
    // Posting another line first may move this one to its place in key order.
    const QPersistentModelIndex target = index(row, column);
    if (m_editRow != row && (!edit(row) || !target.isValid()))
        return false;
    m_lines[static_cast<size_t>(target.row())].values[static_cast<size_t>(column)] = stored;
    return true;
}

} // namespace k9
