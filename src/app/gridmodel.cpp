// SPDX-License-Identifier: GPL-3.0-or-later
// Editable grid model over one stored table; see gridmodel.h.
#include "app/gridmodel.h"

#include "app/registermessages.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/prompter.h"
#include "store/session.h"

namespace k9 {

namespace {

QStringList titlesOf(const std::vector<GridColumn>& columns) {
    QStringList titles;
    for (const auto& c : columns)
        titles << c.title;
    return titles;
}

} // namespace

// The base class is built first, so titlesOf reads `columns` before m_columns takes them by move;
// the model holds no rows until reload() is called.
TableGridModel::TableGridModel(Database& db, Prompter& prompter, QString table, QString keyColumn,
                               std::vector<GridColumn> columns, QString filter,
                               std::vector<QVariant> filterParams, QObject* parent)
    : EditGridModel(titlesOf(columns), parent), m_db(db), m_prompter(prompter), m_table(std::move(table)),
      m_keyColumn(std::move(keyColumn)), m_columns(std::move(columns)), m_filter(std::move(filter)),
      m_filterParams(std::move(filterParams)) {}

// The key always comes first in the list, so value 0 of a statement is the key and value c+1
// belongs to m_columns[c]. For example, columns "a" and "b" give key, a, b, with a read at index
// 1. Both reload and readRow rely on this layout.
QString TableGridModel::selectList() const {
    QStringList cols{quoteId(m_keyColumn)};
    for (const auto& c : m_columns)
        cols << quoteId(c.column);
    return cols.join(',');
}

// The rows are collected into a local vector and swapped into m_rows only once the statement has
// run to its end. A store error raised while reading therefore leaves the rows already shown
// untouched.
void TableGridModel::reload() {
    std::vector<Row> rows;
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selectList(), quoteId(m_table));
    if (!m_filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_filter;
    sql += QStringLiteral(" ORDER BY ") + quoteId(m_keyColumn);
    auto st = m_db.prepare(sql);
    // Parameters are bound at 1-based positions, so filterParams[0] fills ?1 of m_filter.
    for (size_t i = 0; i < m_filterParams.size(); ++i)
        st.bind(static_cast<int>(i + 1), m_filterParams[i]);
    while (st.step()) {
        Row r;
        r.key = st.value(0);
        for (size_t c = 0; c < m_columns.size(); ++c)
            r.values.push_back(st.value(static_cast<int>(c + 1)));
        rows.push_back(std::move(r));
    }
    resetRows([&] { m_rows = std::move(rows); });
}

// Rereads one stored row by its key, using the same column layout as reload. It returns false,
// leaving `row` unchanged, when no stored row has that key.
bool TableGridModel::readRow(const QVariant& key, Row& row) {
    auto st = m_db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?1")
                               .arg(selectList(), quoteId(m_table), quoteId(m_keyColumn)));
    st.bind(1, key);
    if (!st.step())
        return false;
    row.key = st.value(0);
    row.values.clear();
    for (size_t c = 0; c < m_columns.size(); ++c)
        row.values.push_back(st.value(static_cast<int>(c + 1)));
    return true;
}

QVariant TableGridModel::keyAt(int row) const {
    if (row < 0 || row >= rowCount())
        return QVariant();
    return m_rows[static_cast<size_t>(row)].key;
}

// A linear search comparing keys with QVariant ==; the first matching index wins, and a model that
// has not been reloaded yet always gives -1.
int TableGridModel::rowOfKey(const QVariant& key) const {
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].key == key)
            return static_cast<int>(i);
    return -1;
}

// Column names match without regard to case. A row outside 0..rowCount()-1 or an unknown column
// gives an invalid QVariant, just as a NULL cell does.
QVariant TableGridModel::valueAt(int row, const QString& column) const {
    if (row < 0 || row >= rowCount())
        return QVariant();
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].column.compare(column, Qt::CaseInsensitive) == 0)
            return m_rows[static_cast<size_t>(row)].values[c];
    return QVariant();
}

// The store's column description is looked up on every alignment or width request. A column the
// store does not describe is therefore left-aligned and reports a width of 0.
QVariant TableGridModel::cellData(int row, int column, int role) const {
    const auto& col = m_columns[static_cast<size_t>(column)];
    const QVariant& v = m_rows[static_cast<size_t>(row)].values[static_cast<size_t>(column)];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return v.isNull() ? QString() : v.toString();
    case Qt::TextAlignmentRole: {
        auto info = m_db.column(m_table, col.column);
        bool number = info && info->isNumeric();
        return QVariant::fromValue(
            Qt::Alignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    case MaxBytesRole: {
        auto info = m_db.column(m_table, col.column);
        return info && info->isText() ? info->width : 0;
    }
    case InputHintsRole:
        return static_cast<int>(col.inputHints);
    default:
        return QVariant();
    }
}

QVariant TableGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical)
        return QVariant();
    return EditGridModel::headerData(section, orientation, role);
}

bool TableGridModel::cellEditable(int, int column) const {
    return m_columns[static_cast<size_t>(column)].editable;
}

bool TableGridModel::writeCell(int rowIndex, int columnIndex, const QVariant& value) {
    Row& row = m_rows[static_cast<size_t>(rowIndex)];
    const QString& column = m_columns[static_cast<size_t>(columnIndex)].column;
    const QVariant& old = row.values[static_cast<size_t>(columnIndex)];
    QString text = value.toString();
    // Text equal to what the cell shows (NULL shown as empty text) returns true without touching
    // the store, so leaving a cell unchanged never writes.
    if (text == (old.isNull() ? QString() : old.toString()))
        return true;
    try {
        QVariant newKey = row.key;
        // When the edited column is the key, the row will be found afterwards under its new key.
        // That key is the text fitted to the column as the store would fit it, or the raw text
        // when the store has no description of the column.
        if (column.compare(m_keyColumn, Qt::CaseInsensitive) == 0) {
            auto info = m_db.column(m_table, column);
            newKey = info ? m_db.fitValue(*info, text) : QVariant(text);
        }
        // The UPDATE matches the old key. The row is then read back under newKey and replaces the
        // cached row, so the grid shows what the store actually kept. If that read finds nothing,
        // the cached row stays as it was.
        m_db.updateRows(m_table, {{column, text}}, quoteId(m_keyColumn) + QStringLiteral("=?1"), {row.key});
        Row fresh;
        if (readRow(newKey, fresh))
            row = std::move(fresh);
    } catch (const K9Error& e) {
        m_prompter.error(e.message());
        return false;
    }
    return true;
}

// The model is created with `parent` as its QObject parent, which deletes it; with a null parent
// the caller owns it.
TableGridModel* openUnitTableModel(Session& session, Prompter& prompter, std::vector<GridColumn> columns,
                                   const QString& filter, QObject* parent) {
    auto* model = new TableGridModel(session.aaa, prompter, QStringLiteral("BUMON"), QStringLiteral("code"),
                                     std::move(columns), filter, {}, parent);
    // Only viewOnly == 1 makes the grid read-only; any other value leaves it editable.
    model->setReadOnly(session.viewOnly == 1);
    try {
        model->reload();
    } catch (const K9Error& e) {
        prompter.reportError(e.message());
    }
    return model;
}

} // namespace k9
