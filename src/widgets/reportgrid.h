// SPDX-License-Identifier: GPL-3.0-or-later
// The report screens' read-only grid over a ReportTableModel: whole rows selected one at a
// time, no row headers. Each column is as wide as its Column::gridWidth, or as its content
// when that is 0; when the window is wider than the columns, the extra width goes to the text
// columns, so the grid always fills the window. The first columns may be frozen: they stay in
// place while the others scroll sideways under them (a second view over the same model and
// selection, laid over the grid's left edge and scrolled up and down with it).
#pragma once

#include "output/reporttablemodel.h"

#include <QTableView>
#include <vector>

class QLabel;
class QLineEdit;
class QTabWidget;

namespace k9 {

class ReportGridView : public QTableView {
    Q_OBJECT
public:
    // A grid named "grid" on `model` (which may be shared with other views).
    ReportGridView(ReportTableModel* model, QWidget* parent = nullptr);

    ReportTableModel* reportModel() const { return m_model; }
    // The table row of the current grid row, -1 when there is none.
    int currentTableRow() const;
    // Sizes the columns again (done by itself when the model is reset or the grid resized).
    void fitColumns();
    // Keeps the first `count` columns in place while the rest scroll sideways (0: none).
    void setFrozenColumns(int count);
    int frozenColumns() const { return m_frozenCount; }
    // The view that shows the frozen columns; nullptr while none are frozen.
    QTableView* frozenView() const { return m_frozen; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    // Moving left keeps the current cell clear of the frozen columns.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // A cell of a frozen column scrolls only up or down; the others also sideways, clear of
    // the frozen columns.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void measureColumns();
    void showFrozenColumns();
    void placeFrozenView();
    int frozenWidth() const;

    ReportTableModel* m_model = nullptr;
    std::vector<int> m_base; // the width each column needs
    QTableView* m_frozen = nullptr;
    int m_frozenCount = 0;
};

// Adds one tab per caption to `tabs`, each a ReportGridView on a ReportTableModel of its own;
// grid i is named "grid" + i. Returns the grids in tab order.
std::vector<ReportGridView*> addReportTabs(QTabWidget* tabs, const QStringList& captions);

// A read-only box under a report grid, right-aligned as amounts are.
QLineEdit* makeTotalBox(QWidget* parent, const QString& text = QString());

} // namespace k9
