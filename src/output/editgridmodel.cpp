// SPDX-License-Identifier: GPL-3.0-or-later
// The editable grids' model; see editgridmodel.h.
#include "output/editgridmodel.h"

#include "output/reporttablemodel.h"

namespace k9 {

EditGridModel::EditGridModel(QStringList headings, QObject* parent)
    : QAbstractTableModel(parent), m_headings(std::move(headings)) {}

// A full model reset with no change function, so views requery every row and column.
void EditGridModel::refresh() {
    resetRows({});
}

// Rows outside the grid are ignored rather than emitting an invalid range.
void EditGridModel::refreshRow(int row) {
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void EditGridModel::setReadOnly(bool readOnly) {
    // No notice is sent when the flag does not change.
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    showAllCells();
}

// The change runs between beginResetModel and endResetModel, so views never see the rows half
// replaced. A null function gives a plain reset.
void EditGridModel::resetRows(const std::function<void()>& change) {
    beginResetModel();
    if (change)
        change();
    endResetModel();
}

// Guarded because an empty grid has no valid last index to name.
void EditGridModel::showAllCells() {
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// A section outside the headings is ignored. The column count never changes here.
void EditGridModel::setHeading(int section, const QString& heading) {
    if (section >= 0 && section < m_headings.size())
        m_headings[section] = heading;
}

QVariant EditGridModel::reportCell(int, int) const {
    return {};
}

// A flat table: only the invisible root has children.
int EditGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rowsInGrid();
}

int EditGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

// The bounds check keeps subclasses' cellData and reportCell from ever seeing a row or column
// outside the grid.
QVariant EditGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (role == kReportCellRole)
        return reportCell(index.row(), index.column());
    return cellData(index.row(), index.column(), role);
}

// Vertical and non-display requests fall through to the base class, which numbers rows from 1.
QVariant EditGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headings.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags EditGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Edit rights come from three gates: not read-only, inside the grid, and cellEditable for that
    // cell.
    if (!m_readOnly && index.isValid() && index.row() < rowCount() && index.column() < columnCount() &&
        cellEditable(index.row(), index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool EditGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Routes through flags() so the same read-only and cellEditable gates apply to programmatic
    // edits.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The edited line may move while it is stored (a line posted first takes its place in
    // key order): the cells shown again are those of the row it stands on afterwards.
    const QPersistentModelIndex edited = index;
    if (!writeCell(index.row(), index.column(), value))
        return false;
    // If writeCell reset the model, the persistent index is invalidated and the reset has already
    // refreshed views. Otherwise the index follows the line to its new row.
    if (edited.isValid()) {
        const auto [first, last] = shownAfterEdit(edited.column());
        emit dataChanged(this->index(edited.row(), first), this->index(edited.row(), last));
    }
    return true;
}

} // namespace k9
