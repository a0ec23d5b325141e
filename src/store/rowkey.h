// SPDX-License-Identifier: GPL-3.0-or-later
// The key of a stored row: how a row read from a table is found again to be written back, and
// the order rows were added in, without the callers knowing how SQLite keeps its rows.
#pragma once

#include <QString>
#include <QVariant>

namespace k9 {

class Statement;
class Database;

// Where a row read from a table is found again, to write it back or delete it: read with
// Statement::rowKey from a column selected as rowKeyColumn(), matched by rowKeyIs(). Valid for
// as long as the row is neither deleted nor its table rebuilt or vacuumed.
class RowKey {
public:
    RowKey() = default;
    bool operator==(const RowKey&) const = default;
    // The key as a positional value of Database::run, scalar or updateRows, matched by rowKeyIs.
    QVariant parameter() const { return QVariant(m_key); }

private:
    friend class Statement;
    friend class Database;
    explicit RowKey(long long key) : m_key(key) {}
    long long m_key = 0;
};

// The select-list entry that reads a table's row key ("SELECT " + rowKeyColumn() + ",…").
QString rowKeyColumn();
// The condition that matches the row whose key is bound to ?parameter.
QString rowKeyIs(int parameter);
// The ORDER BY term of the order the rows were added in.
QString insertionOrder();

} // namespace k9
