// SPDX-License-Identifier: GPL-3.0-or-later
// The year-end screens' amount grid; see amountgrid.h.
#include "yearend/ui/amountgrid.h"

#include "store/prompter.h"
#include "store/session.h"
#include "store/textutil.h"
#include "yearend/openingbalances.h"
#include "yearend/openingsheet.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>

namespace k9 {

AmountGridModel::AmountGridModel(const QStringList& headings, Prompter& prompter, QObject* parent)
    : QAbstractTableModel(parent), m_headings(headings), m_prompter(prompter) {}

void AmountGridModel::setRows(std::vector<AmountGridRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int AmountGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int AmountGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant AmountGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const AmountGridRow& r = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return r.code;
        if (index.column() == 1)
            return removeSpaces(r.name);
        return r.amount.format();
    case Qt::EditRole:
        return index.column() == 2 ? QVariant(r.amount.plain()) : data(index, Qt::DisplayRole);
    case Qt::ForegroundRole:
        return r.text.isValid() ? QVariant(r.text) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

QVariant AmountGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headings.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags AmountGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 2 && !m_readOnly &&
        m_rows[static_cast<std::size_t>(index.row())].editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool AmountGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const std::optional<Money> amount = Money::parse(value.toString().trimmed());
    if (!amount) {
        m_prompter.message(QStringLiteral("金額「%1」が正しくありません。").arg(value.toString()),
                           MessageIcon::Warning);
        return false;
    }
    if (onEdit && !onEdit(index.row(), *amount))
        return false;
    m_rows[static_cast<std::size_t>(index.row())].amount = *amount;
    emit dataChanged(index, index);
    return true;
}

AmountGridView::AmountGridView(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("grid"));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setStretchLastSection(false);
}

void AmountGridView::moveDown() {
    const QModelIndex here = currentIndex();
    if (!here.isValid() || !model())
        return;
    const int next = std::min(here.row() + 1, model()->rowCount() - 1);
    setCurrentIndex(model()->index(next, here.column()));
}

void AmountGridView::commitOpenEditor() {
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

void AmountGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache || hint == QAbstractItemDelegate::EditNextItem) {
        if (onEnter)
            onEnter();
        moveDown();
    }
}

void AmountGridView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        if (onEnter)
            onEnter();
        moveDown();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QLabel* yearEndCaption(const QString& text, QWidget* parent) {
    auto* caption = new QLabel(text, parent);
    caption->setObjectName(QStringLiteral("caption"));
    QFont big = caption->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    caption->setFont(big);
    return caption;
}

QComboBox* yearEndUnitSelector(Session& session, int& unit, QWidget* parent) {
    auto* units = new QComboBox(parent);
    units->setObjectName(QStringLiteral("units"));
    const std::vector<QString> names = yearend::registerUnitNames(session.aaa);
    for (const QString& n : names)
        units->addItem(n);
    unit = session.currentUnit >= 0 && session.currentUnit < static_cast<int>(names.size())
               ? session.currentUnit
               : 1;
    if (!yearend::unitSelectable(session.aaa, unit))
        unit = 1;
    units->setCurrentIndex(unit);
    return units;
}

} // namespace k9
