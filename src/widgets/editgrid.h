// SPDX-License-Identifier: GPL-3.0-or-later
// The editable grids of the screens. Their models are EditGridModel (output/editgridmodel.h):
// a table whose columns are named by a list of headings and whose cells are written one at
// a time. EditGridView is the grid they are shown in: whole cells, typing starts an edit,
// Enter (after an edit or on a cell) moves on.
#pragma once

#include "output/editgridmodel.h"

#include <QTableView>

namespace k9 {

// A grid whose open editor can be committed from outside it: what the user has typed into a
// cell is written to the model before a screen acts on its rows, starts a new row or closes.
class CommittingTableView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    // Writes an open editor's text into the model and closes it; nothing when no edit is open.
    void commitOpenEditor();
};

class EditGridView : public CommittingTableView {
    Q_OBJECT
public:
    // A grid named `objectName`: one cell selected at a time, no row headers, rows 22 high;
    // a typed key, a double click or F2 starts an edit.
    explicit EditGridView(const QString& objectName, QWidget* parent = nullptr);
    // Where Enter leaves the cursor, after an edit or on a cell: the same column of the next
    // row, staying on the last row.
    virtual void moveAfterEnter();

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace k9
