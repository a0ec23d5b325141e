// SPDX-License-Identifier: GPL-3.0-or-later
// The one read-only grid model of the report screens: a ReportTable's Screen columns and
// Screen rows. Texts as the grid shows them (amounts "1,234", ratios with at most one
// decimal, dates yyyy/MM/dd), numbers right-aligned, subtotals and totals in bold, the rows'
// own grid colours. The typed cell of every index is available through kReportCellRole, so
// the grid's "エクセル出力" writes amounts as numbers.
#pragma once

#include "output/reporttable.h"

#include <QAbstractTableModel>

namespace k9 {

// The role through which a grid model hands out the typed ReportCell of an index (as a
// QVariant). Any grid model may answer it; the grid export reads it first.
inline constexpr int kReportCellRole = Qt::UserRole + 0x4B40;
// A role giving the ReportEmphasis of the index's row as an int.
inline constexpr int kReportEmphasisRole = kReportCellRole + 1;

class ReportTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReportTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Replaces the table (a model reset).
    void setTable(ReportTable table);
    const ReportTable& table() const { return m_table; }

    // The index into table().rows of a grid row, and the grid row of a table row (-1 when
    // the table row is not on screen).
    int tableRow(int gridRow) const;
    int gridRow(int tableRow) const;
    // The index into table().columns of a grid column.
    int tableColumn(int gridColumn) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    ReportTable m_table;
    std::vector<int> m_columns; // table columns on screen
    std::vector<int> m_rows;    // table rows on screen
};

} // namespace k9
