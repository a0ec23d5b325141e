// SPDX-License-Identifier: GPL-3.0-or-later
// The general ledger's grid model.
#include "ledgers/ui/ledgergridmodel.h"

#include "ledgers/ledgerexport.h"
#include "output/spreadsheet.h"

#include <QBrush>
#include <QColor>

namespace k9 {

using ledger::GridColumn;

// A full reset swaps in the whole row vector at once, so attached views drop their indexes and
// read everything again.
void LedgerGridModel::setRows(std::vector<ledger::LedgerRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// The model is a flat table, so any valid parent has no rows and no columns.
int LedgerGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int LedgerGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ledger::kGridColumnCount;
}

QVariant LedgerGridModel::data(const QModelIndex& index, int role) const {
    // Out-of-range rows or columns give an empty variant; negative positions are already excluded
    // by isValid().
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ledger::kGridColumnCount)
        return {};
    const ledger::LedgerRow& row = m_rows[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<GridColumn>(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return ledger::gridText(row, column);
    case Qt::TextAlignmentRole:
        // Amount columns and the voucher number are right-aligned, and every other column is
        // left-aligned.
        return ledger::isAmountColumn(column) || column == GridColumn::Voucher
                   ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                   : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::BackgroundRole:
        // Month total rows get a light grey background; all other rows keep the view's default.
        return row.isMonthTotal() ? QVariant(QBrush(QColor(0xe8, 0xe8, 0xe8))) : QVariant();
    // Spreadsheet export reads typed cells: amounts, the date and the voucher as an integer, or an
    // empty cell when the row has no voucher. Any other column falls back to the same text the
    // grid shows.
    case kSheetCellRole: {
        SheetCell cell;
        if (column == GridColumn::Debit)
            cell = SheetCell::ofAmount(row.debit);
        else if (column == GridColumn::Credit)
            cell = SheetCell::ofAmount(row.credit);
        else if (column == GridColumn::Balance)
            cell = SheetCell::ofAmount(row.balance);
        else if (column == GridColumn::Date)
            cell = SheetCell::ofDate(row.date);
        else if (column == GridColumn::Voucher)
            cell = row.voucher ? SheetCell::ofInteger(*row.voucher) : SheetCell::empty();
        else
            cell = SheetCell::ofText(ledger::gridText(row, column));
        return QVariant::fromValue(cell);
    }
    case kSheetEmphasisRole:
        // Emphasis is given on column 0 only, so there is one value per row. MonthTotal maps to
        // Subtotal, Total to Total, and every other kind to Item.
        if (index.column() != 0)
            return {};
        return static_cast<int>(row.kind == ledger::RowKind::MonthTotal ? SheetEmphasis::Subtotal
                                : row.kind == ledger::RowKind::Total    ? SheetEmphasis::Total
                                                                        : SheetEmphasis::Item);
    default:
        return {};
    }
}

QVariant LedgerGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display captions come from gridCaptions(). Vertical headers, other roles and
    // sections out of range are left to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ledger::kGridColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return ledger::gridCaptions().at(section);
}

} // namespace k9
