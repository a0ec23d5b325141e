// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/reporttablemodel.h"

#include <QBrush>
#include <QFont>
#include <algorithm>

namespace k9 {

// The new table is stored and its Screen column and row lists are rebuilt between beginResetModel
// and endResetModel, so attached views never see counts that disagree with m_rows and m_columns.
void ReportTableModel::setTable(ReportTable table) {
    beginResetModel();
    m_table = std::move(table);
    m_columns = m_table.columnsFor(ReportOutput::Screen);
    m_rows = m_table.rowsFor(ReportOutput::Screen);
    endResetModel();
}

// Maps a grid row to its index in table().rows through m_rows, giving -1 for a negative row or one
// past the end.
int ReportTableModel::tableRow(int gridRow) const {
    if (gridRow < 0 || static_cast<std::size_t>(gridRow) >= m_rows.size())
        return -1;
    return m_rows[static_cast<std::size_t>(gridRow)];
}

int ReportTableModel::gridRow(int tableRow) const {
    // The binary search needs m_rows in ascending order: with m_rows {0, 2, 5}, table row 2 gives
    // grid row 1, and table row 3 finds 5, which is not equal, so it gives -1.
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), tableRow);
    return it != m_rows.end() && *it == tableRow ? static_cast<int>(it - m_rows.begin()) : -1;
}

int ReportTableModel::tableColumn(int gridColumn) const {
    if (gridColumn < 0 || static_cast<std::size_t>(gridColumn) >= m_columns.size())
        return -1;
    return m_columns[static_cast<std::size_t>(gridColumn)];
}

int ReportTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ReportTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const {
    // After this check tableRow and tableColumn cannot return -1, so the vector indexing below
    // stays inside the screen lists.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const ReportTable::Row& row = m_table.rows[static_cast<std::size_t>(tableRow(index.row()))];
    const int c = tableColumn(index.column());
    const ReportTable::Column& column = m_table.columns[static_cast<std::size_t>(c)];
    const ReportCell& cell = m_table.cell(row, c);
    switch (role) {
    case Qt::DisplayRole:
        return reportCellText(cell, column, ReportOutput::Screen);
    case Qt::TextAlignmentRole:
        return QVariant(reportAlignment(column, ReportOutput::Screen));
    case Qt::FontRole:
        // Every row whose emphasis is not Item is bold, and so is an Item row with its own bold
        // flag.
        if (row.emphasis != ReportEmphasis::Item || row.bold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::ForegroundRole:
        return row.gridText.isValid() ? QVariant(QBrush(row.gridText)) : QVariant();
    // A row's own background wins over its column's, so a coloured column shows its colour only on
    // rows without one.
    case Qt::BackgroundRole:
        if (row.gridBackground.isValid())
            return QBrush(row.gridBackground);
        return column.gridBackground.isValid() ? QVariant(QBrush(column.gridBackground)) : QVariant();
    // The typed cell lets the grid export write amounts as numbers instead of the displayed text.
    case kReportCellRole:
        return QVariant::fromValue(cell);
    case kReportEmphasisRole:
        return static_cast<int>(row.emphasis);
    default:
        return {};
    }
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Horizontal headers take their column's grid background so the header matches the cells below
    // it.
    if (role == Qt::BackgroundRole && orientation == Qt::Horizontal) {
        const int c = tableColumn(section);
        const QColor background =
            c < 0 ? QColor() : m_table.columns[static_cast<std::size_t>(c)].gridBackground;
        return background.isValid() ? QVariant(QBrush(background)) : QVariant();
    }
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal) {
        const int c = tableColumn(section);
        return c < 0 ? QVariant() : QVariant(m_table.columns[static_cast<std::size_t>(c)].caption);
    }
    // Vertical headers number grid rows from 1, not table rows: section 0 shows 1.
    return section + 1;
}

} // namespace k9
