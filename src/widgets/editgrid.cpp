// SPDX-License-Identifier: GPL-3.0-or-later
// The editable grid's model and view; see editgrid.h.
#include "widgets/editgrid.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace k9 {

EditGridModel::EditGridModel(QStringList headings, QObject* parent)
    : QAbstractTableModel(parent), m_headings(std::move(headings)) {}

void EditGridModel::refresh() {
    resetRows({});
}

void EditGridModel::refreshRow(int row) {
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void EditGridModel::resetRows(const std::function<void()>& change) {
    beginResetModel();
    if (change)
        change();
    endResetModel();
}

void EditGridModel::setHeading(int section, const QString& heading) {
    if (section >= 0 && section < m_headings.size())
        m_headings[section] = heading;
}

int EditGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rowsInGrid();
}

int EditGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant EditGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    return cellData(index.row(), index.column(), role);
}

QVariant EditGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headings.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags EditGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.row() < rowCount() && cellEditable(index.row(), index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool EditGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    if (!writeCell(index.row(), index.column(), value))
        return false;
    const auto [first, last] = shownAfterEdit(index.column());
    emit dataChanged(this->index(index.row(), first), this->index(index.row(), last));
    return true;
}

EditGridView::EditGridView(const QString& objectName, QWidget* parent) : CommittingTableView(parent) {
    setObjectName(objectName);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
}

void CommittingTableView::commitOpenEditor() {
    if (state() != EditingState)
        return;
    for (QWidget* editor : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!editor->isVisible())
            continue;
        commitData(editor);
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
}

void EditGridView::moveAfterEnter() {
    const QModelIndex here = currentIndex();
    if (here.isValid() && model() && here.row() + 1 < model()->rowCount())
        setCurrentIndex(model()->index(here.row() + 1, here.column()));
}

void EditGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache || hint == QAbstractItemDelegate::EditNextItem)
        moveAfterEnter();
}

void EditGridView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        moveAfterEnter();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace k9
