// SPDX-License-Identifier: GPL-3.0-or-later
// The report table of what an editing grid shows, for the "エクセル出力" of grids whose model
// is no ReportTableModel (the chart's account and fund-line grids). The file itself is
// written by exportToSpreadsheet (widgets/spreadsheetexport.h) like every other export.
#pragma once

#include "output/reporttable.h"

#include <QList>
#include <QString>

class QAbstractItemModel;
class QTableView;

namespace k9 {

// The grid's table named `caption`. With a view, the columns are the view's visible ones in
// their on-screen order and hidden rows are left out; without one, every column and row. A
// cell is the model's kReportCellRole value, else an amount for the listed amount columns
// (texts that do not read as amounts stay texts), a date or whole number when the edit value
// is one, else the shown text. A row's emphasis comes from kReportEmphasisRole on its first
// column.
ReportTable reportTableFromGrid(const QAbstractItemModel& model, const QTableView* view,
                                const QString& caption, const QList<int>& amountColumns = {});

} // namespace k9
