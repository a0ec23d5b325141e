// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/gridtable.h"

#include "output/reporttablemodel.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

namespace k9 {
namespace {

// The model's own kReportCellRole value wins; only without one is the cell rebuilt from the
// display and edit roles.
ReportCell cellOf(const QAbstractItemModel& model, const QModelIndex& index, bool amountColumn) {
    const QVariant report = model.data(index, kReportCellRole);
    if (report.isValid() && report.canConvert<ReportCell>())
        return report.value<ReportCell>();
    const QString shown = model.data(index, Qt::DisplayRole).toString();
    // In an amount column, a shown text that Money::parse does not accept is exported as text, not
    // as an amount.
    if (amountColumn) {
        if (auto m = Money::parse(shown))
            return ReportCell::ofAmount(*m);
        return ReportCell::ofText(shown);
    }
    // Outside amount columns the type of the edit value decides: dates and every integer width
    // become typed cells, and anything else, doubles and strings included, becomes the shown text.
    const QVariant edit = model.data(index, Qt::EditRole);
    switch (edit.typeId()) {
    case QMetaType::QDate:
        return ReportCell::ofDate(edit.toDate());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return ReportCell::ofInteger(edit.toLongLong());
    default:
        return ReportCell::ofText(shown);
    }
}

// Emphasis is read from column 0 only; a missing value or any number other than 1 or 2 gives an
// ordinary item row.
ReportEmphasis emphasisOf(const QAbstractItemModel& model, int row) {
    const QVariant v = model.data(model.index(row, 0), kReportEmphasisRole);
    switch (v.isValid() ? v.toInt() : 0) {
    case 1:
        return ReportEmphasis::Subtotal;
    case 2:
        return ReportEmphasis::Total;
    default:
        return ReportEmphasis::Item;
    }
}

} // namespace

ReportTable reportTableFromGrid(const QAbstractItemModel& model, const QTableView* view,
                                const QString& caption, const QList<int>& amountColumns) {
    std::vector<int> columns;
    if (view && view->horizontalHeader()) {
        const QHeaderView* header = view->horizontalHeader();
        // Walking the visual positions and mapping each to its logical column exports the columns
        // in on-screen order; e.g. if column 3 was dragged to the front, it becomes the first
        // exported column.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (logical >= 0 && !header->isSectionHidden(logical))
                columns.push_back(logical);
        }
    } else {
        for (int c = 0; c < model.columnCount(); ++c)
            columns.push_back(c);
    }
    ReportTable t;
    t.caption = caption;
    for (int c : columns)
        t.columns.push_back(
            {.caption = model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
             .kind = amountColumns.contains(c) ? ReportColumnKind::Amount : ReportColumnKind::Text});
    // Rows keep the model's indexes, so hidden rows are skipped while cell lookups still use r
    // directly; without a view every row is kept.
    for (int r = 0; r < model.rowCount(); ++r) {
        if (view && view->isRowHidden(r))
            continue;
        ReportTable::Row row;
        row.emphasis = emphasisOf(model, r);
        // Cells follow the same column order as the captions above, so each row lines up with
        // t.columns.
        for (int c : columns)
            row.cells.push_back(cellOf(model, model.index(r, c), amountColumns.contains(c)));
        t.rows.push_back(std::move(row));
    }
    return t;
}

} // namespace k9
